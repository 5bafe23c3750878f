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

}  // namespace corvane
