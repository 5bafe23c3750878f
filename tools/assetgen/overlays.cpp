// Pictures drawn over the scenes: the logo (a corner mark, drawn at scale 2),
// the sun (rotating rays, drawn at scale 4 around its centre), the loading,
// closing and shout pictures, and the plankton's three formation words.
#include <cmath>

#include "pictures.h"
#include "rng.h"
#include "text_render.h"

namespace assetgen {

namespace {

constexpr float kPi = 3.14159265358979f;

}  // namespace

// Each line's x is 312 (or 310) minus its measured width, so a longer text starts further left and
// its far end stays near a fixed column.
Image Logo() {
  // 320 x 240, shown doubled over the whole screen: the mark sits in the
  // bottom-right corner, clear of the texts and the characters.
  Image img(320, 240);
  TextStyle st = Style(Font::kSerifBoldItalic, 24, Rgb(255, 236, 120), Rgb(255, 130, 60),
                       Rgb(40, 10, 60), 2, Rgb(0, 0, 0, 0.5f), 1, 2);
  int w = TextWidth("Ostrovar!!!", st);
  DrawText(img, "Ostrovar!!!", 312.0f - w, 222, st, false);
  TextStyle small =
      Style(Font::kCondensedBold, 9, Rgb(255, 255, 255), Rgb(255, 255, 255), Rgb(40, 10, 60), 1);
  int sw = TextWidth("ZAVREL STUDIOS 2009", small);
  DrawText(img, "ZAVREL STUDIOS 2009", 310.0f - sw, 233, small, false);
  return img;
}

// Logo is rendered again on each call to find its ink. For example, ink from (200, 210) to (312,
// 236) gives the zone (388, 408) to (636, 484).
Box LogoZone() {
  const Box ink = InkBox(Logo());
  constexpr int kMargen = 12;
  return {2 * ink.x0 - kMargen, 2 * ink.y0 - kMargen, 2 * ink.x1 + kMargen, 2 * ink.y1 + kMargen};
}

namespace {

// Alpha is the sum of three terms of d, the distance from the centre scaled so that d is 1 at
// radius 127. The terms are twelve broad rays, twelve thin rays between them and a central halo,
// and the sum is clamped to 1. The colour is the same everywhere, and pixels at d of 1 or more
// keep the image's initial value.
Image Sun() {
  Image img(256, 256);
  const float c = 128;
  for (int y = 0; y < 256; ++y)
    for (int x = 0; x < 256; ++x) {
      // The 0.5 offset samples pixel centres, so the pattern is symmetric about the centre at 128.
      float dx = x + 0.5f - c, dy = y + 0.5f - c;
      float d = std::hypot(dx, dy) / 127.0f;
      if (d >= 1) continue;
      float a = std::atan2(dy, dx);
      // At a = 0 the cosine is 1 and the ray is 0.55(1-d)². Midway between rays, at a = π/12, the
      // cosine is -1 and the ray is 0.
      float ray = std::pow(0.5f + 0.5f * std::cos(a * 12), 8.0f) * 0.55f * (1 - d) * (1 - d);
      // The added π moves the thin rays into the gaps. At a = π/12 the cosine term gives 1, so the
      // thin ray is 0.3(1-d).
      float thin = std::pow(0.5f + 0.5f * std::cos(a * 12 + kPi), 30.0f) * 0.3f * (1 - d);
      // The halo is 0.45 at the centre and falls to 0 at d = 0.45.
      float halo = 0.45f * std::pow(std::max(0.0f, 1 - d / 0.45f), 2.0f);
      float alpha = std::min(1.0f, ray + thin + halo);
      img.Set(x, y, {1.0f, 0.93f, 0.7f, alpha});
    }
  // The solid core and its ring are drawn over the alpha field once it is complete.
  img.Disc(c, c, 17, Rgb(255, 250, 225), 1.5f);
  img.Ring(c, c, 21, 23, Rgb(255, 240, 190, 0.6f));
  return img;
}

void Title(Image& img, const std::string& text, float x, float y, int size, Color top, Color bottom,
           float outline) {
  TextStyle st = Style(Font::kSerifBoldItalic, size, top, bottom, Rgb(30, 8, 50), outline,
                       Rgb(0, 0, 0, 0.55f), 3, 5);
  DrawText(img, text, x, y, st);
}

void Caption(Image& img, const std::string& text, float x, float y, int size, Color c) {
  TextStyle st = Style(Font::kCondensedBold, size, c, c, Rgb(20, 6, 40), 2);
  DrawText(img, text, x, y, st);
}

// The twelve dots run from x 236 to 401 in steps of 15, with alpha rising by 0.05 from 0.4 to
// 0.95. SetOpaque and AvoidPureBlack run after all drawing, so they act on the finished picture.
Image Loading(const Image& backdrop) {
  Image img = backdrop;
  Title(img, "Ostrovar!!!", 320, 150, 92, Rgb(255, 240, 130), Rgb(255, 110, 70), 5);
  Caption(img, "by Zavrel Studios 2009", 320, 196, 26, Rgb(255, 220, 240));
  Caption(img, "cargando... loading...", 320, 452, 20, Rgb(200, 220, 255));
  for (int i = 0; i < 12; ++i)
    img.Disc(236 + i * 15.0f, 468, 4, Rgb(255, 200, 120, 0.4f + i * 0.05f));
  img.SetOpaque();
  img.AvoidPureBlack();
  return img;
}

Image Closing() {
  Image img(640, 480);
  // A dark band behind the words keeps them readable over any scene.
  for (int y = 120; y < 360; ++y) {
    // t is 0 at row 240 and 1 at row 120, so the alpha 0.55(1-t²) is 0.55 in the middle and about
    // 0 at the band's edges.
    float t = std::fabs(y - 240) / 120.0f;
    img.FillRect(0, y, 640, y + 1, Rgb(10, 4, 24, 0.55f * (1 - t * t)));
  }
  Title(img, "FIN", 320, 250, 130, Rgb(255, 245, 160), Rgb(255, 120, 80), 6);
  Caption(img, "gracias por mirar  -  thanks for watching", 320, 296, 22, Rgb(255, 255, 255));
  Caption(img, "Zavrel Studios 2009", 320, 330, 18, Rgb(255, 210, 150));
  return img;
}

Image Shout() {
  Image img(640, 480);
  // A starburst behind comic letters.
  std::vector<std::pair<float, float>> burst;
  const int points = 18;
  // The burst has 36 vertices in steps of π/18. Odd ones sit at radius 120, even ones at 230, and
  // every fourth at 255. x is stretched by 1.25, so the burst is wider than tall.
  for (int i = 0; i < points * 2; ++i) {
    float a = kPi * i / points;
    float r = (i % 2 ? 120.0f : 230.0f) + (i % 4 == 0 ? 25.0f : 0.0f);
    burst.push_back({320 + std::cos(a) * r * 1.25f, 240 + std::sin(a) * r});
  }
  img.Polygon(burst, Rgb(255, 250, 200, 0.55f));
  // The 28 streaks run from an ellipse of 250 by 200 out to 420 by 330, past the canvas edges.
  for (int i = 0; i < 28; ++i) {
    float a = 2 * kPi * i / 28 + 0.05f;
    img.Line(320 + std::cos(a) * 250, 240 + std::sin(a) * 200, 320 + std::cos(a) * 420,
             240 + std::sin(a) * 330, 5, Rgb(255, 255, 255, 0.5f));
  }
  TextStyle st = Style(Font::kSansBold, 170, Rgb(255, 240, 60), Rgb(255, 90, 30), Rgb(20, 0, 30), 9,
                       Rgb(120, 0, 60, 0.8f), 8, 10);
  DrawText(img, "HEY!", 320, 300, st);
  return img;
}

// 64 x 32, black letters on opaque white: every pixel is exactly one or the other.
Image Formation(const std::string& word) {
  // Because the letters are black on white, the red channel alone decides each pixel. Thresholding
  // at 0.55 turns the antialiased edges into one colour or the other.
  Image img(64, 32, Rgb(255, 255, 255));
  TextStyle st = Style(Font::kSansBold, 26, Rgb(0, 0, 0), Rgb(0, 0, 0), Rgb(0, 0, 0), 0);
  DrawText(img, word, 32, 26, st);
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 64; ++x)
      img.Set(x, y, img.Get(x, y).r < 0.55f ? Rgb(0, 0, 0) : Rgb(255, 255, 255));
  return img;
}

}  // namespace

// The loading picture is drawn over IslandBackdrop, the backdrop shared with the opening card.
// Each of the three formation words gets its own file.
std::vector<Picture> MakeOverlayPictures() {
  std::vector<Picture> out;
  out.push_back({"imagenes/ol2.png", Logo(), PicFormat::kPngRgba});
  out.push_back({"sol.png", Sun(), PicFormat::kPngRgba});
  out.push_back({"imagenes/cargando.png", Loading(IslandBackdrop()), PicFormat::kPngRgba});
  out.push_back({"imagenes/fin.png", Closing(), PicFormat::kPngRgba});
  out.push_back({"imagenes/heyy.png", Shout(), PicFormat::kPngRgba});
  out.push_back({"imagenes/bin.png", Formation("BIN"), PicFormat::kPngRgba});
  out.push_back({"imagenes/gfx.png", Formation("GFX"), PicFormat::kPngRgba});
  out.push_back({"imagenes/sfx.png", Formation("SFX"), PicFormat::kPngRgba});
  return out;
}

}  // namespace assetgen
