// Matrix, vector and quaternion conventions.
#include <gtest/gtest.h>

#include <cmath>

#include "corvane.h"

using corvane::TMatrix;
using corvane::TQuaternion;
using corvane::TVector;

namespace {

TMatrix Identity() {
  TMatrix m;
  m.LoadIdentity();
  return m;
}

// Checks all 16 entries. A tolerance of 0 demands exact 1s and 0s.
void ExpectIdentity(const TMatrix& m, float tol) {
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j)
      EXPECT_NEAR(m.grid[i][j], i == j ? 1.0f : 0.0f, tol) << i << "," << j;
}

}  // namespace

// Translation lives in row 3. Scale multiplies only the axis rows, so the translation survives and
// grid[0][0] becomes 2.
TEST(Matrix, TranslateThenScaleKeepsTranslation) {
  TMatrix m = Identity();
  m.Translate(1, 2, 3);
  EXPECT_FLOAT_EQ(m.grid[3][0], 1);
  EXPECT_FLOAT_EQ(m.grid[3][1], 2);
  EXPECT_FLOAT_EQ(m.grid[3][2], 3);
  m.Scale(2, 2, 2);
  EXPECT_FLOAT_EQ(m.grid[3][0], 1);
  EXPECT_FLOAT_EQ(m.grid[3][1], 2);
  EXPECT_FLOAT_EQ(m.grid[3][2], 3);
  EXPECT_FLOAT_EQ(m.grid[0][0], 2);
}

// After a yaw of 90, the local z row points along global +x.
TEST(Matrix, YawNinetyMapsLocalZToX) {
  TMatrix m = Identity();
  m.Rotate(0, 90, 0);
  EXPECT_NEAR(m.grid[2][0], 1.0f, 1e-6f);
  EXPECT_NEAR(m.grid[2][2], 0.0f, 1e-6f);
}

// Rotate(pitch, yaw, roll) must equal yaw, then pitch, then roll applied one after another, with
// float-exact agreement.
TEST(Matrix, RotateComposesYawPitchRoll) {
  TMatrix a = Identity();
  a.Rotate(30, 45, 60);
  TMatrix b = Identity();
  b.RotateYaw(45);
  b.RotatePitch(30);
  b.RotateRoll(60);
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) EXPECT_FLOAT_EQ(a.grid[i][j], b.grid[i][j]);
}

// For a rigid matrix (rotation plus translation), Inverse followed by post-multiplying the
// original gives the identity to within 1e-5.
TEST(Matrix, RigidInverseTimesMatrixIsIdentity) {
  TMatrix m = Identity();
  m.Translate(3, -2, 7);
  m.Rotate(20, 130, -45);
  TMatrix product = m.Inverse();
  product.Multiply(m);
  ExpectIdentity(product, 1e-5f);
}

// With a uniform scale of 2, the product's diagonal ends more than 0.5 away from 1, so Inverse
// does not undo scale.
TEST(Matrix, InverseIgnoresScale) {
  TMatrix m = Identity();
  m.Rotate(10, 20, 30);
  m.Scale(2, 2, 2);
  TMatrix product = m.Inverse();
  product.Multiply(m);
  EXPECT_GT(std::fabs(product.grid[0][0] - 1.0f), 0.5f);
}

// The last entry of every row of a is kept as it was, even though b's entries there differ.
TEST(Matrix, MultiplyLeavesRowThreeUntouched) {
  TMatrix a = Identity();
  a.grid[0][3] = 5;
  a.grid[1][3] = 6;
  a.grid[2][3] = 7;
  a.grid[3][3] = 8;
  TMatrix b = Identity();
  b.grid[0][3] = 9;
  b.Translate(1, 1, 1);
  a.Multiply(b);
  EXPECT_FLOAT_EQ(a.grid[0][3], 5);
  EXPECT_FLOAT_EQ(a.grid[1][3], 6);
  EXPECT_FLOAT_EQ(a.grid[2][3], 7);
  EXPECT_FLOAT_EQ(a.grid[3][3], 8);
}

TEST(Matrix, MultiplyPostMultiplies) {
  // M x T(1,0,0) applied to the origin equals M applied to (1,0,0).
  TMatrix m = Identity();
  // Yaw 90 maps local +x to global -z, so a unit step along x lands at z = -1.
  m.RotateYaw(90);
  TMatrix t = Identity();
  t.Translate(1, 0, 0);
  m.Multiply(t);
  EXPECT_NEAR(m.grid[3][0], 0.0f, 1e-6f);
  EXPECT_NEAR(m.grid[3][2], -1.0f, 1e-6f);
}

struct AngleCase {
  const char* name;
  float x, y, z;
  float pitch, yaw;
};

// Looking up gives pitch -90 and looking down gives +90. Facing +x gives yaw -90, and facing +z
// gives 0 for both angles.
TEST(Vector, PitchAndYawOfAxes) {
  const AngleCase cases[] = {
      {"up", 0, 1, 0, -90, 0},
      {"forward", 0, 0, 1, 0, 0},
      {"right", 1, 0, 0, 0, -90},
      {"down", 0, -1, 0, 90, 0},
  };
  for (const auto& c : cases) {
    EXPECT_FLOAT_EQ(TVector::VectorPitch(c.x, c.y, c.z), c.pitch) << c.name;
    EXPECT_NEAR(corvane::VectorYaw(c.x, c.y, c.z), c.yaw, 1e-5f) << c.name;
  }
  EXPECT_EQ(TVector::VectorPitch(0, 0, 1), 0.0f);  // rounded to exactly zero
}

// Compare returns the sign from the first component that differs, in x, y, z order. Against (0, 9,
// 9) it returns 1 on x alone, and against (1, 3, 0) it returns -1 on y.
TEST(Vector, CompareOrdersByXThenYThenZ) {
  const TVector a(1, 2, 3);
  EXPECT_EQ(a.Compare(TVector(1, 2, 3)), 0);
  EXPECT_EQ(a.Compare(TVector(0, 9, 9)), 1);
  EXPECT_EQ(a.Compare(TVector(1, 3, 0)), -1);
  EXPECT_EQ(a.Compare(TVector(1, 2, 2)), 1);
}

// (3, 0, 4) has length 5, so setting the length to 10 doubles it to (6, 0, 8). Crossing x with y
// gives +z.
TEST(Vector, SetLengthAndCross) {
  TVector v(3, 0, 4);
  EXPECT_FLOAT_EQ(v.Length(), 5);
  EXPECT_FLOAT_EQ(v.SetLength(10), 0.0f);
  EXPECT_NEAR(v.x, 6, 1e-5f);
  EXPECT_NEAR(v.z, 8, 1e-5f);
  const TVector c = TVector(1, 0, 0).Cross(TVector(0, 1, 0));
  EXPECT_FLOAT_EQ(c.z, 1);
}

// QuatToMat takes w first, and w = 1 must produce an exact identity.
TEST(Quaternion, IdentityOnZeroMatrix) {
  TMatrix m;
  TQuaternion::QuatToMat(1, 0, 0, 0, m);
  ExpectIdentity(m, 0);
}

// (h, 0, h, 0) is 90 degrees about y. Row 3 keeps its translation of 4, and cos 90 comes out
// exactly 0. The sign of yaw is not fixed, so only its size is checked.
TEST(Quaternion, QuatToMatKeepsTranslationAndRoundsToZero) {
  TMatrix m;
  m.grid[3][0] = 4;
  const float h = std::sqrt(0.5f);
  TQuaternion::QuatToMat(h, 0, h, 0, m);  // 90 degrees about y
  EXPECT_FLOAT_EQ(m.grid[3][0], 4);
  EXPECT_EQ(m.grid[0][0], 0.0f);
  float pitch, yaw, roll;
  TQuaternion::QuatToEuler(h, 0, h, 0, pitch, yaw, roll);
  EXPECT_NEAR(std::fabs(yaw), 90.0f, 1e-3f);
  EXPECT_NEAR(pitch, 0.0f, 1e-3f);
}

// Identical inputs return 1. The distinct pair at t = 0 returns 0 and yields the first quaternion.
TEST(Quaternion, SlerpCases) {
  float w, x, y, z;
  EXPECT_EQ(TQuaternion::Slerp(1, 0, 0, 0, 1, 0, 0, 0, w, x, y, z, 0.5f), 1);
  EXPECT_FLOAT_EQ(w, 1);

  const float h = std::sqrt(0.5f);
  EXPECT_EQ(TQuaternion::Slerp(1, 0, 0, 0, h, 0, h, 0, w, x, y, z, 0.0f), 0);
  EXPECT_NEAR(w, 1, 1e-5f);
  EXPECT_NEAR(y, 0, 1e-5f);

  // Opposite hemispheres: interpolates toward -B.
  TQuaternion::Slerp(1, 0, 0, 0, -h, 0, -h, 0, w, x, y, z, 1.0f);
  // With B in the opposite hemisphere, t = 1 yields -B = (h, 0, h, 0) rather than B itself.
  EXPECT_NEAR(w, h, 1e-4f);
  EXPECT_NEAR(y, h, 1e-4f);
}
