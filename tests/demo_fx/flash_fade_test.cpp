// Flash and fade sequences, step by step.
#include <gtest/gtest.h>

#include "demo/tfade.h"
#include "demo/tflash.h"

namespace {

using ostrovar::tfade;
using ostrovar::tflash;

TEST(Flash, RisesToMaximumThenFallsAndIdles) {
  tflash f = tflash::crea();
  // Maximum 0.75, rise 0.125 and fall 0.03125 per unit of dt, so with dt 2 alfa climbs 0.25 per
  // step.
  f.activa(0.75f, 0.125f, 0.03125f);
  const float subida[] = {0.25f, 0.5f, 0.75f};
  for (float a : subida) {
    f.actualiza(2.0f);
    EXPECT_FLOAT_EQ(f.alfa, a);
    EXPECT_EQ(f.estado, 1);
  }
  f.actualiza(2.0f);  // only recognises the maximum
  EXPECT_FLOAT_EQ(f.alfa, 0.75f);
  EXPECT_EQ(f.estado, 2);
  // Falling 0.0625 per step reaches exactly 0 after 0.75 / 0.0625 = 12 steps, since every value
  // here is a binary fraction.
  for (int k = 1; k <= 12; ++k) {
    f.actualiza(2.0f);
    EXPECT_NEAR(f.alfa, 0.75f - 0.0625f * static_cast<float>(k), 1e-6f) << "fall step " << k;
    EXPECT_EQ(f.estado, 2);
  }
  EXPECT_EQ(f.alfa, 0.0f);
  // As at the maximum, the state changes only on the step after alfa reaches its end, here to 0.
  f.actualiza(2.0f);
  EXPECT_EQ(f.estado, 0);
  f.actualiza(2.0f);
  EXPECT_EQ(f.alfa, 0.0f);
}

// Alfa is held at 1 and never meets the maximum 1.5, so the flash stays in state 1 however long it
// runs.
TEST(Flash, MaximumAboveOneHoldsFullWhite) {
  tflash f = tflash::crea();
  f.activa(1.5f, 0.5f, 0.1f);
  for (int k = 0; k < 50; ++k) f.actualiza(2.0f);
  EXPECT_EQ(f.alfa, 1.0f);
  EXPECT_EQ(f.estado, 1);
}

TEST(Flash, NewActivaRestartsRiseFromCurrentAlpha) {
  tflash f = tflash::crea();
  f.activa(0.5f, 0.25f, 0.1f);
  f.actualiza(2.0f);  // 0.5
  f.actualiza(2.0f);  // to state 2
  f.actualiza(2.0f);  // 0.3
  ASSERT_EQ(f.estado, 2);
  // The rise restarts from 0.3 (0.5 less one fall of 0.1 × 2), so one step of 0.05 × 2 gives 0.4.
  f.activa(1.0f, 0.05f, 0.1f);
  EXPECT_EQ(f.estado, 1);
  f.actualiza(2.0f);
  EXPECT_NEAR(f.alfa, 0.4f, 1e-6f);
}

TEST(Fade, FadeOutTakesFiveHundredFramesAtSlowestSpeed) {
  tfade f = tfade::crea();
  f.fadeout(0.001f);
  int frames = 0;
  // At 0.001 × 2 per frame, 1 / 0.002 = 500 frames are needed; the 1000-frame cap ends the loop if
  // alfa never reaches 1.
  while (f.alfa < 1.0f && frames < 1000) {
    f.actualiza(2.0f);
    ++frames;
  }
  // Float steps of 0.002 may need one more step to reach exactly 1.
  EXPECT_GE(frames, 500);
  EXPECT_LE(frames, 501);
  // State 2 lasts through the frame that reaches 1; only the next update goes idle.
  EXPECT_EQ(f.estado, 2);
  f.actualiza(2.0f);
  EXPECT_EQ(f.estado, 0);
  EXPECT_EQ(f.alfa, 1.0f);  // the curtain stays black
}

TEST(Fade, SequencesTable) {
  struct Case {
    const char* name;
    float alfa0;
    bool out;
    float vel;
    float dt;
    std::vector<std::pair<float, int>> steps;  // alfa and estado after each step
  };
  // Fade-in subtracts vel × dt and fade-out adds it, clamped to 0 and 1, so 0.7 + 0.2 + 0.2 stops
  // at 1, not 1.1; each sequence goes idle one step after its end.
  const Case cases[] = {
      {"in from black", 1.0f, false, 0.25f, 2.0f, {{0.5f, 1}, {0.0f, 1}, {0.0f, 0}}},
      {"in when already clear", 0.0f, false, 0.1f, 2.0f, {{0.0f, 0}}},
      {"out clamps at one", 0.7f, true, 0.1f, 2.0f, {{0.9f, 2}, {1.0f, 2}, {1.0f, 0}}},
      {"out at dt one", 0.0f, true, 0.5f, 1.0f, {{0.5f, 2}, {1.0f, 2}, {1.0f, 0}}},
  };
  for (const Case& c : cases) {
    tfade f = tfade::crea();
    f.alfa = c.alfa0;
    // Both calls set their state at once, before any update.
    if (c.out) {
      f.fadeout(c.vel);
      EXPECT_EQ(f.estado, 2) << c.name;
    } else {
      f.fadein(c.vel);
      EXPECT_EQ(f.estado, 1) << c.name;
    }
    for (std::size_t k = 0; k < c.steps.size(); ++k) {
      f.actualiza(c.dt);
      EXPECT_NEAR(f.alfa, c.steps[k].first, 1e-6f) << c.name << " step " << k;
      EXPECT_EQ(f.estado, c.steps[k].second) << c.name << " step " << k;
    }
  }
}

}  // namespace
