// The 2D layer checked by reading back pixels: blend modes, flips, rotation
// about a handle, black masking, animation strips, grabs and text.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/display.h"
#include "platform/draw2d.h"
#include "platform/draw2d_internal.h"
#include "platform/log.h"
#include "platform_display.h"
#include "support/gl_fixture.h"
#include "support/test_support.h"

namespace {

using testsupport::Near;
using testsupport::ReadPixel;

using platformtest::kW;

class Draw2D : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(platformtest::EnsureDisplay());
    platform::SetColor(255, 255, 255);
    platform::SetAlpha(1);
    platform::SetRotation(0);
    platform::SetScale(1, 1);
    platform::SetBlend(platform::SOLIDBLEND);
  }
  static void Clear(int r, int g, int b) {
    platform::SetClsColor(r, g, b);
    platform::Cls();
  }
};

// A w x h picture of one ARGB colour.
platform::ImageRef Solid(int w, int h, std::uint32_t argb, int flags = platform::FILTEREDIMAGE) {
  auto pix = platform::Pixmap::Create(w, h, platform::PF_RGBA8888);
  pix->ClearPixels(argb);
  return platform::LoadImageFromPixmap(pix, flags);
}

struct BlendCase {
  const char* name;
  int mode;
  float alpha;        // SetAlpha
  std::uint32_t src;  // picture colour (ARGB)
  int r, g, b;        // expected over the grey (100, 100, 100) background
};

TEST_F(Draw2D, BlendModes) {
  const BlendCase cases[] = {
      {"solid ignores alpha", platform::SOLIDBLEND, 0.25f, 0x80C83200, 200, 50, 0},
      {"mask keeps alpha >= 0.5", platform::MASKBLEND, 1.0f, 0x80C83200, 200, 50, 0},
      {"mask drops alpha < 0.5", platform::MASKBLEND, 1.0f, 0x70C83200, 100, 100, 100},
      {"alpha mixes", platform::ALPHABLEND, 0.5f, 0xFFC83200, 150, 75, 50},
      {"additive adds", platform::LIGHTBLEND, 0.5f, 0xFFC83200, 200, 125, 100},
      {"additive clamps", platform::LIGHTBLEND, 1.0f, 0xFFC83200, 255, 150, 100},
      {"multiply", platform::SHADEBLEND, 1.0f, 0xFF80FF00, 50, 100, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Clear(100, 100, 100);
    platform::SetBlend(c.mode);
    platform::SetAlpha(c.alpha);
    platform::DrawImage(Solid(8, 8, c.src), 4, 4);
    EXPECT_TRUE(Near(ReadPixel(8, 8), c.r, c.g, c.b))
        << ReadPixel(8, 8).r << "," << ReadPixel(8, 8).g << "," << ReadPixel(8, 8).b;
    EXPECT_TRUE(Near(ReadPixel(20, 20), 100, 100, 100));  // untouched outside
  }
}

TEST_F(Draw2D, ColourTintsAndRectFills) {
  Clear(0, 0, 0);
  platform::SetColor(255, 128, 0);
  platform::DrawImage(Solid(4, 4, 0xFFFFFFFF), 0, 0);
  EXPECT_TRUE(Near(ReadPixel(1, 1), 255, 128, 0));
  platform::SetColor(300, -5, 40);  // clamped to 0..255
  platform::DrawRect(10, 10, 6, 4);
  EXPECT_TRUE(Near(ReadPixel(12, 12), 255, 0, 40));
  EXPECT_TRUE(Near(ReadPixel(12, 15), 0, 0, 0));
}

TEST_F(Draw2D, NegativeHeightFlipsVertically) {
  auto pix = platform::Pixmap::Create(4, 4, platform::PF_RGBA8888);
  pix->ClearPixels(0xFFFF0000);  // red top half
  for (int y = 2; y < 4; ++y)
    for (int x = 0; x < 4; ++x) pix->WritePixel(x, y, 0xFF0000FF);  // blue bottom half
  auto img = platform::LoadImageFromPixmap(pix, 0);
  Clear(0, 0, 0);
  platform::DrawImageRect(img, 10, 30, 8, 8, 0);   // upright: rows 30..37
  platform::DrawImageRect(img, 30, 30, 8, -8, 0);  // flipped: rows 22..29, picture's top at 30
  EXPECT_TRUE(Near(ReadPixel(12, 31), 255, 0, 0));
  EXPECT_TRUE(Near(ReadPixel(12, 36), 0, 0, 255));
  EXPECT_TRUE(Near(ReadPixel(32, 23), 0, 0, 255));
  EXPECT_TRUE(Near(ReadPixel(32, 28), 255, 0, 0));
  EXPECT_TRUE(Near(ReadPixel(32, 31), 0, 0, 0));
}

TEST_F(Draw2D, RotationTurnsClockwiseAboutTheHandle) {
  auto img = Solid(8, 4, 0xFFFF0000, 0);
  platform::SetImageHandle(img, 0, 2);  // middle of the left edge
  Clear(0, 0, 0);
  platform::SetRotation(90);
  platform::DrawImage(img, 20, 20);
  // Unrotated it would reach right along y = 20; turned 90 degrees clockwise it hangs down.
  EXPECT_TRUE(Near(ReadPixel(20, 25), 255, 0, 0));
  EXPECT_TRUE(Near(ReadPixel(25, 20), 0, 0, 0));
  EXPECT_TRUE(Near(ReadPixel(20, 17), 0, 0, 0));

  platform::SetRotation(0);
  platform::SetScale(2, 2);  // scaling works about the handle too
  Clear(0, 0, 0);
  platform::DrawImage(img, 20, 20);
  EXPECT_TRUE(Near(ReadPixel(35, 17), 255, 0, 0));
  EXPECT_TRUE(Near(ReadPixel(19, 20), 0, 0, 0));
}

TEST_F(Draw2D, BlackIsTransparentOnlyInMaskedPicturesWithoutAlpha) {
  auto rgb = platform::Pixmap::Create(8, 4, platform::PF_RGB888);
  for (int x = 4; x < 8; ++x)
    for (int y = 0; y < 4; ++y) rgb->WritePixel(x, y, 0xFFFFFFFF);  // left half stays black
  struct Case {
    const char* name;
    int flags;
    int left_r, left_g, left_b;
  } cases[] = {
      {"default flags mask black", platform::DEFAULT_IMAGE_FLAGS, 0, 255, 0},
      {"unmasked draws black", platform::FILTEREDIMAGE, 0, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Clear(0, 255, 0);
    platform::SetBlend(platform::MASKBLEND);
    platform::DrawImage(platform::LoadImageFromPixmap(rgb, c.flags), 0, 0);
    EXPECT_TRUE(Near(ReadPixel(1, 1), c.left_r, c.left_g, c.left_b));
    EXPECT_TRUE(Near(ReadPixel(6, 1), 255, 255, 255));
  }
}

TEST_F(Draw2D, AnimationStripFramesRunLeftToRightThenDown) {
  // 2 x 2 cells of 4 x 4: red, green / blue, white.
  const std::uint32_t colours[4] = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFFFF};
  auto sheet = platform::Pixmap::Create(8, 8, platform::PF_RGB888);
  for (int cell = 0; cell < 4; ++cell)
    for (int y = 0; y < 4; ++y)
      for (int x = 0; x < 4; ++x)
        sheet->WritePixel((cell % 2) * 4 + x, (cell / 2) * 4 + y, colours[cell]);
  const std::string path = testsupport::MakeTempDir("strip") + "/strip.png";
  ASSERT_TRUE(sheet->SavePNG(path));

  auto img = platform::LoadAnimImage(path, 4, 4, 1, 3, 0);
  ASSERT_TRUE(img);
  EXPECT_EQ(platform::ImageFrames(img), 3);
  EXPECT_EQ(platform::ImageWidth(img), 4);
  const int expect[3][3] = {{0, 255, 0}, {0, 0, 255}, {255, 255, 255}};
  for (int f = 0; f < 3; ++f) {
    Clear(0, 0, 0);
    platform::DrawImage(img, 0, 0, f);
    EXPECT_TRUE(Near(ReadPixel(2, 2), expect[f][0], expect[f][1], expect[f][2])) << "frame " << f;
  }

  std::vector<std::string> errors;
  platform::SetErrorHook([&](const std::string& line) { errors.push_back(line); });
  EXPECT_FALSE(platform::LoadAnimImage(path, 4, 4, 2, 3, 0));  // only 4 cells
  EXPECT_FALSE(platform::LoadAnimImage(path, 0, 4, 0, 1, 0));
  EXPECT_FALSE(platform::LoadImage(path + ".missing"));
  platform::SetErrorHook(nullptr);
  ASSERT_EQ(errors.size(), 3u);
  for (const auto& e : errors) EXPECT_NE(e.find("strip.png"), std::string::npos) << e;
}

TEST_F(Draw2D, GrabsReadTheBackBufferTopLeftFirst) {
  Clear(0, 0, 0);
  platform::SetColor(255, 0, 0);
  platform::DrawRect(2, 3, 1, 1);
  platform::SetColor(0, 0, 255);
  platform::DrawRect(4, 5, 1, 1);

  auto pix = platform::GrabPixmap(2, 3, 4, 4);
  ASSERT_TRUE(pix);
  EXPECT_EQ(pix->ReadPixel(0, 0), 0xFFFF0000u);
  EXPECT_EQ(pix->ReadPixel(2, 2), 0xFF0000FFu);
  EXPECT_EQ(pix->ReadPixel(1, 1), 0xFF000000u);

  auto edge = platform::GrabPixmap(kW - 2, 0, 4, 2);  // half outside: the outside stays zero
  ASSERT_TRUE(edge);
  EXPECT_EQ(edge->ReadPixel(3, 0), 0u);

  // GrabImage into a masked image: the black becomes transparent.
  auto img = platform::CreateImage(4, 4, 1, platform::MASKEDIMAGE);
  platform::GrabImage(img, 2, 3, 0);
  Clear(0, 255, 0);
  platform::SetColor(255, 255, 255);
  platform::SetBlend(platform::MASKBLEND);
  platform::DrawImage(img, 20, 20);
  EXPECT_TRUE(Near(ReadPixel(20, 20), 255, 0, 0));
  EXPECT_TRUE(Near(ReadPixel(22, 22), 0, 0, 255));
  EXPECT_TRUE(Near(ReadPixel(21, 21), 0, 255, 0));

  auto back = platform::ReadBackBuffer();
  ASSERT_TRUE(back);
  EXPECT_EQ(back->width(), kW);
  EXPECT_EQ(back->ReadPixel(20, 20), 0xFFFF0000u);
}

TEST_F(Draw2D, OvalFillsItsBoxButNotTheCorners) {
  Clear(0, 0, 0);
  platform::DrawOval(10, 10, 20, 10);
  EXPECT_TRUE(Near(ReadPixel(20, 15), 255, 255, 255));
  EXPECT_TRUE(Near(ReadPixel(11, 11), 0, 0, 0));
  EXPECT_TRUE(Near(ReadPixel(31, 15), 0, 0, 0));
}

TEST_F(Draw2D, TextDrawsInTheDrawingColour) {
  for (int mode : {platform::SOLIDBLEND, platform::ALPHABLEND}) {
    Clear(0, 0, 0);
    platform::SetBlend(mode);
    platform::SetColor(255, 0, 0);
    platform::DrawText("Hello", 2, 2);
    auto pix = platform::GrabPixmap(0, 0, kW, 24);
    int red = 0, other = 0;
    for (int y = 0; y < pix->height(); ++y)
      for (int x = 0; x < pix->width(); ++x) {
        const auto p = pix->ReadPixel(x, y) & 0xFFFFFF;
        if ((p & 0xFF0000) > 0x400000 && (p & 0xFFFF) == 0) ++red;
        if ((p & 0xFFFF) != 0) ++other;
      }
    EXPECT_GT(red, 20) << "mode " << mode;
    EXPECT_EQ(other, 0) << "mode " << mode;  // no glyph boxes, no other colour
  }
  EXPECT_GT(platform::TextWidth("Hello"), platform::TextWidth("Hi"));
  EXPECT_GT(platform::TextHeight("Hello"), 8);
}

}  // namespace

// Pictures that are mostly transparent (or black, when added) are drawn only
// where they have ink; the screen must come out exactly as if the whole
// picture had been drawn.
// A mipmapped copy is drawn whole, and magnified it samples level 0 only, so
// it is the reference.
TEST_F(Draw2D, TransparentMarginsChangeNoPixel) {
  auto pix = platform::Pixmap::Create(16, 12, platform::PF_RGBA8888);
  pix->ClearPixels(0x00FFFFFFu);  // white but fully transparent
  pix->WritePixel(1, 10, 0xC8FF2000u);
  pix->WritePixel(2, 10, 0x6420FF00u);
  pix->WritePixel(15, 0, 0xFF0020FFu);
  pix->WritePixel(8, 6, 0xFF000000u);  // opaque black: ink, except when adding
  pix->WritePixel(9, 6, 0xFF000000u);
  const int modes[] = {platform::ALPHABLEND, platform::LIGHTBLEND, platform::MASKBLEND};
  for (int mode : modes) {
    SCOPED_TRACE(mode);
    platform::PixmapRef shots[2];
    for (int i = 0; i < 2; ++i) {
      const int flags = platform::FILTEREDIMAGE | (i == 1 ? platform::MIPMAPPEDIMAGE : 0);
      auto img = platform::LoadImageFromPixmap(pix, flags);
      platform::MidHandleImage(img);
      Clear(40, 80, 120);
      platform::SetBlend(mode);
      platform::SetRotation(30);
      platform::SetScale(2.5f, 2.5f);
      platform::DrawImage(img, kW / 2.0f, 24);
      platform::SetRotation(0);
      platform::SetScale(1, 1);
      shots[i] = platform::GrabPixmap(0, 0, kW, 48);
      ASSERT_TRUE(shots[i]);
    }
    int worst = 0, inked = 0;
    for (int y = 0; y < 48; ++y) {
      for (int x = 0; x < kW; ++x) {
        const std::uint32_t a = shots[0]->ReadPixel(x, y), b = shots[1]->ReadPixel(x, y);
        if (b != 0xFF285078u) ++inked;
        for (int s = 0; s < 24; s += 8)
          worst = std::max(
              worst, std::abs(static_cast<int>((a >> s) & 255) - static_cast<int>((b >> s) & 255)));
      }
    }
    EXPECT_GT(inked, 8);  // the ink of both corners reached the screen
    EXPECT_LE(worst, 1);
  }
}

// New pixels grabbed into an image are drawn, ink and all.
TEST_F(Draw2D, GrabbedPixelsReplaceATransparentImage) {
  auto img = platform::CreateImage(8, 8, 1, platform::FILTEREDIMAGE);  // transparent black
  Clear(0, 0, 255);
  platform::SetBlend(platform::ALPHABLEND);
  platform::DrawImage(img, 20, 20);
  EXPECT_TRUE(Near(ReadPixel(24, 24), 0, 0, 255));
  platform::SetBlend(platform::SOLIDBLEND);
  platform::SetColor(255, 255, 0);
  platform::DrawRect(0, 0, 8, 8);
  platform::GrabImage(img, 0, 0);  // opaque yellow now
  platform::SetColor(255, 255, 255);
  platform::SetBlend(platform::ALPHABLEND);
  platform::DrawImage(img, 20, 20);
  EXPECT_TRUE(Near(ReadPixel(24, 24), 255, 255, 0));
}

// A stack of shrinking, brightening ovals (a blob's gradient) filled in memory
// gives the pixels drawing them gives, edges and all: a pixel may differ only
// where a centre lies on an outline to within rounding, and then by one step
// of grey. Sizes that are not whole pixels, and one larger than the display.
TEST_F(Draw2D, OvalsFilledInMemoryMatchDrawnOvals) {
  for (float size : {37.3f, 46.0f, 61.7f}) {
    SCOPED_TRACE(size);
    Clear(0, 0, 0);
    auto filled = platform::Pixmap::Create(kW, platformtest::kH);
    filled->ClearPixels(0xFF000000u);
    for (float r = 1.0f; r <= size - 1.0f; r += 0.5f) {
      const int v = std::min(static_cast<int>(r * r / (size / 2.0f)), 255);
      platform::SetColor(v, v, v);
      platform::DrawOval(r / 2.0f, r / 2.0f, size - r, size - r);
      platform::FillOval(*filled, r / 2.0f, r / 2.0f, size - r, size - r,
                         0xFF000000u | static_cast<std::uint32_t>(v) * 0x010101u);
    }
    auto drawn = platform::GrabPixmap(0, 0, kW, platformtest::kH);
    ASSERT_TRUE(drawn);
    int differ = 0, worst = 0, lit = 0;
    for (int y = 0; y < platformtest::kH; ++y) {
      for (int x = 0; x < kW; ++x) {
        const auto a = static_cast<int>(drawn->ReadPixel(x, y) & 0xFF);
        const auto b = static_cast<int>(filled->ReadPixel(x, y) & 0xFF);
        if (b > 0) ++lit;
        if (a != b) ++differ, worst = std::max(worst, std::abs(a - b));
      }
    }
    EXPECT_GT(lit, 500);
    EXPECT_LE(differ, 4);
    EXPECT_LE(worst, 3);
  }
}

// Frames without ink are not uploaded when transparent texels change nothing
// (most strips of a text picture): no texture, and the screen as it was.
TEST_F(Draw2D, FramesWithoutInkAreNeverUploaded) {
  auto pix = platform::Pixmap::Create(8, 16, platform::PF_RGBA8888);
  for (int x = 0; x < 8; ++x) pix->WritePixel(x, 12, 0xFFFF0000u);  // ink in the second frame
  const std::string path = testsupport::MakeTempDir("draw2d-ink") + "/strips.png";
  ASSERT_TRUE(pix->SavePNG(path));
  auto img = platform::LoadAnimImage(path, 8, 8, 0, 2);
  ASSERT_TRUE(img);
  Clear(0, 0, 255);
  platform::SetBlend(platform::ALPHABLEND);
  platform::DrawImage(img, 10, 10, 0);
  platform::DrawImage(img, 10, 20, 1);
  EXPECT_EQ(img->frames[0].texture, 0u);
  EXPECT_NE(img->frames[1].texture, 0u);
  EXPECT_TRUE(Near(ReadPixel(12, 14), 0, 0, 255));
  EXPECT_TRUE(Near(ReadPixel(12, 24), 255, 0, 0));
  platform::SetBlend(platform::SOLIDBLEND);  // now the blank frame shows: black
  platform::DrawImage(img, 10, 10, 0);
  EXPECT_NE(img->frames[0].texture, 0u);
  EXPECT_TRUE(Near(ReadPixel(12, 14), 0, 0, 0));
}

// A strip frame keeps only its inked columns (and an empty one either side),
// yet draws and reads back as the whole frame: compared with the same frame
// as a picture of its own, drawn turned, scaled and at a fraction of a pixel.
TEST_F(Draw2D, CroppedStripFramesDrawAndReadAsWholeFrames) {
  auto pix = platform::Pixmap::Create(48, 16, platform::PF_RGBA8888);
  for (int y = 8; y < 16; ++y)
    for (int x = 20; x < 27; ++x)
      pix->WritePixel(x, y,
                      0xFF000000u | static_cast<std::uint32_t>(x * 9) << 16 |
                          static_cast<std::uint32_t>(y * 15) << 8 | 0x40u);
  pix->WritePixel(19, 9, 0x4000FF00u);  // a faint texel beside the ink
  const std::string path = testsupport::MakeTempDir("draw2d-crop") + "/strips.png";
  ASSERT_TRUE(pix->SavePNG(path));
  auto strips = platform::LoadAnimImage(path, 48, 8, 0, 2);
  ASSERT_TRUE(strips);
  EXPECT_LT(strips->frames[1].pixels->width(), 48);
  auto whole = platform::LockImage(strips, 1);
  ASSERT_TRUE(whole);
  ASSERT_EQ(whole->width(), 48);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 48; ++x) ASSERT_EQ(whole->ReadPixel(x, y), pix->ReadPixel(x, y + 8));
  auto alone =
      platform::LoadImageFromPixmap(whole, platform::FILTEREDIMAGE | platform::MASKEDIMAGE);
  for (int mode : {platform::ALPHABLEND, platform::SOLIDBLEND, platform::LIGHTBLEND}) {
    SCOPED_TRACE(mode);
    platform::PixmapRef shots[2];
    for (int i = 0; i < 2; ++i) {
      Clear(40, 80, 120);
      platform::SetBlend(mode);
      platform::SetRotation(20);
      platform::SetScale(1.5f, 2.0f);
      platform::DrawImage(i == 0 ? strips : alone, 3.3f, 10.6f, i == 0 ? 1 : 0);
      platform::SetRotation(0);
      platform::SetScale(1, 1);
      shots[i] = platform::GrabPixmap(0, 0, kW, platformtest::kH);
      ASSERT_TRUE(shots[i]);
    }
    int worst = 0;
    for (int y = 0; y < platformtest::kH; ++y)
      for (int x = 0; x < kW; ++x)
        for (int s = 0; s < 24; s += 8)
          worst =
              std::max(worst, std::abs(static_cast<int>((shots[0]->ReadPixel(x, y) >> s) & 255) -
                                       static_cast<int>((shots[1]->ReadPixel(x, y) >> s) & 255)));
    EXPECT_LE(worst, 1);
  }
  platform::SetBlend(platform::SOLIDBLEND);  // as the next test expects to find it
}

// Stamps drawn in one call leave exactly the pixels, scale and opacity of
// the same stamps drawn one by one: overlapping, scaled, half-transparent,
// at fractional places, of a picture whose ink is clipped to a corner shape.
TEST_F(Draw2D, StampsInOneCallMatchOneDrawEach) {
  auto pix = platform::Pixmap::Create(8, 8, platform::PF_RGBA8888);
  pix->ClearPixels(0x00000000u);
  for (int y = 1; y < 7; ++y)
    for (int x = 7 - y; x < 8; ++x) pix->WritePixel(x, y, 0xFF000000u | (30u * x << 16) | 40u * y);
  auto img = platform::LoadImageFromPixmap(pix, platform::FILTEREDIMAGE);
  platform::SetImageHandle(img, 2.5f, 3.0f);
  const std::vector<platform::ImageStamp> stamps = {
      {10.3f, 12.7f, 0.4f, 1.0f}, {11.0f, 13.1f, 2.5f, 0.5f}, {40.6f, 20.2f, 3.0f, 0.25f},
      {42.0f, 24.9f, 1.7f, 0.8f}, {-1.5f, 40.0f, 2.0f, 1.0f}, {60.5f, 45.5f, 4.0f, 0.6f},
      {30.0f, 30.0f, 0.3f, 0.0f}, {31.2f, 29.6f, 3.3f, 1.5f}};  // opacity clamped like SetAlpha
  for (int mode : {platform::ALPHABLEND, platform::SOLIDBLEND}) {
    SCOPED_TRACE(mode);
    platform::PixmapRef shots[2];
    float scale[2][2], alpha[2];
    for (int i = 0; i < 2; ++i) {
      Clear(40, 80, 120);
      platform::SetBlend(mode);
      platform::SetColor(200, 255, 150);
      if (i == 0) {
        for (const platform::ImageStamp& s : stamps) {
          platform::SetScale(s.scale, s.scale);
          platform::SetAlpha(s.alpha);
          platform::DrawImage(img, s.x, s.y);
        }
      } else {
        platform::DrawImages(img, stamps);
      }
      platform::GetScale(scale[i][0], scale[i][1]);
      alpha[i] = platform::GetAlpha();
      shots[i] = platform::GrabPixmap(0, 0, kW, platformtest::kH);
      ASSERT_TRUE(shots[i]);
    }
    int differing = 0, drawn = 0;
    for (int y = 0; y < platformtest::kH; ++y)
      for (int x = 0; x < kW; ++x) {
        if (shots[0]->ReadPixel(x, y) != shots[1]->ReadPixel(x, y)) ++differing;
        if (shots[0]->ReadPixel(x, y) != 0xFF285078u) ++drawn;
      }
    EXPECT_GT(drawn, 100);
    EXPECT_EQ(differing, 0);
    EXPECT_EQ(scale[1][0], scale[0][0]);
    EXPECT_EQ(scale[1][1], scale[0][1]);
    EXPECT_EQ(alpha[1], alpha[0]);
  }
  platform::SetColor(255, 255, 255);
  platform::SetAlpha(1);
  platform::SetScale(1, 1);
  platform::SetBlend(platform::SOLIDBLEND);
}
