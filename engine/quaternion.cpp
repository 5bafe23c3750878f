// Quaternion conversions and interpolation; angles in degrees.
#include "engine/quaternion.h"

#include <cmath>

#include "engine/degrees.h"

namespace corvane {

namespace {

void RotationInto(float w, float x, float y, float z, TMatrix& m) {
  // Example: the identity quaternion (1, 0, 0, 0) gives 1 on the diagonal and 0 everywhere off it.
  m.grid[0][0] = 1.0f - 2.0f * (y * y + z * z);
  m.grid[0][1] = 2.0f * (x * y - w * z);
  m.grid[0][2] = 2.0f * (x * z + w * y);
  m.grid[1][0] = 2.0f * (x * y + w * z);
  m.grid[1][1] = 1.0f - 2.0f * (x * x + z * z);
  m.grid[1][2] = 2.0f * (y * z - w * x);
  m.grid[2][0] = 2.0f * (x * z - w * y);
  m.grid[2][1] = 2.0f * (y * z + w * x);
  m.grid[2][2] = 1.0f - 2.0f * (x * x + y * y);
  m.grid[3][3] = 1.0f;
  for (auto& col : m.grid)
    for (float& v : col)
      if (v > -0.0001f && v < 0.0001f) v = 0.0f;
}

}  // namespace

int TQuaternion::QuatToMat(float w, float x, float y, float z, TMatrix& m) {
  RotationInto(w, x, y, z, m);
  return 0;
}

int TQuaternion::QuatToEuler(float w, float x, float y, float z, float& pitch, float& yaw,
                             float& roll) {
  // Only the 3x3 block is read below, so the elements RotationInto leaves unwritten do not matter
  // here.
  TMatrix m;
  RotationInto(w, x, y, z, m);
  const float g20 = m.grid[2][0], g22 = m.grid[2][2];
  // The second argument is a square root and never negative, so pitch stays within -90..90
  // degrees.
  pitch = ATan2Deg(m.grid[2][1], std::sqrt(g20 * g20 + g22 * g22));
  yaw = ATan2Deg(g20, g22);
  roll = ATan2Deg(m.grid[0][1], m.grid[1][1]);
  return 0;
}

int TQuaternion::Slerp(float aw, float ax, float ay, float az, float bw, float bx, float by,
                       float bz, float& cw, float& cx, float& cy, float& cz, float t) {
  const float a[4] = {aw, ax, ay, az}, b[4] = {bw, bx, by, bz};
  float c[4];
  // Plan then Blend is the whole interpolation; TSlerpPlan lets callers reuse the plan for many t.
  const int same = TSlerpPlan::Plan(a, b).Blend(a, t, c);
  cw = c[0];
  cx = c[1];
  cy = c[2];
  cz = c[3];
  return same;
}

TSlerpPlan TSlerpPlan::Plan(const float (&a)[4], const float (&b)[4]) {
  TSlerpPlan plan;
  // Each of the four components is compared on its own against 0.001, not the dot product.
  if (std::fabs(a[0] - b[0]) < 0.001f && std::fabs(a[1] - b[1]) < 0.001f &&
      std::fabs(a[2] - b[2]) < 0.001f && std::fabs(a[3] - b[3]) < 0.001f) {
    plan.same = 1;
    return plan;
  }
  float cosom = a[0] * b[0] + a[1] * b[1] + a[2] * b[2] + a[3] * b[3];
  // Example: a dot of -0.6 negates B and makes cosom 0.6; interpolation then takes the shorter way
  // round.
  const bool flip = cosom <= 0.0f;
  for (int k = 0; k < 4; ++k) plan.b[k] = flip ? -b[k] : b[k];
  if (flip) cosom = -cosom;
  // Linear when cosom is 0.9999 or more, where sinom would be close to zero and the division in
  // Blend would blow up.
  plan.linear = !(1.0f - cosom > 0.0001f);
  if (!plan.linear) {
    // The angle is in degrees because ACosDeg and SinDeg work in degrees; Blend uses both the same
    // way.
    plan.omega = ACosDeg(cosom);
    plan.sinom = SinDeg(plan.omega);
  }
  return plan;
}

int TSlerpPlan::Blend(const float (&a)[4], float t, float (&c)[4]) const {
  if (same) {
    for (int k = 0; k < 4; ++k) c[k] = a[k];
    return 1;
  }
  float scale0, scale1;
  if (!linear) {
    // Example: t = 0 gives scale0 = sin(omega) / sinom = 1 and scale1 = 0, so c is A; t = 1 gives
    // B, or -B after a flip.
    scale0 = SinDeg((1.0f - t) * omega) / sinom;
    scale1 = SinDeg(t * omega) / sinom;
  } else {
    scale0 = 1.0f - t;
    scale1 = t;
  }
  // The blend is not renormalised, so a linear blend can come out slightly shorter than unit
  // length.
  for (int k = 0; k < 4; ++k) c[k] = scale0 * a[k] + scale1 * b[k];
  return 0;
}

}  // namespace corvane
