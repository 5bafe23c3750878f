// The collision core's value types and the geometry every swept test uses.
//
// How the collision update and picking use the core (one tree per mesh, one
// set of tests for both):
//  - Everything is in collision space: the application's left-handed space
//    (x right, y up, z forward), the space EntityX/Y/Z(1) report. An entity's
//    global matrix becomes a TColTransform through EntityColTransform
//    (engine/collision/col_tree.h); a mesh's triangle tree (tri_tree.h) is in
//    the mesh's own space and is placed by that transform at test time.
//  - A motion or a pick is a TColLine o + d*t (t = 0 start, t = 1 end) swept
//    by a sphere of radius r; a pick ray is a sphere of radius 0. Swept tests
//    (sweep.h) keep the earliest accepted contact in a TColHit; one hit can
//    be run against many destinations in turn and ends up with the earliest.
//  - Triangles collide and are picked through their front face only (the
//    face back-face culling draws); spheres pass through back faces.
//
// All values are single-precision floats. Matrices and transforms are plain
// values (no heap objects or result rings): callers keep their scratch values
// on the stack and reuse them freely.
#pragma once

#include <cmath>
#include <limits>

namespace corvane::col {

struct TColVector {
  float x = 0, y = 0, z = 0;
};

inline TColVector operator+(TColVector a, TColVector b) {
  return {a.x + b.x, a.y + b.y, a.z + b.z};
}
inline TColVector operator-(TColVector a, TColVector b) {
  return {a.x - b.x, a.y - b.y, a.z - b.z};
}
inline TColVector operator-(TColVector a) {
  return {-a.x, -a.y, -a.z};
}
inline TColVector operator*(TColVector a, float s) {
  return {a.x * s, a.y * s, a.z * s};
}
inline float Dot(TColVector a, TColVector b) {
  return a.x * b.x + a.y * b.y + a.z * b.z;
}
inline TColVector Cross(TColVector a, TColVector b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
inline float Length(TColVector a) {
  return std::sqrt(Dot(a, a));
}
// Each component divided by the length; a zero vector gives NaNs (callers that
// can meet degenerate input check the length first).
inline TColVector Normalise(TColVector a) {
  const float len = Length(a);
  return {a.x / len, a.y / len, a.z / len};
}

// The points o + d*t.
struct TColLine {
  TColVector o, d;
};

// Linear map M*p = i*p.x + j*p.y + k*p.z; i, j, k are the images of the axes.
struct TColMatrix {
  TColVector i{1, 0, 0}, j{0, 1, 0}, k{0, 0, 1};
};

inline TColVector operator*(const TColMatrix& m, TColVector p) {
  return m.i * p.x + m.j * p.y + m.k * p.z;
}

// Affine map T(p) = m*p + v.
struct TColTransform {
  TColMatrix m;
  TColVector v;
};

inline TColVector TransformPoint(const TColTransform& t, TColVector p) {
  return t.m * p + t.v;
}

// A after B: p -> A(B(p)).
inline TColTransform Compose(const TColTransform& a, const TColTransform& b) {
  return {{a.m * b.m.i, a.m * b.m.j, a.m * b.m.k}, a.m * b.v + a.v};
}

// General inverse through the cofactors of the 3x3 part. Returns false (and
// leaves `out` unchanged) when the determinant is 0.
bool InverseTransform(const TColTransform& t, TColTransform& out);

// Inverse of the rotation and translation only: the axes are normalised first,
// so scale is ignored (collision boxes turn and move with their entity but do
// not scale).
TColTransform RigidInverse(const TColTransform& t);

// The points p with n.p + d = 0; n.p + d > 0 is the front side.
struct TColPlane {
  TColVector n;
  float d = 0;
};

// Axis-aligned box; the empty box has min > max so the first point sets both.
struct TColBox {
  static constexpr float kInf = std::numeric_limits<float>::infinity();
  TColVector min{kInf, kInf, kInf}, max{-kInf, -kInf, -kInf};

  void Add(TColVector p) {
    if (p.x < min.x) min.x = p.x;
    if (p.y < min.y) min.y = p.y;
    if (p.z < min.z) min.z = p.z;
    if (p.x > max.x) max.x = p.x;
    if (p.y > max.y) max.y = p.y;
    if (p.z > max.z) max.z = p.z;
  }
  // Corner c (0..7): bit 0 picks max.x, bit 1 max.y, bit 2 max.z.
  TColVector Corner(int c) const {
    return {(c & 1) ? max.x : min.x, (c & 2) ? max.y : min.y, (c & 4) ? max.z : min.z};
  }
};

// Boxes that only touch overlap.
// On each axis: min(a.max, b.max) < max(a.min, b.min) means apart.
inline bool AxisApart(float amin, float amax, float bmin, float bmax) {
  const float hi = amax < bmax ? amax : bmax;
  const float lo = amin > bmin ? amin : bmin;
  return hi < lo;
}
inline bool BoxesOverlap(const TColBox& a, const TColBox& b) {
  return !(AxisApart(a.min.x, a.max.x, b.min.x, b.max.x) ||
           AxisApart(a.min.y, a.max.y, b.min.y, b.max.y) ||
           AxisApart(a.min.z, a.max.z, b.min.z, b.max.z));
}

// The box of o and o + d grown by r on every side.
TColBox SweepBox(const TColLine& sweep, float r);
// The box of the eight corners of `box` mapped through `t`.
TColBox TransformBox(const TColBox& box, const TColTransform& t);

// The smaller root of a*t^2 + b*t + c (disc = b^2 - 4ac must be >= 0).
inline float SmallerRoot(float a, float b, float disc) {
  const float s = std::sqrt(disc);
  const float r0 = (-b - s) / (2 * a), r1 = (-b + s) / (2 * a);
  return r0 < r1 ? r0 : r1;
}

}  // namespace corvane::col
