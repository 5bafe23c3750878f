// Camera rig: easing per frame, jump with divisor 1 (and 0), drift offsets.
#include <gtest/gtest.h>

#include <cmath>

#include "demo/tcamara.h"
#include "engine/pivot.h"

namespace {

using ostrovar::tcamara;

TEST(CameraRig, EasesTwentiethOfTheWayPerFrame) {
  tcamara c = tcamara::crea();
  // Target y 2, z -10 and pitch 10 with divisor 20: one actualiza closes a twentieth of each gap,
  // so the pivot lands at y 0.1, z -0.5, pitch 0.5.
  c.mueve(0, 2, -10, 10, 0, 0, 20);
  corvane::TPivot* cam = corvane::TPivot::CreatePivot(nullptr);
  c.actualiza(cam);
  EXPECT_NEAR(cam->EntityX(0), 0.0f, 1e-5f);
  EXPECT_NEAR(cam->EntityY(0), 0.1f, 1e-5f);
  EXPECT_NEAR(cam->EntityZ(0), -0.5f, 1e-5f);
  EXPECT_NEAR(cam->EntityPitch(0), 0.5f, 1e-3f);
  // Nineteen more frames make twenty, and each leaves 0.95 of the remaining gap, so 1 - 0.95^20 of
  // every distance is covered.
  for (int k = 1; k < 20; ++k) c.actualiza(cam);
  const float covered = 1.0f - std::pow(0.95f, 20.0f);  // about 64 %
  EXPECT_NEAR(c.y, 2.0f * covered, 1e-4f);
  EXPECT_NEAR(c.z, -10.0f * covered, 1e-4f);
  EXPECT_NEAR(c.ax, 10.0f * covered, 1e-4f);
  cam->FreeEntity();
}

TEST(CameraRig, DivisorOneOrZeroJumpsToTarget) {
  for (float trav : {1.0f, 0.0f}) {
    tcamara c = tcamara::crea();
    c.mueve(3, -4, 5, 30, 350, -20, trav);
    c.paso();
    EXPECT_FLOAT_EQ(c.x, 3);
    EXPECT_FLOAT_EQ(c.y, -4);
    EXPECT_FLOAT_EQ(c.z, 5);
    EXPECT_FLOAT_EQ(c.ax, 30);
    EXPECT_FLOAT_EQ(c.ay, 350);
    EXPECT_FLOAT_EQ(c.az, -20);
    // With divisor 0 the jump must still come out as a finite number, not the result of dividing
    // by zero.
    EXPECT_TRUE(std::isfinite(c.x)) << "traveling " << trav;
  }
}

// A divisor below 1 overshoots every step, below 0.5 or negative further
// and further: it jumps like 1 instead, and the camera stays finite.
TEST(CameraRig, DivisorsBelowOneJumpInsteadOfDiverging) {
  // NaN and negative divisors are included; Divisor maps each to 1, and 500 steps give any
  // divergence time to show.
  for (float trav : {0.25f, 0.5f, 0.9f, -3.0f, -0.1f, std::nanf("")}) {
    tcamara c = tcamara::crea();
    c.mueve(3, -4, 5, 30, 350, -20, trav);
    for (int k = 0; k < 500; ++k) c.paso();
    EXPECT_FLOAT_EQ(c.x, 3) << "traveling " << trav;
    EXPECT_FLOAT_EQ(c.ay, 350) << "traveling " << trav;
    EXPECT_EQ(tcamara::Divisor(trav), 1.0f);
  }
  // Divisors above 1 pass through unchanged.
  EXPECT_EQ(tcamara::Divisor(1.5f), 1.5f);
}

TEST(CameraRig, AnglesEaseWithoutWrapping) {
  tcamara c = tcamara::crea();
  c.mueve(0, 0, 0, 0, 350, 0, 1);
  c.paso();
  // From ay 350 toward 10 with divisor 2, half the plain difference gives 350 - 170 = 180 rather
  // than crossing 0.
  c.mueve(0, 0, 0, 0, 10, 0, 2);
  c.paso();
  EXPECT_FLOAT_EQ(c.ay, 180.0f);  // the long way round
}

TEST(CameraRig, OffsetsAddToPlacementAndMueveClearsThem) {
  tcamara c = tcamara::crea();
  c.mueve(1, 2, 3, 0, 0, 0, 1);
  c.desy = 0.5f;
  c.desx = -1.0f;
  c.desay = 15.0f;
  corvane::TPivot* cam = corvane::TPivot::CreatePivot(nullptr);
  // The pivot gets the eased placement plus each offset: x 1 - 1 = 0, y 2 + 0.5 = 2.5, yaw 0 + 15.
  c.actualiza(cam);
  EXPECT_NEAR(cam->EntityX(0), 0.0f, 1e-5f);
  EXPECT_NEAR(cam->EntityY(0), 2.5f, 1e-5f);
  EXPECT_NEAR(cam->EntityZ(0), 3.0f, 1e-5f);
  EXPECT_NEAR(cam->EntityYaw(0), 15.0f, 1e-3f);
  c.mueve(1, 2, 3, 0, 0, 0, 1);
  EXPECT_EQ(c.desx, 0.0f);
  EXPECT_EQ(c.desy, 0.0f);
  EXPECT_EQ(c.desay, 0.0f);
  cam->FreeEntity();
}

}  // namespace
