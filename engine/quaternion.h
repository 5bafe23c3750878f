// TQuaternion: functions over quaternions given as (w, x, y, z) floats, used by
// the model readers and the animation code. The engine keeps no instances.
#pragma once

#include "engine/matrix.h"

namespace corvane {

class TQuaternion {
 public:
  float w = 0.0f, x = 0.0f, y = 0.0f, z = 0.0f;

  // Writes the rotation into the upper-left 3x3 of m and grid[3][3] = 1; other
  // elements keep their values. Elements within 0.0001 of zero become 0.
  static int QuatToMat(float w, float x, float y, float z, TMatrix& m);
  // Euler angles in degrees.
  static int QuatToEuler(float w, float x, float y, float z, float& pitch, float& yaw, float& roll);
  // Spherical interpolation from A to B by t; 1 when A and B are nearly equal
  // (result = A), else 0. Components in (w, x, y, z) order.
  static int Slerp(float aw, float ax, float ay, float az, float bw, float bx, float by, float bz,
                   float& cw, float& cx, float& cy, float& cz, float t);
};

// Slerp in two steps, for interpolating between the same two rotations at
// many t: what depends only on A and B (which hemisphere, the angle between
// them and its sine), then the blend at t. Plan then Blend is Slerp, operation
// for operation.
struct TSlerpPlan {
  int same = 0;              // A and B nearly equal: the result is A (Slerp's 1)
  float b[4] = {};           // B, or -B when it lies on the other hemisphere from A
  bool linear = false;       // too close for the angle: blend linearly
  float omega = 0, sinom = 0;  // the angle between A and B (degrees) and its sine

  static TSlerpPlan Plan(const float (&a)[4], const float (&b)[4]);
  // Writes the rotation at t into c; returns what Slerp returns.
  int Blend(const float (&a)[4], float t, float (&c)[4]) const;
};

}  // namespace corvane
