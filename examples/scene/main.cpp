// A small scene on the flat function layer: a lit, textured, rotating cube, a
// cube-mapped sphere reflecting a six-colour environment, a half-transparent
// cylinder in front, and an additive sprite circling them.
//
//   example_scene [--frames N] [--capture DIR]
//
// --capture runs on the virtual clock (exactly 1/30 s a frame) and writes every
// frame as DIR/000001.png ...; --frames stops after N frames. Escape quits.
#include <GL/glew.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/corvane.h"
#include "engine/geometry/texture.h"
#include "platform/clock.h"
#include "platform/display.h"
#include "platform/input.h"

using namespace corvane;

namespace {

// Fills level 0 of a 2D texture (or one cube face) with a generated picture.
void Fill(GLenum target, GLuint name, int size, std::uint32_t (*pixel)(int, int, int), int arg) {
  std::vector<std::uint32_t> px(static_cast<size_t>(size) * size);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) px[static_cast<size_t>(y) * size + x] = pixel(x, y, arg);
  glBindTexture(target == GL_TEXTURE_2D ? GL_TEXTURE_2D : GL_TEXTURE_CUBE_MAP, name);
  glTexSubImage2D(target, 0, 0, 0, size, size, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
}

std::uint32_t Checker(int x, int y, int) {
  return ((x / 8 + y / 8) & 1) ? 0xFF2050D0u : 0xFFE8E8E8u;  // bytes R, G, B, A
}

std::uint32_t Face(int x, int y, int face) {
  static const std::uint32_t kColours[6] = {0xFF4040FFu, 0xFF40FF40u, 0xFFFF4040u,
                                            0xFF40FFFFu, 0xFFFFFFFFu, 0xFF202020u};
  const bool line = (x % 8 == 0) || (y % 8 == 0);
  return line ? 0xFF000000u : kColours[face];
}

std::uint32_t Dot(int x, int y, int size) {
  const float dx = (x + 0.5f) / size - 0.5f, dy = (y + 0.5f) / size - 0.5f;
  const float f = std::fmax(0.0f, 1.0f - std::sqrt(dx * dx + dy * dy) * 2.0f);
  const auto v = static_cast<std::uint32_t>(f * f * 255.0f);
  return 0xFF000000u | v << 16 | v << 8 | v;
}

int Usage() {
  std::fprintf(stderr, "usage: example_scene [--frames N] [--capture DIR]\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  long frames = -1;
  std::string capture;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--frames" && i + 1 < argc) {
      char* end = nullptr;
      frames = std::strtol(argv[++i], &end, 10);
      if (*end != '\0' || frames < 0) return Usage();
    } else if (arg == "--capture" && i + 1 < argc) {
      capture = argv[++i];
    } else {
      return Usage();
    }
  }

  platform::ForceWindowed(true);
  if (!capture.empty()) {
    platform::SetVirtualClock(true);
    platform::AddFrameSink(platform::MakePngFrameSink(capture));
  }
  Graphics3D(640, 480, 0, 2, 30);
  if (!platform::DisplayIsOpen()) {
    std::fprintf(stderr, "example_scene: cannot open a display\n");
    return 1;
  }

  TCamera* cam = CreateCamera(nullptr);
  CameraClsColor(cam, 30, 34, 48);
  PositionEntity(cam, 0, 1.5f, -7, 0);
  RotateEntity(cam, 10, 0, 0, 0);
  TLight* light = CreateLight(1, nullptr);
  RotateEntity(light, 40, 30, 0, 0);
  AmbientLight(60, 60, 70);

  TTexture* checker = CreateTexture(64, 64, 1, 1);
  Fill(GL_TEXTURE_2D, checker->gltex[0], 64, Checker, 0);
  TMesh* cube = CreateCube(nullptr);
  EntityTexture(cube, checker, 0, 0);
  EntityShininess(cube, 0.6f);
  PositionEntity(cube, -2, 0, 0, 0);

  TTexture* env = CreateTexture(32, 32, TTexture::kCubeMap, 1);
  const GLenum faces[6] = {GL_TEXTURE_CUBE_MAP_NEGATIVE_X, GL_TEXTURE_CUBE_MAP_POSITIVE_Z,
                           GL_TEXTURE_CUBE_MAP_POSITIVE_X, GL_TEXTURE_CUBE_MAP_NEGATIVE_Z,
                           GL_TEXTURE_CUBE_MAP_POSITIVE_Y, GL_TEXTURE_CUBE_MAP_NEGATIVE_Y};
  for (int f = 0; f < 6; ++f) Fill(faces[f], env->gltex[0], 32, Face, f);
  TextureBlend(env, 1);
  TMesh* ball = CreateSphere(24, nullptr);
  EntityTexture(ball, env, 0, 0);
  PositionEntity(ball, 2, 0, 0, 0);

  TMesh* glass = CreateCylinder(24, 1, nullptr);
  EntityColor(glass, 120, 255, 160);
  EntityAlpha(glass, 0.45f);
  ScaleEntity(glass, 0.6f, 1.2f, 0.6f, 0);
  PositionEntity(glass, 0, 0, -2, 0);

  TTexture* dot = CreateTexture(32, 32, 1, 1);
  Fill(GL_TEXTURE_2D, dot->gltex[0], 32, Dot, 32);
  TSprite* spark = CreateSprite(nullptr);
  EntityTexture(spark, dot, 0, 0);
  EntityBlend(spark, 3);
  EntityColor(spark, 255, 200, 80);
  ScaleSprite(spark, 0.6f, 0.6f);

  for (long frame = 0; frames < 0 || frame < frames; ++frame) {
    if (platform::KeyHit(27)) break;
    const float t = static_cast<float>(frame);
    TurnEntity(cube, 0.7f, 1.3f, 0, 0);
    TurnEntity(ball, 0, 1.0f, 0, 0);
    PositionEntity(spark, 3.2f * std::sin(t * 0.05f), 1.2f, 3.2f * std::cos(t * 0.05f), 0);
    RotateSprite(spark, t * 3.0f);
    RenderWorld();
    BeginOverlay2D();
    Text(8, 8, "Corvane scene example");
    EndOverlay2D();
    platform::Flip(-1);
  }
  ClearWorld(1, 1, 1);
  return 0;
}
