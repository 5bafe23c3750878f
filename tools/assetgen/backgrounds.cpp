// The seven 640 x 480 backgrounds, one palette per scene. Most scenes show
// only the top-left quarter of their background, flipped and doubled, as the
// backdrop of the floor reflection; so every picture is built from soft
// gradients, glows and scattered shapes that read well cropped and upside down.
// bg4 (the opening card) and bg5 (the plankton sea) are seen whole.
#include <cmath>

#include "pictures.h"
#include "rng.h"

namespace assetgen {

namespace {

// Picture size; the stars, rays and bokeh scatter over this whole area.
constexpr int kW = 640, kH = 480;
constexpr float kPi = 3.14159265358979f;

// Each of the count discs gets a random position, a radius between rmin and rmax, and a palette
// colour with alpha 0.08 to 0.22. A 1.5 px rim ring is drawn at 80 % of that alpha.
void Bokeh(Image& img, Rng& rng, int count, float rmin, float rmax,
           const std::vector<Color>& colours) {
  for (int i = 0; i < count; ++i) {
    float x = static_cast<float>(rng.Range(0, kW)), y = static_cast<float>(rng.Range(0, kH));
    float r = static_cast<float>(rng.Range(rmin, rmax));
    Color c = colours[static_cast<size_t>(rng.Int(0, static_cast<int>(colours.size()) - 1))];
    c.a = static_cast<float>(rng.Range(0.08, 0.22));
    img.Disc(x, y, r, c, 2.5f);
    Color rim = c;
    rim.a *= 0.8f;
    img.Ring(x, y, r - 1.5f, r, rim);
  }
}

// Stars fall between y 0 and ymax, so a caller can keep them in the upper sky; the island card
// uses 260 of 480.
void Stars(Image& img, Rng& rng, int count, float ymax) {
  for (int i = 0; i < count; ++i) {
    float x = static_cast<float>(rng.Range(0, kW)), y = static_cast<float>(rng.Range(0, ymax));
    float b = static_cast<float>(rng.Range(0.3, 1.0));
    img.Glow(x, y, static_cast<float>(rng.Range(1.5, 4.0)), {1, 1, 0.95f, b}, 1.5f);
  }
}

// Soft rays from a point, alternating light and clear.
void Rays(Image& img, float cx, float cy, int count, const Color& c, float phase) {
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) {
      // The angle is scaled by count / 2, so the sine runs through count / 2 full cycles around
      // the point: 16 gives 8 light rays and 8 clear gaps. Cubing s narrows the light part.
      float a = std::atan2(y - cy, x - cx) * count / 2 + phase;
      float s = 0.5f + 0.5f * std::sin(a);
      s = s * s * s;
      // The weight grows linearly from 0 at the centre to full at 350 px, e.g. a pixel 175 px away
      // gets half.
      float d = std::hypot(x - cx, y - cy) / 700.0f;
      img.Add(x, y, c, s * std::min(1.0f, d * 2.0f));
    }
}

// The seed is fixed, so the stars and glitter come out the same on every run.
Image Island(bool with_stars) {  // the opening card and the loading picture
  Image img(kW, kH);
  // The colour jumps between 0.74 and 0.75 of the height, i.e. around y 355 to 360, giving a hard
  // horizon where the sky turns to sea.
  img.VerticalGradient({{0.0f, Rgb(14, 12, 48)},
                        {0.45f, Rgb(62, 34, 110)},
                        {0.7f, Rgb(196, 84, 120)},
                        {0.74f, Rgb(255, 170, 110)},
                        {0.75f, Rgb(40, 40, 100)},
                        {1.0f, Rgb(16, 18, 60)}});
  Rng rng(0xB64);
  if (with_stars) Stars(img, rng, 140, 260);
  // The moon, low and large.
  img.Glow(470, 230, 140, Rgb(255, 160, 140, 0.35f), 2.0f);
  img.Disc(470, 250, 46, Rgb(255, 226, 190), 1.5f);
  // Sea glitter under the moon.
  for (int i = 0; i < 60; ++i) {
    // Glitter streaks lie between y 364 and 474. Lower down they get shorter (factor 0.98 at the
    // top, 0.43 at the bottom) but spread wider sideways (0.24 to 1.34 times the random offset).
    float y = 364 + static_cast<float>(rng.Range(0, 110));
    float w = static_cast<float>(rng.Range(6, 30)) * (1 - (y - 360) / 200);
    float x = 470 + static_cast<float>(rng.Range(-60, 60)) * (y - 340) / 100;
    img.Line(x - w, y, x + w, y, 2, Rgb(255, 210, 170, static_cast<float>(rng.Range(0.2, 0.6))));
  }
  // The island: a hill and one palm tree, in deep violet.
  const Color land = Rgb(30, 16, 50);
  std::vector<std::pair<float, float>> hill;
  for (int i = 0; i <= 40; ++i) {
    float t = i / 40.0f;
    // A bump from x 120 to 420 that rises up to about 46 px above y 362; the two points added
    // after the loop close it along y 366.
    hill.push_back({120 + 300 * t, 362 - 46 * std::sin(t * kPi) * (1 - 0.3f * t)});
  }
  hill.push_back({420, 366});
  hill.push_back({120, 366});
  img.Polygon(hill, land);
  float bx = 230, by = 330;
  // 24 discs, shrinking from radius 6 to 3.5, curve the trunk 30 px right and 120 px up; the
  // leaves start at its top.
  for (int i = 0; i < 24; ++i) {
    float t = i / 23.0f;
    img.Disc(bx + 30 * t * t, by - 120 * t, 6 - 2.5f * t, land, 1.0f);
  }
  float tx = bx + 30, ty = by - 120;
  for (int k = 0; k < 7; ++k) {
    // Seven leaf directions spread over the upper half-turn, offset by 0.1 rad. Each leaf droops
    // by 40 * t * t towards its tip.
    float a = -kPi + kPi * k / 6 + 0.1f;
    std::vector<std::pair<float, float>> leaf;
    // The points run out along the upper edge to the tip and back along the lower edge, going
    // round the outline once. The edges are up to 10 px apart at mid-leaf.
    for (int i = 0; i <= 10; ++i) {
      float t = i / 10.0f;
      float lx = tx + std::cos(a) * 70 * t, ly = ty + std::sin(a) * 40 * t + 40 * t * t;
      leaf.push_back({lx, ly - 7 * std::sin(t * kPi)});
    }
    for (int i = 10; i >= 0; --i) {
      float t = i / 10.0f;
      float lx = tx + std::cos(a) * 70 * t, ly = ty + std::sin(a) * 40 * t + 40 * t * t;
      leaf.push_back({lx, ly + 3 * std::sin(t * kPi)});
    }
    img.Polygon(leaf, land);
  }
  return img;
}

Image Sunrise() {
  Image img(kW, kH);
  img.VerticalGradient({{0.0f, Rgb(255, 214, 140)},
                        {0.3f, Rgb(255, 160, 120)},
                        {0.55f, Rgb(214, 110, 150)},
                        {1.0f, Rgb(92, 66, 150)}});
  Rng rng(0xB600);
  // Long soft clouds.
  for (int i = 0; i < 18; ++i) {
    // Clouds may start up to 40 px beyond either side, so some run off the edge.
    float cx = static_cast<float>(rng.Range(-40, kW + 40)),
          cy = static_cast<float>(rng.Range(30, 420));
    float len = static_cast<float>(rng.Range(80, 220));
    for (int k = 0; k < 12; ++k) {
      float t = k / 11.0f - 0.5f;
      // Twelve overlapping discs make each cloud, with radius 24 in the middle and 15 at the ends.
      img.Disc(cx + t * len, cy + 4 * std::sin(t * 5), 18 * (1 - std::fabs(t)) + 6,
               Rgb(255, 236, 220, 0.07f), 8);
    }
  }
  Bokeh(img, rng, 26, 8, 26, {Rgb(255, 255, 230), Rgb(255, 200, 160)});
  return img;
}

Image Teal() {
  Image img(kW, kH);
  img.VerticalGradient(
      {{0.0f, Rgb(8, 50, 70)}, {0.5f, Rgb(16, 110, 130)}, {1.0f, Rgb(60, 180, 170)}});
  // Halftone dots growing toward the bottom right.
  for (int y = 6; y < kH; y += 14)
    for (int x = 6 + (y / 14 % 2) * 7; x < kW; x += 14) {
      // Dots are 14 px apart, with every second row shifted by 7 px. The radius grows from about
      // 1.05 at (6, 6) to about 5.4 near the bottom-right corner.
      float r = 1.0f + 4.5f * (0.5f * x / kW + 0.5f * y / kH);
      img.Disc(static_cast<float>(x), static_cast<float>(y), r, Rgb(180, 255, 240, 0.10f), 1);
    }
  Rng rng(0xB62);
  Bokeh(img, rng, 22, 10, 36, {Rgb(200, 255, 240), Rgb(120, 200, 255)});
  return img;
}

// A gradient swept by soft rays from (cx, cy), with bokeh (and stars) over it.
struct RayLook {
  std::vector<std::pair<float, Color>> stops;
  float cx, cy;
  int rays;
  Color ray;
  float phase;
  std::uint64_t seed;
  int stars, bokeh;
  float rmin, rmax;
  std::vector<Color> bokeh_colours;
};

// Stars and bokeh draw from one generator seeded with seed, so changing the star count also moves
// the bokeh.
Image RayBackdrop(const RayLook& l) {
  Image img(kW, kH);
  img.VerticalGradient(l.stops);
  Rays(img, l.cx, l.cy, l.rays, l.ray, l.phase);
  Rng rng(l.seed);
  if (l.stars) Stars(img, rng, l.stars, kH);
  Bokeh(img, rng, l.bokeh, l.rmin, l.rmax, l.bokeh_colours);
  return img;
}

Image Disco() {
  // The rays centre on (160, 120), the middle of the top-left quarter that the reflection shows.
  return RayBackdrop(
      {{{0.0f, Rgb(30, 8, 60)}, {0.6f, Rgb(110, 24, 110)}, {1.0f, Rgb(170, 40, 120)}},
       160,
       120,
       16,
       Rgb(255, 120, 220, 0.18f),
       0,
       0xB64B,
       0,
       40,
       6,
       30,
       {Rgb(255, 120, 220), Rgb(120, 220, 255), Rgb(255, 230, 120)}});
}

Image NightBlue() {
  // The ray centre lies off the picture, above and to the left, so only part of the fan crosses
  // it.
  return RayBackdrop(
      {{{0.0f, Rgb(6, 14, 52)}, {0.55f, Rgb(22, 50, 130)}, {1.0f, Rgb(60, 110, 200)}},
       -80,
       -60,
       22,
       Rgb(140, 180, 255, 0.12f),
       1.0f,
       0xB61,
       180,
       16,
       12,
       40,
       {Rgb(160, 200, 255), Rgb(255, 255, 255)}});
}

Image Party() {
  return RayBackdrop(
      {{{0.0f, Rgb(110, 16, 40)}, {0.5f, Rgb(200, 50, 50)}, {1.0f, Rgb(255, 140, 60)}},
       160,
       120,
       12,
       Rgb(255, 210, 120, 0.2f),
       0.5f,
       0xB63,
       0,
       36,
       6,
       24,
       {Rgb(255, 240, 150), Rgb(255, 150, 200), Rgb(150, 255, 200)}});
}

Image Sea() {
  // Mid-deep water with moving-light caustics: the plankton's black specks
  // read on it, and it is dark enough that the glow added over every frame
  // (four tenths of the picture's own colours) does not wash it out to white.
  Image img(kW, kH);
  img.VerticalGradient(
      {{0.0f, Rgb(110, 176, 182)}, {0.5f, Rgb(72, 140, 160)}, {1.0f, Rgb(34, 92, 128)}});
  // Three interfering sine waves are summed into w. c peaks where w is near zero and falls to
  // nothing once the absolute value of w reaches 1 / 0.9; the sixth power keeps the bright lines
  // thin.
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) {
      float u = x * 0.035f, v = y * 0.035f;
      float w = std::sin(u + 1.7f * std::sin(v * 0.8f)) +
                std::sin(v * 1.3f + 1.3f * std::sin(u * 0.7f)) + std::sin((u + v) * 0.6f);
      float c = std::pow(std::max(0.0f, 1 - std::fabs(w) * 0.9f), 6.0f);
      img.Add(x, y, Rgb(255, 255, 255), 0.25f * c);
    }
  Rng rng(0xB65);
  // 40 rings of radius 2 to 9, each with a small disc offset up and to the left inside it.
  for (int i = 0; i < 40; ++i) {
    float x = static_cast<float>(rng.Range(0, kW)), y = static_cast<float>(rng.Range(0, kH));
    float r = static_cast<float>(rng.Range(2, 9));
    img.Ring(x, y, r - 1.2f, r, Rgb(255, 255, 255, 0.5f));
    img.Disc(x - r * 0.35f, y - r * 0.35f, r * 0.25f, Rgb(255, 255, 255, 0.6f));
  }
  return img;
}

}  // namespace

// Only dithered, with seed 99; it skips the opaque and near-black steps that MakeBackgrounds
// applies.
Image IslandBackdrop() {
  Image img = Island(true);
  Dither(img, 99, 1.5f / 255);
  return img;
}

// Treats the data as 4 bytes per pixel and changes only the first three, leaving alpha alone. Each
// channel moves by a random amount rounded to whole levels and is clamped to 0..255. With 1.5 /
// 255 the offset is at most 2 levels.
void Dither(Image& img, unsigned seed, float amount) {
  Rng rng(seed);
  auto& px = img.data();
  for (size_t i = 0; i < px.size(); i += 4)
    for (int k = 0; k < 3; ++k) {
      int v = px[i + k] + static_cast<int>(std::lround(rng.Range(-amount, amount) * 255));
      px[i + k] = static_cast<std::uint8_t>(v < 0 ? 0 : (v > 255 ? 255 : v));
    }
}

// JPEG is written at quality 92. A format value outside the four cases returns false.
bool WritePicture(const std::string& data_dir, const Picture& pic) {
  const std::string path = data_dir + "/" + pic.path;
  switch (pic.format) {
    case PicFormat::kPngRgb:
      return WritePng(path, pic.image, false);
    case PicFormat::kPngRgba:
      return WritePng(path, pic.image, true);
    case PicFormat::kJpeg:
      return WriteJpeg(path, pic.image, 92);
    case PicFormat::kBmp:
      return WriteBmp(path, pic.image);
  }
  return false;
}

std::vector<Picture> MakeBackgrounds() {
  std::vector<Picture> out;
  auto add = [&](const char* path, Image img, PicFormat f) {
    // The seed is the picture's index plus 7, so each background gets its own noise, and the order
    // of the add calls fixes every picture's pixels.
    Dither(img, static_cast<unsigned>(out.size() + 7), 1.5f / 255);
    img.SetOpaque();
    img.AvoidPureBlack();
    out.push_back({path, std::move(img), f});
  };
  add("bg/bg1.png", NightBlue(), PicFormat::kPngRgb);
  add("bg/bg2.png", Teal(), PicFormat::kPngRgb);
  add("bg/bg3.png", Party(), PicFormat::kPngRgb);
  add("bg/bg4.png", Island(true), PicFormat::kPngRgb);
  add("bg/bg4b.png", Disco(), PicFormat::kPngRgb);
  add("bg/bg5.png", Sea(), PicFormat::kPngRgb);
  add("bg/bg00.jpg", Sunrise(), PicFormat::kJpeg);
  return out;
}

}  // namespace assetgen
