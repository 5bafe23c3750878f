// Effect logic that needs no display: blob bounce, plankton formation and
// easing, text-table choice, the wave offsets, the shout fade and the bloom's
// capture size and copy rectangles.
#include <gtest/gtest.h>

#include <cmath>

#include "demo/tbloom.h"
#include "demo/theyy.h"
#include "demo/tmetablobs.h"
#include "demo/tplacton.h"
#include "demo/ttextos.h"

namespace {

using ostrovar::tbloom;
using ostrovar::theyy;
using ostrovar::tmetablobs;
using ostrovar::tplacton;
using ostrovar::ttextos;

TEST(Blobs, BounceReversesAndStepsBackInside) {
  struct Case {
    float x, vx, limit;
    float x_after, vx_after;
  };
  // At or past an edge (x <= 0 or x >= limit) vx is negated, then added: 641 at 3 becomes 638 at
  // -3. Otherwise x just gains vx, even past the edge, as 479.5 + 4 = 483.5.
  const Case cases[] = {
      {320, -5, 640, 315, -5},  // inside: moves on
      {641, 3, 640, 638, -3},   // crossed the right edge
      {640, 2, 640, 638, -2},   // exactly on the right edge
      {-2, -3, 640, 1, 3},      // crossed the left edge
      {0, -3, 640, 3, 3},       // exactly at 0 also reverses
      {479.5f, 4, 480, 483.5f, 4},
  };
  for (const Case& c : cases) {
    float x = c.x;
    float vx = c.vx;
    tmetablobs::Rebota(x, vx, c.limit);
    EXPECT_FLOAT_EQ(x, c.x_after) << "from " << c.x << " at " << c.vx;
    EXPECT_FLOAT_EQ(vx, c.vx_after) << "from " << c.x << " at " << c.vx;
  }
}

class PlanktonTest : public ::testing::Test {
 protected:
  // The specks live in one static list, so each test empties it afterwards.
  void TearDown() override { tplacton::destruirTodo(); }
};

TEST_F(PlanktonTest, FormationUsesEveryPixelOfA64By32MapOnce) {
  tplacton::crea(64, 32, nullptr);
  ASSERT_EQ(tplacton::lista().size(), 2048u);
  auto map = platform::Pixmap::Create(64, 32);
  map->ClearPixels(0xFFFFFFFFu);
  auto dark = [](int i, int j) { return (i * 7 + j * 3) % 5 == 0; };
  for (int j = 0; j < 32; ++j) {
    for (int i = 0; i < 64; ++i) {
      if (dark(i, j)) map->WritePixel(i, j, 0xFF000000u);
    }
  }
  map->WritePixel(63, 31, 0x80FFFFFFu);  // white but not opaque: visible
  tplacton::cambiaimagen(map, 320, 120);
  // Speck k takes pixel (k % 64, k / 64) and stands 4 px from its neighbours around (320, 120): k
  // = 65 gives (1 - 32) × 4 + 320 = 196 and (1 - 16) × 4 + 120 = 60.
  for (int k = 0; k < 2048; ++k) {
    const tplacton& p = tplacton::lista()[static_cast<std::size_t>(k)];
    const int i = k % 64;
    const int j = k / 64;
    ASSERT_FLOAT_EQ(p.fx, static_cast<float>((i - 32) * 4 + 320)) << k;
    ASSERT_FLOAT_EQ(p.fy, static_cast<float>((j - 16) * 4 + 120)) << k;
    // Dark pixels and pixels that are not fully opaque are visible; opaque white ones are not.
    const bool visible = dark(i, j) || (i == 63 && j == 31);
    ASSERT_EQ(p.dalfa, visible ? 1.0f : 0.0f) << k;
    ASSERT_EQ(p.libre, 1) << k;  // still wandering until inicia
  }
}

TEST_F(PlanktonTest, OddSizedMapCentresWithIntegerHalves) {
  tplacton::crea(3, 2, nullptr);
  auto map = platform::Pixmap::Create(5, 3);  // halves 2 and 1
  map->ClearPixels(0xFFFFFFFFu);
  // Only the map's top-left 3 × 2 pixels are read: x runs (0 - 2) × 4 + 100 = 92, 96, 100, y runs
  // 46, 50, and all are opaque white, so invisible.
  tplacton::cambiaimagen(map, 100, 50);
  const float fx[] = {92, 96, 100, 92, 96, 100};
  const float fy[] = {46, 46, 46, 50, 50, 50};
  for (std::size_t k = 0; k < 6; ++k) {
    EXPECT_FLOAT_EQ(tplacton::lista()[k].fx, fx[k]) << k;
    EXPECT_FLOAT_EQ(tplacton::lista()[k].fy, fy[k]) << k;
    EXPECT_EQ(tplacton::lista()[k].dalfa, 0.0f) << k;
  }
  tplacton::cambiaimagen(nullptr, 0, 0);  // no map: formation unchanged
  EXPECT_FLOAT_EQ(tplacton::lista()[0].fx, 92.0f);
}

// Beyond a map smaller than the field there is no picture: those specks stay
// invisible instead of forming a dark block.
TEST_F(PlanktonTest, SmallMapLeavesTheRestOfTheFieldInvisible) {
  tplacton::crea(64, 32, nullptr);
  auto map = platform::Pixmap::Create(10, 4);
  map->ClearPixels(0xFF000000u);  // all dark
  tplacton::cambiaimagen(map, 320, 120);
  for (int k = 0; k < 2048; ++k) {
    // Specks past the 10 × 4 map have no pixel and stay invisible although the map is all dark.
    const bool dentro = k % 64 < 10 && k / 64 < 4;
    ASSERT_EQ(tplacton::lista()[static_cast<std::size_t>(k)].dalfa, dentro ? 1.0f : 0.0f) << k;
  }
}

TEST_F(PlanktonTest, FormationEasesByOneOverVelPerFrame) {
  tplacton::crea(4, 1, nullptr);
  auto map = platform::Pixmap::Create(4, 1);  // transparent black: all visible
  tplacton::cambiaimagen(map, 10, 10);
  tplacton::inicia();
  std::vector<tplacton> before = tplacton::lista();
  tplacton::actualiza(1.0f);
  for (std::size_t k = 0; k < before.size(); ++k) {
    const tplacton& b = before[k];
    const tplacton& p = tplacton::lista()[k];
    EXPECT_EQ(p.libre, 0);
    EXPECT_GE(b.vel, 20.0f);
    EXPECT_LT(b.vel, 25.0f);
    EXPECT_FLOAT_EQ(p.dx, b.fx);  // targets do not wander in formation
    // Each speck closes 1/vel of its gap: at vel 20 a speck 40 px off moves 2 px, and alfa comes
    // out at 0.05.
    EXPECT_NEAR(p.x, b.x + (b.fx - b.x) / b.vel, 1e-3f);
    EXPECT_NEAR(p.y, b.y + (b.fy - b.y) / b.vel, 1e-3f);
    EXPECT_NEAR(p.alfa, 1.0f / b.vel, 1e-6f);
  }
  tplacton::libera();
  for (const tplacton& p : tplacton::lista()) EXPECT_EQ(p.libre, 1);
}

TEST(Texts, SlotChoice) {
  struct Case {
    const char* arg;
    bool valid;
    int g = 0, n = 0;
  };
  // Valid slots are g 0..20 and n 0..10 joined by an underscore; trailing text is ignored and a
  // leading NULL counts as g 0.
  const Case cases[] = {
      {"4_10", true, 4, 10},
      {"15_10", true, 15, 10},
      {"1_1", true, 1, 1},
      {"0_0", true, 0, 0},
      {"20_4_x", true, 20, 4},
      {"NULL_1", true, 0, 1},
      {"21_1", false},
      {"3_11", false},
      {"-1_2", false},
      {"4", false},
      {"", false},
  };
  for (const Case& c : cases) {
    // Both start at -9, so a slot left unwritten would show.
    int g = -9;
    int n = -9;
    EXPECT_EQ(ttextos::Ranura(c.arg, g, n), c.valid) << c.arg;
    if (c.valid) {
      EXPECT_EQ(g, c.g) << c.arg;
      EXPECT_EQ(n, c.n) << c.arg;
    }
  }
}

TEST(Texts, WavePhaseAndOffsets) {
  ttextos t = ttextos::crea();
  // The phase comes out as the product of the two arguments, 5 × 2 = 10.
  t.actualiza(5.0f, 2.0f);
  EXPECT_FLOAT_EQ(t.ang, 10.0f);
  // The cases fit 10 × cos((ang + 5·i) degrees): strip 18 is 90° on, strip 36 is 180° on, and ang
  // 10 at strip 16 reaches 90° again.
  EXPECT_NEAR(ttextos::OndaX(0, 0, 1), 10.0f, 1e-5f);
  EXPECT_NEAR(ttextos::OndaX(0, 18, 1), 0.0f, 1e-5f);
  EXPECT_NEAR(ttextos::OndaX(0, 36, 1), -10.0f, 1e-5f);
  EXPECT_NEAR(ttextos::OndaX(10, 16, 2), 0.0f, 1e-5f);
  EXPECT_NEAR(ttextos::OndaX(45, 0, 1), 10.0f * std::sqrt(0.5f), 1e-5f);
}

TEST(Shout, FadesOutOverTwentyFrames) {
  theyy h;
  EXPECT_EQ(h.alfa, 0.0f);
  h.actualiza(1.0f);
  EXPECT_EQ(h.alfa, 0.0f);  // idle stays at 0
  h.activa();
  EXPECT_EQ(h.alfa, 1.0f);
  // Each frame at dt 1 takes 0.05 off, so alfa reaches 0 after 20 frames.
  for (int k = 1; k <= 19; ++k) {
    h.actualiza(1.0f);
    EXPECT_NEAR(h.alfa, 1.0f - 0.05f * static_cast<float>(k), 1e-5f) << k;
  }
  h.actualiza(1.0f);
  EXPECT_NEAR(h.alfa, 0.0f, 1e-5f);
  for (int k = 0; k < 5; ++k) h.actualiza(1.0f);
  EXPECT_GT(h.alfa, -0.0501f);  // at most one step below 0, then it stops
  h.alfa = 0.4f;
  h.activa();  // restarts at full opacity during a fade
  EXPECT_EQ(h.alfa, 1.0f);
}

TEST(Bloom, CaptureSizeAndCopyRectangles) {
  struct Size {
    int w, h;
    float res;
    int cw, ch;
  };
  for (const Size& s : {Size{640, 480, 96, 6, 5}, Size{640, 480, 1, 640, 480},
                        Size{128, 128, 96, 1, 1}, Size{64, 64, 96, 0, 0}}) {
    int w = -1;
    int h = -1;
    // The capture is the screen size divided by res and truncated: 640 / 96 = 6.67 gives 6, and 64
    // / 96 gives 0.
    tbloom::TamCaptura(s.w, s.h, s.res, w, h);
    EXPECT_EQ(w, s.cw) << s.w << "/" << s.res;
    EXPECT_EQ(h, s.ch) << s.h << "/" << s.res;
  }
  const tbloom::Rect expected[] = {
      {0, 0, 640, 480}, {-20, -20, 660, 500}, {-40, -40, 680, 520}, {-60, -60, 700, 540}};
  for (int i = 0; i < 4; ++i) {
    // Copy i keeps its right and bottom edges at the screen's and reaches 20·i further up and
    // left: copy 3 spans -60..640 across and -60..480 down.
    const tbloom::Rect r = tbloom::Copia(i, 20, 640, 480);
    EXPECT_FLOAT_EQ(r.x, expected[i].x) << i;
    EXPECT_FLOAT_EQ(r.y, expected[i].y) << i;
    EXPECT_FLOAT_EQ(r.w, expected[i].w) << i;
    EXPECT_FLOAT_EQ(r.h, expected[i].h) << i;
  }
}

}  // namespace
