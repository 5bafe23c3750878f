// A small scene on the flat function layer: a lit, textured, rotating cube, a
// cube-mapped sphere reflecting a six-colour environment, a half-transparent
// cylinder in front, and an additive sprite circling them.
//
//   example_scene [--capture DIR] [--frames N] [--window]
//
// --capture runs on the virtual clock (exactly 1/30 s a frame) and writes every
// frame as DIR/000001.png ...; --frames stops after N frames. Escape quits.
// Everything here comes through corvane.h, the engine's public interface.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <vector>

#include <corvane/corvane.h>

using namespace corvane;

namespace {

// Fills a texture (a cube map: the face chosen last) with a generated picture.
void Fill(TTexture* texture, std::uint32_t (*pixel)(int, int, int), int arg) {
  const int w = TextureWidth(texture), h = TextureHeight(texture);
  std::vector<std::uint32_t> px(static_cast<size_t>(w) * h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) px[static_cast<size_t>(y) * w + x] = pixel(x, y, arg);
  WriteTexture(texture, px, 0);
}

std::uint32_t Checker(int x, int y, int) {
  return ((x / 8 + y / 8) & 1) ? 0xFFD05020u : 0xFFE8E8E8u;  // 0xAARRGGBB
}

std::uint32_t Face(int x, int y, int face) {
  static const std::uint32_t kColours[6] = {0xFFFF4040u, 0xFF40FF40u, 0xFF4040FFu,
                                            0xFFFFFF40u, 0xFFFFFFFFu, 0xFF202020u};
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
  std::fprintf(stderr, "usage: example_scene [--capture DIR] [--frames N] [--window]\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (AppArgs(argc, argv) != 1) return Usage();
  Graphics3D(640, 480, 0, kGfxWindow, 30);
  if (!GraphicsOpen()) return 1;  // the reason is on standard error

  TCamera* cam = CreateCamera(nullptr);
  CameraClsColor(cam, 30, 34, 48);
  PositionEntity(cam, 0, 1.5f, -7, 0);
  RotateEntity(cam, 10, 0, 0, 0);
  TLight* light = CreateLight(kLightDirectional, nullptr);
  RotateEntity(light, 40, 30, 0, 0);
  AmbientLight(60, 60, 70);

  TTexture* checker = CreateTexture(64, 64, kTexColor, 1);
  Fill(checker, Checker, 0);
  TMesh* cube = CreateCube(nullptr);
  EntityTexture(cube, checker, 0, 0);
  EntityShininess(cube, 0.6f);
  PositionEntity(cube, -2, 0, 0, 0);

  TTexture* env = CreateTexture(32, 32, kTexCubeMap, 1);
  for (int f = 0; f < 6; ++f) {
    SetCubeFace(env, f);
    Fill(env, Face, f);
  }
  TextureBlend(env, kTexBlendReplace);
  TMesh* ball = CreateSphere(24, nullptr);
  EntityTexture(ball, env, 0, 0);
  PositionEntity(ball, 2, 0, 0, 0);

  TMesh* glass = CreateCylinder(24, 1, nullptr);
  EntityColor(glass, 120, 255, 160);
  EntityAlpha(glass, 0.45f);
  ScaleEntity(glass, 0.6f, 1.2f, 0.6f, 0);
  PositionEntity(glass, 0, 0, -2, 0);

  TTexture* dot = CreateTexture(32, 32, kTexColor, 1);
  Fill(dot, Dot, 32);
  TSprite* spark = CreateSprite(nullptr);
  EntityTexture(spark, dot, 0, 0);
  EntityBlend(spark, kBlendAdd);
  EntityColor(spark, 255, 200, 80);
  ScaleSprite(spark, 0.6f, 0.6f);

  for (long frame = 0; AppRunning(); ++frame) {
    const float t = static_cast<float>(frame);
    TurnEntity(cube, 0.7f, 1.3f, 0, 0);
    TurnEntity(ball, 0, 1.0f, 0, 0);
    PositionEntity(spark, 3.2f * std::sin(t * 0.05f), 1.2f, 3.2f * std::cos(t * 0.05f), 0);
    RotateSprite(spark, t * 3.0f);
    RenderWorld();
    BeginOverlay2D();
    Text(8, 8, "Corvane scene example");
    EndOverlay2D();
    Flip(-1);
  }
  ClearWorld(1, 1, 1);
  EndGraphics();
  return 0;
}
