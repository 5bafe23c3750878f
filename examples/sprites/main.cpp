// Sprites and particles: a fountain of additive sprites thrown up from the
// middle of a floor, each falling back under gravity, shrinking and fading
// until it is reused; and a few alpha-masked sprites standing on the floor
// (one turned free, keeping its own rotation).
//
//   example_sprites [--capture DIR] [--frames N] [--window]
//
// --capture runs on the virtual clock and writes every frame as
// DIR/000001.png ...; --frames stops after N frames. Escape quits.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <vector>

#include <corvane/corvane.h>

using namespace corvane;

namespace {

// A soft round spot, white in the middle, black at the edge: drawn additively,
// black adds nothing.
TTexture* Spot(int size) {
  TTexture* t = CreateTexture(size, size, kTexColor, 1);
  std::vector<std::uint32_t> px(static_cast<std::size_t>(size * size));
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const float dx = (x + 0.5f) / size - 0.5f, dy = (y + 0.5f) / size - 0.5f;
      const float f = std::fmax(0.0f, 1.0f - 2.0f * std::sqrt(dx * dx + dy * dy));
      const auto v = static_cast<std::uint32_t>(f * f * 255.0f);
      px[static_cast<std::size_t>(y * size + x)] = 0xFF000000u | v << 16 | v << 8 | v;
    }
  WriteTexture(t, px, 0);
  return t;
}

// A tree shape on a clear background: with kTexMasked the texture is
// alpha-tested, so pixels of alpha 0 are not drawn at all (a loaded image
// gets alpha 0 where it is pure black; here the pixels say it themselves).
TTexture* Tree(int size) {
  TTexture* t = CreateTexture(size, size, kTexColor | kTexMasked, 1);
  std::vector<std::uint32_t> px(static_cast<std::size_t>(size * size), 0x00000000u);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const int half = (y * size / 2) / size;  // a triangle widening downwards
      const bool crown = y < size * 3 / 4 && std::abs(x - size / 2) <= half;
      const bool trunk = y >= size * 3 / 4 && std::abs(x - size / 2) <= size / 16;
      if (crown) px[static_cast<std::size_t>(y * size + x)] = 0xFF2E8B3Au;
      if (trunk) px[static_cast<std::size_t>(y * size + x)] = 0xFF6B4A2Bu;
    }
  WriteTexture(t, px, 0);
  return t;
}

struct Particle {
  TSprite* sprite;
  float vx, vy, vz;  // units per frame
  int age;           // frames
};

constexpr int kParticles = 120;
constexpr int kLife = 60;           // frames
constexpr float kGravity = 0.006f;  // units per frame, per frame

// Starts particle `i` again at the fountain's mouth, thrown up and outwards in
// a direction fixed by its number (the same run every time).
void Launch(Particle& p, int i) {
  const float angle = static_cast<float>(i) * 137.5f * 3.14159265f / 180.0f;  // radians
  const float out = 0.02f + 0.03f * static_cast<float>(i % 5) / 4.0f;
  p.vx = out * std::cos(angle);
  p.vz = out * std::sin(angle);
  p.vy = 0.16f + 0.02f * static_cast<float>(i % 3);
  p.age = 0;
  PositionEntity(p.sprite, 0, 0.2f, 0, 0);
}

}  // namespace

int main(int argc, char** argv) {
  if (AppArgs(argc, argv) != 1) {
    std::fprintf(stderr, "usage: example_sprites [--capture DIR] [--frames N] [--window]\n");
    return 2;
  }
  Graphics3D(640, 480, 0, kGfxWindow, 30);
  if (!GraphicsOpen()) return 1;

  TCamera* camera = CreateCamera(nullptr);
  CameraClsColor(camera, 10, 12, 30);
  PositionEntity(camera, 0, 3, -8, 0);
  RotateEntity(camera, 18, 0, 0, 0);
  TLight* light = CreateLight(kLightDirectional, nullptr);
  RotateEntity(light, 50, 20, 0, 0);
  TMesh* floor = CreateCube(nullptr);
  ScaleEntity(floor, 6, 0.1f, 6, 0);
  PositionEntity(floor, 0, -0.1f, 0, 0);
  EntityColor(floor, 60, 70, 90);

  // Trees: camera-facing sprites with their bottom edge on the floor.
  TTexture* tree = Tree(64);
  for (int i = 0; i < 4; ++i) {
    TSprite* s = CreateSprite(nullptr);
    EntityTexture(s, tree, 0, 0);
    HandleSprite(s, 0, -1);  // the middle of the bottom edge sits at its position
    ScaleSprite(s, 0.8f, 1.2f);
    PositionEntity(s, -4.5f + 3.0f * static_cast<float>(i), 0, 3, 0);
  }
  // One free sprite: it keeps the rotation RotateEntity gives it.
  TSprite* sign = CreateSprite(nullptr);
  EntityTexture(sign, tree, 0, 0);
  SpriteViewMode(sign, kSpriteFree);
  PositionEntity(sign, 3.5f, 1.2f, -1, 0);

  // The fountain: one texture shared by every particle; additive blend.
  TTexture* spot = Spot(32);
  std::vector<Particle> particles(kParticles);
  for (int i = 0; i < kParticles; ++i) {
    Particle& p = particles[static_cast<std::size_t>(i)];
    p.sprite = CreateSprite(nullptr);
    EntityTexture(p.sprite, spot, 0, 0);
    EntityBlend(p.sprite, kBlendAdd);
    EntityColor(p.sprite, 255, 170, 60);
    Launch(p, i);
    p.age = -(i * kLife / kParticles);  // staggered starts
    HideEntity(p.sprite);
  }

  while (AppRunning()) {
    for (int i = 0; i < kParticles; ++i) {
      Particle& p = particles[static_cast<std::size_t>(i)];
      if (++p.age <= 0) continue;  // not started yet
      if (p.age == 1) ShowEntity(p.sprite);
      if (p.age > kLife) Launch(p, i);
      p.vy -= kGravity;
      TranslateEntity(p.sprite, p.vx, p.vy, p.vz, 0);
      const float left = 1.0f - static_cast<float>(p.age) / kLife;  // 1 .. 0
      ScaleSprite(p.sprite, 0.1f + 0.2f * left, 0.1f + 0.2f * left);
      EntityAlpha(p.sprite, left);
    }
    TurnEntity(sign, 0, 2, 0, 0);
    UpdateWorld(1);
    RenderWorld();
    Flip(-1);
  }
  EndGraphics();
  return 0;
}
