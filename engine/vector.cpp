// TVector helpers that need more than one line.
#include "engine/vector.h"

#include <cmath>

#include "engine/degrees.h"

namespace corvane {

int TVector::Normalize() {
  // The squares are summed in float; only the square root and the reciprocal are taken in double.
  const double inv = 1.0 / std::sqrt(static_cast<double>(x * x + y * y + z * z));
  x = static_cast<float>(x * inv);
  y = static_cast<float>(y * inv);
  z = static_cast<float>(z * inv);
  return 0;
}

float TVector::Length() const {
  return std::sqrt(x * x + y * y + z * z);
}

float TVector::SetLength(float len) {
  Normalize();
  x *= len;
  y *= len;
  z *= len;
  // Returns 0 whatever the length; example: (3, 0, 4) with len 10 becomes (6, 0, 8).
  return 0.0f;
}

int TVector::Compare(const TVector& o) const {
  if (x > o.x) return 1;
  if (x < o.x) return -1;
  if (y > o.y) return 1;
  if (y < o.y) return -1;
  if (z > o.z) return 1;
  if (z < o.z) return -1;
  return 0;
}

float TVector::VectorYaw(float x, float y, float z) {
  // y is ignored; example: (1, 0, 0) gives atan2(-1, 0) = -90.
  return ATan2Deg(-x, z);
}

float TVector::VectorPitch(float x, float y, float z) {
  const double dx = x, dy = y, dz = z;
  // Example: (0, 1, 0) gives 0 - 90 = -90, and (0, 0, 1) gives 90 - 90 = 0.
  double pitch = std::atan2(std::sqrt(dx * dx + dz * dz), dy) * kRadToDeg - 90.0;
  if (pitch >= -0.0001 && pitch <= 0.0001) pitch = 0.0;
  return static_cast<float>(pitch);
}

}  // namespace corvane
