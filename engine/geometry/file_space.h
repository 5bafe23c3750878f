// FileSpace: the one conversion from a left-handed model file's space (B3D:
// x right, y up, z into the screen) to the engine's stored convention (z out
// of the screen, as GL). The B3D builder and the animation sampler both go
// through it, so a vertex, a node, a bind matrix, a key and a rest value can
// never disagree on a sign.
//  - positions and normals: z negated;
//  - rotations, quaternion (w, x, y, z): become (-w, x, y, -z), the same
//    rotation mirrored in z (the sign of w only picks which of the two equal
//    quaternions is stored, and interpolation takes the short way either way);
//  - triangles: corner order reversed, so front faces stay front faces once
//    z is mirrored.
// Scale is the same in both spaces.
#pragma once

#include <array>
#include <cstdint>

namespace corvane {

struct FileSpace {
  static void Position(const float (&in)[3], float (&out)[3]) {
    out[0] = in[0];
    out[1] = in[1];
    out[2] = -in[2];
  }
  // In place, for arrays of x, y, z.
  static void FlipZ(float* xyz) { xyz[2] = -xyz[2]; }
  static void Rotation(const float (&in)[4], float (&out)[4]) {
    out[0] = -in[0];
    out[1] = in[1];
    out[2] = in[2];
    out[3] = -in[3];
  }
  static void Rotation(float w, float x, float y, float z, float (&out)[4]) {
    const float in[4] = {w, x, y, z};
    Rotation(in, out);
  }
  // The corners of a file triangle (a, b, c) in stored order.
  static std::array<std::int32_t, 3> Corners(const std::array<std::int32_t, 3>& t) {
    return {t[2], t[1], t[0]};
  }
};

}  // namespace corvane
