// Quaternion conversions and interpolation; angles in degrees.
#include "engine/quaternion.h"

#include <cmath>

#include "engine/degrees.h"

namespace corvane {

namespace {

void RotationInto(float w, float x, float y, float z, TMatrix& m) {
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
  TMatrix m;
  RotationInto(w, x, y, z, m);
  const float g20 = m.grid[2][0], g22 = m.grid[2][2];
  pitch = ATan2Deg(m.grid[2][1], std::sqrt(g20 * g20 + g22 * g22));
  yaw = ATan2Deg(g20, g22);
  roll = ATan2Deg(m.grid[0][1], m.grid[1][1]);
  return 0;
}

int TQuaternion::Slerp(float aw, float ax, float ay, float az, float bw, float bx, float by,
                       float bz, float& cw, float& cx, float& cy, float& cz, float t) {
  if (std::fabs(aw - bw) < 0.001f && std::fabs(ax - bx) < 0.001f && std::fabs(ay - by) < 0.001f &&
      std::fabs(az - bz) < 0.001f) {
    cw = aw;
    cx = ax;
    cy = ay;
    cz = az;
    return 1;
  }
  float cosom = aw * bw + ax * bx + ay * by + az * bz;
  if (cosom <= 0.0f) {
    bw = -bw;
    bx = -bx;
    by = -by;
    bz = -bz;
    cosom = -cosom;
  }
  float scale0, scale1;
  if (1.0f - cosom > 0.0001f) {
    const float omega = ACosDeg(cosom);
    const float sinom = SinDeg(omega);
    scale0 = SinDeg((1.0f - t) * omega) / sinom;
    scale1 = SinDeg(t * omega) / sinom;
  } else {
    scale0 = 1.0f - t;
    scale1 = t;
  }
  cw = scale0 * aw + scale1 * bw;
  cx = scale0 * ax + scale1 * bx;
  cy = scale0 * ay + scale1 * by;
  cz = scale0 * az + scale1 * bz;
  return 0;
}

}  // namespace corvane
