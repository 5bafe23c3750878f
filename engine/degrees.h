// Trigonometry in degrees: every angle in the engine is in degrees. Computed in
// double precision and handed back as float, the engine's working precision.
#pragma once

#include <cmath>

namespace corvane {

constexpr double kPi = 3.14159265358979323846;
constexpr double kDegToRad = kPi / 180.0;
constexpr double kRadToDeg = 180.0 / kPi;

inline float SinDeg(double a) {
  return static_cast<float>(std::sin(a * kDegToRad));
}
inline float CosDeg(double a) {
  return static_cast<float>(std::cos(a * kDegToRad));
}
inline float TanDeg(double a) {
  return static_cast<float>(std::tan(a * kDegToRad));
}
inline float ATan2Deg(double y, double x) {
  return static_cast<float>(std::atan2(y, x) * kRadToDeg);
}
inline float ATanDeg(double v) {
  return static_cast<float>(std::atan(v) * kRadToDeg);
}
inline float ACosDeg(double v) {
  return static_cast<float>(std::acos(v) * kRadToDeg);
}

}  // namespace corvane
