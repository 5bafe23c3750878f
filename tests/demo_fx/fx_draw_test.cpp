// The effects' drawing, checked by reading back pixels of a 640 x 480 engine
// display: washes, text strips (jitter and wave), the shout picture, blobs,
// plankton specks and the bloom's capture and stretched copies.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>

#include "demo/pinta2d.h"
#include "demo/tbloom.h"
#include "demo/tfade.h"
#include "demo/tflash.h"
#include "demo/theyy.h"
#include "demo/tmetablobs.h"
#include "demo/tplacton.h"
#include "demo/ttextos.h"
#include "engine/camera.h"
#include "engine/global.h"
#include "engine/overlay2d.h"
#include "platform/draw2d.h"
#include "platform/log.h"
#include "support/gl_fixture.h"
#include "support/test_support.h"

namespace {

using testsupport::Near;
using testsupport::ReadPixel;

constexpr int kW = 640;
constexpr int kH = 480;

class FxDrawTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(testsupport::OpenEngineDisplay(kW, kH)); }

  // Runs `draw` inside the 2D overlay over a solid background.
  template <typename F>
  void Overlay(int r, int g, int b, F draw) {
    corvane::TOverlay2D::BeginOverlay2D();
    ostrovar::Estado2D(platform::SOLIDBLEND, r, g, b, 1.0f);
    platform::DrawRect(0, 0, kW, kH);
    draw();
    corvane::TOverlay2D::EndOverlay2D();
  }

  // A 64 x 480 strip picture (60 frames of 64 x 8) written as PNG and loaded
  // like the show's text table; `pixel(x, y)` gives each pixel.
  template <typename F>
  platform::ImageRef StripPicture(F pixel) {
    auto map = platform::Pixmap::Create(64, 480);
    for (int y = 0; y < 480; ++y) {
      for (int x = 0; x < 64; ++x) map->WritePixel(x, y, pixel(x, y));
    }
    const std::string path = testsupport::MakeTempDir("demofx-strips") + "/texto41.png";
    EXPECT_TRUE(map->SavePNG(path));
    platform::ImageRef img = platform::LoadAnimImage(path, 64, 8, 0, 60);
    EXPECT_TRUE(img);
    if (img) {
      EXPECT_EQ(platform::ImageFrames(img), 60);
    }
    return img;
  }
};

TEST_F(FxDrawTest, FlashAndFadeWashTheScreen) {
  struct Case {
    const char* name;
    bool flash;
    float alfa;
    int expected;  // grey level over a background of 100
  };
  const Case cases[] = {
      {"flash half", true, 0.5f, 178},
      {"flash idle", true, 0.0f, 100},
      {"fade quarter", false, 0.25f, 75},
      {"fade black", false, 1.0f, 0},
  };
  for (const Case& c : cases) {
    ostrovar::tflash f = ostrovar::tflash::crea();
    ostrovar::tfade d = ostrovar::tfade::crea();
    f.alfa = c.alfa;
    d.alfa = c.alfa;
    Overlay(100, 100, 100, [&] { c.flash ? f.pinta() : d.pinta(); });
    for (auto [x, y] : {std::pair{0, 0}, std::pair{320, 240}, std::pair{kW - 1, kH - 1}}) {
      EXPECT_TRUE(Near(ReadPixel(x, y), c.expected, c.expected, c.expected, 2))
          << c.name << " at " << x << "," << y << ": " << ReadPixel(x, y).r;
    }
  }
}

TEST_F(FxDrawTest, TextStripsJitterVerticallyWithinTwoPixels) {
  // Rows 3 and 4 of every strip are white; the rest is transparent.
  ostrovar::ttextos t = ostrovar::ttextos::crea();
  t.img = StripPicture([](int, int y) { return y % 8 == 3 || y % 8 == 4 ? 0xFFFFFFFFu : 0u; });
  ASSERT_TRUE(t.img);
  std::set<int> jitters;
  for (int frame = 0; frame < 3; ++frame) {
    Overlay(0, 0, 80, [&] { t.pinta(); });
    std::vector<bool> white(kH);
    for (int y = 0; y < kH; ++y) white[y] = ReadPixel(10, y).r > 200;
    for (int i = 0; i < 60; ++i) {
      int found = -99;
      for (int j = -2; j <= 2; ++j) {
        const int y = 8 * i + 3 + j;
        if (y >= 0 && y + 1 < kH && white[y] && white[y + 1]) found = j;
      }
      ASSERT_NE(found, -99) << "strip " << i << " frame " << frame;
      jitters.insert(found);
    }
    int rows = 0;
    for (int y = 0; y < kH; ++y) rows += white[y] ? 1 : 0;
    EXPECT_EQ(rows, 120) << "each strip draws its two rows once, frame " << frame;
    EXPECT_TRUE(Near(ReadPixel(64 + 5, 8 * 5 + 3), 0, 0, 80)) << "strips stay at x 0";
  }
  EXPECT_GE(jitters.size(), 3u) << "the jitter is drawn anew per strip and frame";
}

TEST_F(FxDrawTest, TextStripsWaveSidewaysInSceneSix) {
  // Columns 20..39 of every strip are white.
  ostrovar::ttextos t = ostrovar::ttextos::crea();
  t.img = StripPicture([](int x, int) { return x >= 20 && x < 40 ? 0xFFFFFFFFu : 0u; });
  ASSERT_TRUE(t.img);
  Overlay(0, 0, 0, [&] { t.pinta2(1.0f); });
  for (int i : {0, 9, 18, 27, 36, 45, 59}) {
    const int y = 8 * i + 4;
    int left = -1;
    for (int x = 0; x < 100 && left < 0; ++x) {
      if (ReadPixel(x, y).r > 127) left = x;
    }
    const float expected = 20.0f + ostrovar::ttextos::OndaX(0.0f, i, 1.0f);
    EXPECT_NEAR(left, expected, 1.0f) << "strip " << i;
  }
}

TEST_F(FxDrawTest, TextChoiceFromTheTable) {
  ostrovar::ttextos::Tabla tabla;
  tabla[4][10] = platform::CreateImage(8, 8);
  ostrovar::ttextos t = ostrovar::ttextos::crea();
  const std::pair<const char*, bool> cases[] = {
      {"4_10", true}, {"NULL", false}, {"4_10", true}, {"4_1", false},
      {"4_10", true}, {"410", false},  {"4_10", true}, {"99_10", false},
  };
  for (const auto& [arg, shown] : cases) {
    t.elige(tabla, arg);
    EXPECT_EQ(t.img != nullptr, shown) << arg;
  }
  Overlay(0, 50, 0, [&] { t.pinta(); });  // no picture: nothing drawn
  EXPECT_TRUE(Near(ReadPixel(4, 4), 0, 50, 0));
}

TEST_F(FxDrawTest, ShoutPictureFadesOverTwentyFrames) {
  auto red = platform::Pixmap::Create(32, 32);
  red->ClearPixels(0xFFFF0000u);
  const std::string path = testsupport::MakeTempDir("demofx-heyy") + "/heyy.png";
  ASSERT_TRUE(red->SavePNG(path));
  ostrovar::theyy h = ostrovar::theyy::crea(path);
  ASSERT_TRUE(h.img);
  struct Step {
    int frames;    // updates after activa
    int expected;  // red over black
  };
  for (const Step& s : {Step{0, 255}, Step{10, 128}, Step{20, 0}, Step{25, 0}}) {
    h.activa();
    for (int k = 0; k < s.frames; ++k) h.actualiza(1.0f);
    Overlay(0, 0, 0, [&] { h.pinta(); });
    EXPECT_TRUE(Near(ReadPixel(16, 16), s.expected, 0, 0, 2))
        << s.frames << " frames: " << ReadPixel(16, 16).r;
    EXPECT_TRUE(Near(ReadPixel(40, 16), 0, 0, 0)) << "picture at (0, 0)";
    // Faded out, whatever lies under it stays exactly as it was.
    if (s.expected == 0) {
      Overlay(60, 90, 120, [&] { h.pinta(); });
      EXPECT_TRUE(Near(ReadPixel(16, 16), 60, 90, 120, 0)) << s.frames << " frames";
    }
  }
  // A picture that cannot be loaded is reported by name and draws nothing.
  std::vector<std::string> errors;
  platform::SetErrorHook([&](const std::string& l) { errors.push_back(l); });
  ostrovar::theyy none = ostrovar::theyy::crea(path + ".missing");
  platform::SetErrorHook(nullptr);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find(path + ".missing"), std::string::npos);
  none.activa();
  Overlay(0, 0, 0, [&] { none.pinta(); });
  EXPECT_TRUE(Near(ReadPixel(16, 16), 0, 0, 0));
}

TEST_F(FxDrawTest, BlobPictureIsBrightInTheMiddleAndDrawnAdditivelyAtItsCentre) {
  ostrovar::tmetablobs::crea(320, 240, 200);
  ASSERT_EQ(ostrovar::tmetablobs::lista().size(), 1u);
  ostrovar::tmetablobs& b = ostrovar::tmetablobs::lista()[0];
  ASSERT_TRUE(b.img);
  EXPECT_EQ(platform::ImageWidth(b.img), 200);
  auto px = platform::LockImage(b.img);
  auto grey = [&](int x, int y) { return static_cast<int>((px->ReadPixel(x, y) >> 16) & 0xFF); };
  EXPECT_GT(grey(100, 100), 240);
  EXPECT_GT(grey(100, 100), grey(100, 60));
  EXPECT_GT(grey(100, 60), grey(100, 20));
  EXPECT_LT(grey(100, 2), 10);
  EXPECT_EQ(grey(0, 0), 0);
  EXPECT_GE(b.alfa, 0.5f);
  EXPECT_LT(b.alfa, 1.0f);

  b.x = 200;
  b.y = 150;
  Overlay(0, 0, 40, [] {});
  ostrovar::tmetablobs::dibuja(255, 0, 0);  // brings its own overlay
  const auto centre = ReadPixel(200, 150);
  EXPECT_NEAR(centre.r, 255.0f * b.alfa, 4.0f);
  EXPECT_EQ(centre.g, 0);
  EXPECT_EQ(centre.b, 40);  // additive: the background stays
  EXPECT_NEAR(ReadPixel(150, 150).r, ReadPixel(250, 150).r, 3);
  EXPECT_NEAR(ReadPixel(200, 100).r, ReadPixel(200, 200).r, 3);
  EXPECT_TRUE(Near(ReadPixel(320, 240), 0, 0, 40));
  ostrovar::tmetablobs::destruirTodo();
}

TEST_F(FxDrawTest, PlanktonSpecksAreDarkTremblingDots) {
  auto white = platform::Pixmap::Create(16, 16);
  white->ClearPixels(0xFFFFFFFFu);
  ostrovar::tplacton::crea(2, 1, platform::LoadImageFromPixmap(white));
  auto& specks = ostrovar::tplacton::lista();
  specks[0].x = 100;
  specks[0].y = 100;
  specks[0].alfa = 1.0f;
  specks[1].x = 300;
  specks[1].y = 100;
  specks[1].alfa = 0.0f;
  for (int frame = 0; frame < 4; ++frame) {
    Overlay(255, 255, 255, [] {});
    ostrovar::tplacton::dibuja();  // brings its own overlay
    // Scale 0.3..0.5 of 16 px and jitter -1..1 always cover (103, 103).
    EXPECT_TRUE(Near(ReadPixel(103, 103), 0, 0, 0, 8)) << frame;
    const auto far = ReadPixel(112, 112);
    EXPECT_TRUE(Near(far, 255, 255, 255)) << frame << ": " << far.r << " " << far.g << " " << far.b;
    const auto clear = ReadPixel(303, 103);
    EXPECT_TRUE(Near(clear, 255, 255, 255)) << "alfa 0 is invisible: " << clear.r;
  }
  ostrovar::tplacton::destruirTodo();
}

TEST_F(FxDrawTest, BloomCapturesASixByFiveCornerAndDrawsFourCopies) {
  corvane::TCamera* cam = corvane::TCamera::CreateCamera(nullptr);
  cam->CameraClsMode(1, 1);
  cam->CameraClsColor(255, 0, 0);
  ostrovar::tbloom bloom = ostrovar::tbloom::crea(0.1f, 20, 96);
  Overlay(0, 0, 0, [&] { bloom.dibuja(); });  // before any capture: nothing
  const auto empty = ReadPixel(320, 240);
  EXPECT_TRUE(Near(empty, 0, 0, 0)) << empty.r << " " << empty.g << " " << empty.b;

  bloom.actualiza(cam);
  ASSERT_TRUE(bloom.img);
  EXPECT_EQ(platform::ImageWidth(bloom.img), 6);
  EXPECT_EQ(platform::ImageHeight(bloom.img), 5);
  auto px = platform::LockImage(bloom.img);
  EXPECT_EQ(px->ReadPixel(0, 0) & 0xFFFFFFu, 0xFF0000u);
  EXPECT_EQ(px->ReadPixel(5, 4) & 0xFFFFFFu, 0xFF0000u);
  // The capture renders only the corner; the camera covers the screen again.
  EXPECT_TRUE(Near(ReadPixel(5, 4), 255, 0, 0));
  EXPECT_TRUE(Near(ReadPixel(7, 7), 0, 0, 0));
  EXPECT_EQ(cam->vwidth, kW);
  EXPECT_EQ(cam->vheight, kH);

  // Four additive copies at 0.1 each, all covering the screen.
  Overlay(0, 0, 30, [&] { bloom.dibuja(); });
  for (auto [x, y] : {std::pair{0, 0}, std::pair{320, 240}, std::pair{kW - 1, kH - 1}}) {
    EXPECT_TRUE(Near(ReadPixel(x, y), 102, 0, 30, 4)) << x << "," << y << ": " << ReadPixel(x, y).r;
  }
  cam->FreeEntity();
}

// The summed glow against the four stretched copies drawn one by one, for a
// capture with one bright texel (a glow spreading up and to the left).
TEST_F(FxDrawTest, BloomSumMatchesItsFourCopies) {
  auto captura = platform::Pixmap::Create(6, 5);
  captura->ClearPixels(0xFF102030u);
  captura->WritePixel(4, 3, 0xFFFFF0C0u);
  auto copias = platform::LoadImageFromPixmap(captura);
  Overlay(0, 0, 0, [&] {
    ostrovar::Estado2D(platform::LIGHTBLEND, 255, 255, 255, 0.1f);
    for (int i = 0; i < 4; ++i) {
      const ostrovar::tbloom::Rect r = ostrovar::tbloom::Copia(i, 20, kW, kH);
      platform::DrawImageRect(copias, r.x, r.y, r.w, r.h, 0);
    }
  });
  auto esperado = platform::GrabPixmap(0, 0, kW, kH);
  ostrovar::tbloom bloom = ostrovar::tbloom::crea(0.1f, 20, 96);
  bloom.brillo = platform::LoadImageFromPixmap(ostrovar::tbloom::Suma(*captura, 0.1f, 20, kW, kH),
                                               platform::FILTEREDIMAGE);
  Overlay(0, 0, 0, [&] { bloom.dibuja(); });
  auto visto = platform::GrabPixmap(0, 0, kW, kH);
  ASSERT_TRUE(esperado && visto);
  int peor = 0;
  for (int y = 1; y < kH; y += 6) {
    for (int x = 1; x < kW; x += 6) {
      const std::uint32_t a = esperado->ReadPixel(x, y), b = visto->ReadPixel(x, y);
      for (int c = 0; c < 24; c += 8)
        peor = std::max(
            peor, std::abs(static_cast<int>((a >> c) & 255) - static_cast<int>((b >> c) & 255)));
    }
  }
  EXPECT_LE(peor, 3);
  // Brighter above-left of the bright texel's centre than as far below-right.
  EXPECT_GT(ReadPixel(400, 300).r, ReadPixel(560, 460).r);
}

// The capture taken from the drawn frame: each pixel the average of a square
// around its grid cell's centre.
TEST_F(FxDrawTest, BloomSamplesTheDrawnFrame) {
  ostrovar::tbloom bloom = ostrovar::tbloom::crea(0.1f, 20, 96);
  Overlay(255, 0, 0, [] {
    ostrovar::Estado2D(platform::SOLIDBLEND, 0, 0, 255, 1.0f);
    platform::DrawRect(kW / 2, 0, kW / 2, kH);
    // Half the square around the centre of cell (1, 2) is green.
    ostrovar::Estado2D(platform::SOLIDBLEND, 0, 255, 0, 1.0f);
    platform::DrawRect(160, 200, 8, 60);
  });
  bloom.muestrea();
  ASSERT_TRUE(bloom.img);
  ASSERT_TRUE(bloom.brillo);
  EXPECT_EQ(platform::ImageWidth(bloom.img), 6);
  EXPECT_EQ(platform::ImageHeight(bloom.img), 5);
  auto px = platform::LockImage(bloom.img);
  EXPECT_EQ(px->ReadPixel(0, 0), 0xFFFF0000u);
  EXPECT_EQ(px->ReadPixel(2, 4), 0xFFFF0000u);
  EXPECT_EQ(px->ReadPixel(3, 0), 0xFF0000FFu);
  EXPECT_EQ(px->ReadPixel(5, 4), 0xFF0000FFu);
  EXPECT_EQ(px->ReadPixel(1, 2), 0xFF808000u);
  // Drawn: a red-and-blue tint, 0.4 of the capture at most.
  Overlay(0, 0, 0, [&] { bloom.dibuja(); });
  EXPECT_TRUE(Near(ReadPixel(20, 20), 102, 0, 0, 4));
  EXPECT_TRUE(Near(ReadPixel(kW - 1, kH - 1), 0, 0, 102, 4));
}

}  // namespace
