// Pixel-map operations: ARGB access per format, conversion, windows, filtered
// resizing, masking and flipping.
#include <gtest/gtest.h>

#include "support/error_capture.h"
#include "platform/pixmap.h"

using platform::Pixmap;
using platform::PixmapRef;

namespace {
// A map whose pixel (x, y) is the ARGB value f(x, y).
template <typename F>
PixmapRef Filled(int w, int h, int format, F f) {
  // Every pixel goes through WritePixel, so the stored bytes are the format's own conversion of
  // the ARGB value; an I8 map keeps only a luma.
  PixmapRef p = Pixmap::Create(w, h, format);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) p->WritePixel(x, y, f(x, y));
  return p;
}
}  // namespace

// One pixel, ARGB 0x80112233, is written at (2, 1) in each format and checked through ReadPixel
// and as the raw bytes in memory order.
TEST(PixmapPixels, ArgbRoundTripPerFormat) {
  struct Case {
    int format;
    std::uint32_t read_back;
    std::vector<std::uint8_t> bytes;
  };
  const Case cases[] = {
      {platform::PF_RGBA8888, 0x80112233, {0x11, 0x22, 0x33, 0x80}},
      {platform::PF_BGRA8888, 0x80112233, {0x33, 0x22, 0x11, 0x80}},
      {platform::PF_RGB888, 0xFF112233, {0x11, 0x22, 0x33}},
      {platform::PF_BGR888, 0xFF112233, {0x33, 0x22, 0x11}},
      {platform::PF_I8, 0xFF1F1F1F, {0x1F}},  // luma of (0x11, 0x22, 0x33)
      {platform::PF_A8, 0x80FFFFFF, {0x80}},
  };
  for (const Case& c : cases) {
    PixmapRef p = Pixmap::Create(3, 2, c.format);
    ASSERT_NE(p, nullptr);
    // Rows are padded to a multiple of four bytes: three RGB888 pixels need 9 bytes, so the pitch
    // is at least 12.
    EXPECT_EQ(p->pitch() % 4, 0);
    // A fresh map reads as transparent white in A8, as 0 in the other alpha formats, and as opaque
    // black in formats without alpha.
    const std::uint32_t blank = c.format == platform::PF_A8          ? 0x00FFFFFFu
                                : platform::FormatHasAlpha(c.format) ? 0u
                                                                     : 0xFF000000u;
    EXPECT_EQ(p->ReadPixel(2, 1), blank);
    p->WritePixel(2, 1, 0x80112233);
    EXPECT_EQ(p->ReadPixel(2, 1), c.read_back) << c.format;
    EXPECT_EQ(std::vector<std::uint8_t>(p->PixelPtr(2, 1), p->PixelPtr(2, 1) + c.bytes.size()),
              c.bytes);
    p->WritePixel(3, 0, 0xFFFFFFFF);  // outside: ignored, reads 0
    p->WritePixel(-1, 0, 0xFFFFFFFF);
    EXPECT_EQ(p->ReadPixel(3, 0), 0u);
    EXPECT_EQ(p->ReadPixel(0, -1), 0u);
  }
}

TEST(PixmapConvert, BetweenFormats) {
  PixmapRef rgb = Filled(2, 2, platform::PF_RGB888, [](int x, int y) {
    // Red is x * 100 + y * 10, giving 0, 10, 100 and 110 over the four pixels, with green 0x40 and
    // blue 0x50 throughout.
    return 0xFF000000u | static_cast<std::uint32_t>(x * 100 + y * 10) << 16 | 0x4050;
  });
  for (int f : {platform::PF_RGBA8888, platform::PF_BGRA8888, platform::PF_BGR888}) {
    PixmapRef c = rgb->Convert(f);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->format(), f);
    for (int y = 0; y < 2; ++y)
      for (int x = 0; x < 2; ++x) EXPECT_EQ(c->ReadPixel(x, y), rgb->ReadPixel(x, y));
    PixmapRef back = c->Convert(platform::PF_RGB888);
    EXPECT_EQ(back->ReadPixel(1, 1), rgb->ReadPixel(1, 1));
  }
  // Through I8 and back, a pixel must come out opaque with equal red and blue.
  PixmapRef grey = rgb->Convert(platform::PF_I8)->Convert(platform::PF_RGBA8888);
  std::uint32_t g = grey->ReadPixel(0, 0);
  EXPECT_EQ(g >> 24, 255u);
  EXPECT_EQ((g >> 16) & 0xFF, g & 0xFF);
  PixmapRef copy = rgb->Copy();
  copy->WritePixel(0, 0, 0xFF000000);
  EXPECT_NE(rgb->ReadPixel(0, 0), 0xFF000000u);  // a copy does not share pixels
}

TEST(PixmapWindow, SharesPixelsAndOutlivesParent) {
  PixmapRef parent = Pixmap::Create(4, 4, platform::PF_RGBA8888);
  PixmapRef win = parent->Window(1, 2, 2, 2);
  ASSERT_EQ(win->width(), 2);
  ASSERT_EQ(win->height(), 2);
  win->WritePixel(0, 0, 0xFF0000FF);
  EXPECT_EQ(parent->ReadPixel(1, 2), 0xFF0000FFu);
  parent->WritePixel(2, 3, 0xFF00FF00);
  EXPECT_EQ(win->ReadPixel(1, 1), 0xFF00FF00u);
  EXPECT_EQ(win->ReadPixel(2, 0), 0u);  // the window's own bounds apply
  // Windows are clipped to the parent: from (3, 3) in a 4 x 4 map only 1 x 1 remains, and from (9,
  // 9) nothing.
  PixmapRef clipped = parent->Window(3, 3, 5, 5);
  EXPECT_EQ(clipped->width(), 1);
  EXPECT_EQ(clipped->height(), 1);
  EXPECT_EQ(parent->Window(9, 9, 2, 2)->width(), 0);
  parent.reset();
  EXPECT_EQ(win->ReadPixel(0, 0), 0xFF0000FFu);  // the window keeps the memory alive
  PixmapRef flat = win->Copy();
  EXPECT_EQ(flat->ReadPixel(1, 1), 0xFF00FF00u);
}

TEST(PixmapResize, AreaWhenShrinkingBilinearWhenGrowing) {
  // Halving averages each 2x2 block, every channel alike.
  PixmapRef src = Filled(4, 2, platform::PF_RGBA8888, [](int x, int y) {
    // The left 2 x 2 block holds 10, 20 over 30, 40 and the right one 130, 140 over 150, 160, all
    // four channels alike.
    std::uint32_t v = static_cast<std::uint32_t>(10 * (1 + x + 2 * y) + (x >= 2 ? 100 : 0));
    return v << 24 | v << 16 | v << 8 | v;
  });
  PixmapRef half = src->Resize(2, 1);
  ASSERT_NE(half, nullptr);
  EXPECT_EQ(half->format(), platform::PF_RGBA8888);
  EXPECT_EQ(half->ReadPixel(0, 0), 0x19191919u);  // (10 + 20 + 30 + 40) / 4 = 25
  EXPECT_EQ(half->ReadPixel(1, 0), 0x91919191u);  // (130 + 140 + 150 + 160) / 4 = 145

  struct Case {
    std::vector<int> in;
    std::vector<int> out;
  };
  // Growing 2 to 4 samples the source at -0.25, 0.25, 0.75 and 1.25, held to 0..1, giving 0, 50,
  // 150, 200; shrinking 3 to 2 gives (0 + 90 / 2) / 1.5 = 30 and (90 / 2 + 180) / 1.5 = 150.
  const Case rows[] = {
      {{0, 200}, {0, 50, 150, 200}},  // growing: bilinear between centres, edges held
      {{0, 90, 180}, {30, 150}},      // shrinking by 1.5: area weights 2/3 and 1/3
      {{0, 90, 180}, {90}},
      {{77}, {77, 77, 77}},
  };
  for (const Case& c : rows) {
    PixmapRef in = Pixmap::Create(static_cast<int>(c.in.size()), 1, platform::PF_I8);
    for (std::size_t i = 0; i < c.in.size(); ++i)
      in->PixelPtr(static_cast<int>(i), 0)[0] = static_cast<std::uint8_t>(c.in[i]);
    PixmapRef out = in->Resize(static_cast<int>(c.out.size()), 1);
    ASSERT_NE(out, nullptr);
    std::vector<int> got;
    for (int x = 0; x < out->width(); ++x) got.push_back(out->PixelPtr(x, 0)[0]);
    EXPECT_EQ(got, c.out);
  }
  PixmapRef tall = src->Resize(4, 4);  // growing one axis only
  EXPECT_EQ(tall->ReadPixel(0, 0), src->ReadPixel(0, 0));
  EXPECT_EQ(tall->ReadPixel(0, 3), src->ReadPixel(0, 1));
  // Each refused size reports exactly one line, so the two failures below give two.
  ErrorCapture errors;
  EXPECT_EQ(src->Resize(-1, 4), nullptr);
  EXPECT_EQ(src->Resize(100000, 1), nullptr);
  EXPECT_EQ(errors.lines.size(), 2u);
}

TEST(PixmapMask, BlackBecomesTransparent) {
  PixmapRef rgb = Filled(3, 1, platform::PF_RGB888,
                         [](int x, int) { return x == 1 ? 0xFF000000u : 0xFF010000u; });
  // Only pixels exactly equal to the key become transparent; red 0x01 differs by one step and
  // stays opaque, and the result is RGBA8888.
  PixmapRef m = rgb->MaskColor(0, 0, 0);
  ASSERT_EQ(m->format(), platform::PF_RGBA8888);
  EXPECT_EQ(m->ReadPixel(0, 0), 0xFF010000u);
  EXPECT_EQ(m->ReadPixel(1, 0), 0x00000000u);
  PixmapRef rgba = Filled(2, 1, platform::PF_BGRA8888,
                          [](int x, int) { return x == 0 ? 0x80102030u : 0x40000000u; });
  // The key matches on colour alone: the half-transparent pixel with that colour goes fully
  // transparent, keeping its RGB.
  PixmapRef m2 = rgba->MaskColor(0x10, 0x20, 0x30);
  EXPECT_EQ(m2->ReadPixel(0, 0), 0x00102030u);
  EXPECT_EQ(m2->ReadPixel(1, 0), 0x40000000u);  // other pixels keep their alpha
}

TEST(PixmapMisc, FlipClearAndCreateLimits) {
  PixmapRef p = Filled(2, 3, platform::PF_RGB888, [](int, int y) { return 0xFF000000u | y; });
  PixmapRef f = p->FlipVertical();
  // Each pixel holds its row number in blue, so after the flip row 0 reads 2 and row 2 reads 0.
  EXPECT_EQ(f->ReadPixel(1, 0), 0xFF000002u);
  EXPECT_EQ(f->ReadPixel(1, 2), 0xFF000000u);
  p->ClearPixels(0x12345678);
  // RGB888 stores no alpha, so the 0x12 of the clear colour is lost and the pixel reads opaque.
  EXPECT_EQ(p->ReadPixel(1, 2), 0xFF345678u);
  PixmapRef empty = Pixmap::Create(0, 0);
  // A 0 x 0 map is valid, and resizing it gives a map whose pixels read 0.
  ASSERT_NE(empty, nullptr);
  EXPECT_EQ(empty->Resize(2, 2)->ReadPixel(1, 1), 0u);
  // Each of the three refused creates below reports one line.
  ErrorCapture errors;
  EXPECT_EQ(Pixmap::Create(20000, 4), nullptr);
  EXPECT_EQ(Pixmap::Create(16384, 16384, platform::PF_RGBA8888), nullptr);  // 1 GiB
  EXPECT_EQ(Pixmap::Create(-1, 4), nullptr);
  EXPECT_EQ(errors.lines.size(), 3u);
}
