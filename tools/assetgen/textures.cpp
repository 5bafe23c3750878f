// Textures and sprites: the fire sprites (drawn additively; fuego.png is also
// the plankton speck, drawn in black), the confetti strip, the characters'
// noise texture and light ramp, the TV frame, the sphere maps and halos, and
// the two material pictures the models name.
#include <algorithm>
#include <cmath>
#include <functional>

#include "pictures.h"
#include "rng.h"

namespace assetgen {

namespace {

constexpr float kPi = 3.14159265358979f;

// A glow whose alpha falls off from the centre; colour runs from core to edge.
Image Sprite(int size, Color core, Color edge, float power, float noise, unsigned seed) {
  Image img(size, size);
  Rng rng(seed);
  std::vector<float> n(static_cast<size_t>(size) * size);
  for (float& v : n) v = static_cast<float>(rng.Unit());
  const float c = size / 2.0f;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      float d = std::hypot(x + 0.5f - c, y + 0.5f - c) / c;
      if (d >= 1) continue;
      float k = std::pow(1 - d, power);
      // Smooth the noise a little by averaging neighbours.
      float nv = 0;
      for (int j = -1; j <= 1; ++j)
        for (int i = -1; i <= 1; ++i) {
          int xx = (x + i + size) % size, yy = (y + j + size) % size;
          nv += n[static_cast<size_t>(yy) * size + xx];
        }
      nv /= 9;
      float a = std::clamp(k * (1 - noise + noise * 2 * nv), 0.0f, 1.0f);
      Color col = Mix(edge, core, std::min(1.0f, k * 1.6f));
      col.a = a;
      img.Set(x, y, col);
    }
  return img;
}

Image Spark() {
  Image img = Sprite(32, Rgb(255, 255, 255), Rgb(255, 220, 140), 3.0f, 0, 1);
  img.Line(16, 3, 16, 29, 1.5f, Rgb(255, 255, 230, 0.7f));
  img.Line(3, 16, 29, 16, 1.5f, Rgb(255, 255, 230, 0.7f));
  return img;
}

Image Confetti() {
  const Color colours[7] = {Rgb(240, 50, 60), Rgb(255, 150, 30), Rgb(255, 230, 40),
                            Rgb(60, 210, 90), Rgb(40, 200, 230), Rgb(70, 90, 240),
                            Rgb(230, 70, 200)};
  Image img(56, 8);
  for (int f = 0; f < 7; ++f)
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 8; ++x) {
        float shade = (y == 2 || y == 3) ? 1.25f : (y == 7 ? 0.75f : 1.0f);
        Color c = colours[f];
        img.Set(f * 8 + x, y, {c.r * shade, c.g * shade, c.b * shade, 1});
      }
  return img;
}

Image Noise() {
  // The creature's skin: warm orange with a fine grain. The show jumps its
  // offset every frame, so the grain shimmers like film.
  Image img(128, 128);
  Rng rng(0x2001D0);
  for (int y = 0; y < 128; ++y)
    for (int x = 0; x < 128; ++x) {
      float g = static_cast<float>(rng.Range(-1, 1));
      float k = 1 + 0.07f * g;
      img.Set(x, y, {1.0f * k, 0.60f * k, 0.26f * k, 1});
    }
  for (int i = 0; i < 40; ++i)
    img.Disc(static_cast<float>(rng.Range(0, 128)), static_cast<float>(rng.Range(0, 128)), 1.2f,
             Rgb(255, 200, 120, 0.5f));
  return img;
}

Image LightRamp() {
  // Toon bands from the lit pole (top row) to the far side (bottom row).
  Image img(64, 64);
  for (int y = 0; y < 64; ++y) {
    float t = y / 63.0f;
    auto step = [&](float edge) { return std::clamp((t - edge) / 0.03f + 0.5f, 0.0f, 1.0f); };
    Color c = Mix(Rgb(255, 252, 240), Rgb(214, 204, 228), step(0.32f));
    c = Mix(c, Rgb(150, 138, 190), step(0.58f));
    for (int x = 0; x < 64; ++x) img.Set(x, y, c);
  }
  return img;
}

Image TvFrame() {
  // The backdrop of the live TV picture: a rounded bezel over faint scanlines.
  Image img(128, 128);
  for (int y = 0; y < 128; ++y) {
    Color line = (y % 3 == 0) ? Rgb(20, 40, 70, 0.55f) : Rgb(40, 80, 120, 0.35f);
    img.FillRect(0, y, 128, y + 1, line);
  }
  for (int y = 0; y < 128; ++y)
    for (int x = 0; x < 128; ++x) {
      float dx = std::max(0.0f, std::fabs(x + 0.5f - 64) - 50),
            dy = std::max(0.0f, std::fabs(y + 0.5f - 64) - 50);
      float d = std::hypot(dx, dy);
      if (d > 8)
        img.Set(x, y, Rgb(60, 64, 84));
      else if (d > 6)
        img.Blend(x, y, Rgb(150, 160, 190), 1);
    }
  img.Disc(116, 120, 3, Rgb(255, 60, 60));
  img.Line(10, 4, 118, 4, 1, Rgb(160, 170, 200));
  return img;
}

struct Dir {
  float x, y, z;
};

// A sphere map: each pixel of the inscribed disc sees the environment in the
// direction reflected off a mirror ball facing the viewer. Row 0 is uploaded
// at t = 0, which sphere mapping reaches for downward reflections, so the
// floor is at the top of the picture.
Image SphereMap(int size, const std::function<Color(Dir)>& env) {
  Image img(size, size);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      float nx = (x + 0.5f) / size * 2 - 1, ny = (y + 0.5f) / size * 2 - 1;
      float r2 = nx * nx + ny * ny;
      if (r2 > 0.998f) {
        float k = std::sqrt(0.998f / r2);
        nx *= k, ny *= k, r2 = 0.998f;
      }
      float nz = std::sqrt(1 - r2);
      Color c = env({2 * nz * nx, 2 * nz * ny, 2 * nz * nz - 1});
      c.a = 1;
      img.Set(x, y, c);
    }
  return img;
}

float Soft(float v, float edge, float width) {
  return std::clamp((v - edge) / width + 0.5f, 0.0f, 1.0f);
}

// A soft rectangular light seen in direction d around the centre direction (cx, cy).
float Softbox(Dir d, float cx, float cy, float w, float h) {
  if (d.z < -0.2f) return 0;
  float dx = std::fabs(d.x - cx) / w, dy = std::fabs(d.y - cy) / h;
  return (1 - Soft(dx, 1, 0.3f)) * (1 - Soft(dy, 1, 0.3f));
}

Image StageMap() {
  return SphereMap(256, [](Dir d) {
    Color c = d.y > 0 ? Mix(Rgb(236, 240, 255), Rgb(176, 196, 255), d.y)
                      : Mix(Rgb(160, 168, 214), Rgb(120, 128, 186), -d.y);
    float b = Softbox(d, -0.3f, 0.45f, 0.25f, 0.08f) + Softbox(d, 0.4f, 0.3f, 0.12f, 0.2f);
    return Mix(c, Rgb(255, 255, 255), std::min(1.0f, b));
  });
}

Image GoldMap() {
  return SphereMap(256, [](Dir d) {
    Color c;
    if (d.y > 0.08f)
      c = Mix(Rgb(180, 130, 60), Rgb(255, 236, 170), std::min(1.0f, (d.y - 0.08f) * 2));
    else if (d.y > -0.08f)
      c = Rgb(90, 56, 24);
    else
      c = Mix(Rgb(150, 104, 50), Rgb(230, 180, 100), std::min(1.0f, -d.y * 1.5f));
    float b = Softbox(d, -0.4f, 0.5f, 0.2f, 0.15f) + Softbox(d, 0.5f, 0.25f, 0.08f, 0.3f);
    return Mix(c, Rgb(255, 255, 240), std::min(1.0f, b));
  });
}

Image HighlightMap() {
  return SphereMap(256, [](Dir d) {
    Color c = Rgb(4, 4, 10);
    auto add = [&](Color l, float k) { c = {c.r + l.r * k, c.g + l.g * k, c.b + l.b * k, 1}; };
    add(Rgb(255, 255, 255), Softbox(d, -0.45f, 0.5f, 0.22f, 0.16f));
    add(Rgb(120, 230, 255), Softbox(d, 0.7f, 0.1f, 0.06f, 0.45f));
    add(Rgb(255, 120, 200), 0.7f * Softbox(d, 0.1f, -0.6f, 0.4f, 0.1f));
    add(Rgb(60, 60, 110), std::max(0.0f, d.y) * 0.5f);
    return c;
  });
}

Image Halo(Color rim, float start) {
  Image img(256, 256);
  for (int y = 0; y < 256; ++y)
    for (int x = 0; x < 256; ++x) {
      float r = std::hypot(x + 0.5f - 128, y + 0.5f - 128) / 128;
      float k = std::pow(std::clamp((r - start) / (1 - start), 0.0f, 1.0f), 1.6f);
      if (r > 1) k = 1;
      img.Set(x, y, {rim.r * k + 0.01f, rim.g * k + 0.01f, rim.b * k + 0.01f, 1});
    }
  return img;
}

Image StageFloor() {
  // Seen from above: rings, spokes and a star, in light lilac (the stage is
  // drawn translucent over the floor reflection).
  Image img(256, 256, Rgb(206, 214, 255));
  const float c = 128;
  for (int y = 0; y < 256; ++y)
    for (int x = 0; x < 256; ++x) {
      float dx = x + 0.5f - c, dy = y + 0.5f - c;
      float r = std::hypot(dx, dy) / 128 * 5.4f;  // world units: the stage's top-down map
      float a = std::atan2(dy, dx);
      Color col = Rgb(206, 214, 255);
      if (r > 4.75f && r < 4.9f)
        col = Rgb(255, 220, 120);
      else if (r > 1.6f && r < 4.75f) {
        int band = static_cast<int>((r - 1.6f) / 0.525f);
        col = band % 2 ? Rgb(176, 160, 240) : Rgb(226, 226, 255);
        if (std::fabs(std::sin(a * 8)) < 0.04f * 4.75f / r) col = Rgb(255, 230, 150);
      } else if (r >= 4.9f)
        col = Rgb(140, 120, 220);
      img.Set(x, y, col);
    }
  std::vector<std::pair<float, float>> star;
  for (int i = 0; i < 16; ++i) {
    float a = kPi * i / 8, rr = (i % 2 ? 12.0f : 30.0f);
    star.push_back({c + std::cos(a) * rr, c + std::sin(a) * rr});
  }
  img.Polygon(star, Rgb(255, 210, 100));
  return img;
}

Image Gold() {
  Image img(64, 64);
  Rng rng(0x60D);
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) {
      float t = y / 63.0f, g = static_cast<float>(rng.Range(-0.04, 0.04));
      Color c = Mix(Rgb(255, 232, 150), Rgb(214, 150, 60), t);
      img.Set(x, y, {c.r + g, c.g + g, c.b + g, 1});
    }
  return img;
}

}  // namespace

std::vector<Picture> MakeTexturePictures() {
  std::vector<Picture> out;
  // 32 pixels: the plankton draws this picture at scale 0.3 to 0.5 as its specks.
  out.push_back({"particulas/fuego.png",
                 Sprite(32, Rgb(255, 240, 170), Rgb(255, 110, 20), 2.2f, 0.15f, 11),
                 PicFormat::kPngRgba});
  out.push_back({"particulas/fuego2.png", Spark(), PicFormat::kPngRgba});
  out.push_back({"particulas/fuego3.png",
                 Sprite(64, Rgb(255, 170, 60), Rgb(200, 30, 40), 1.4f, 0.6f, 13),
                 PicFormat::kPngRgba});
  out.push_back({"particulas/confeti.png", Confetti(), PicFormat::kPngRgb});
  out.push_back({"ruido.png", Noise(), PicFormat::kPngRgb});
  out.push_back({"scn/tv.png", TvFrame(), PicFormat::kPngRgba});
  out.push_back({"scn/suelo.png", StageFloor(), PicFormat::kPngRgb});
  out.push_back({"scn/oro.png", Gold(), PicFormat::kPngRgb});
  out.push_back({"spheremaps/spheremap.bmp", StageMap(), PicFormat::kBmp});
  out.push_back({"spheremaps/spheremap4.jpg", GoldMap(), PicFormat::kJpeg});
  out.push_back({"spheremaps/spheremap11.jpg", HighlightMap(), PicFormat::kJpeg});
  out.push_back({"spheremaps/halo3.jpg", Halo(Rgb(255, 190, 90), 0.55f), PicFormat::kJpeg});
  out.push_back({"spheremaps/halo4.jpg", Halo(Rgb(120, 210, 255), 0.6f), PicFormat::kJpeg});
  out.push_back({"bixo/cartoon.bmp", LightRamp(), PicFormat::kBmp});
  for (Picture& p : out)
    if (p.format != PicFormat::kPngRgba) p.image.AvoidPureBlack();
  return out;
}

}  // namespace assetgen
