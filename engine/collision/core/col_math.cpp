// Transform inverses and the boxes of sweeps and transformed boxes.
#include "engine/collision/core/col_math.h"

#include <cmath>

namespace corvane::col {

bool InverseTransform(const TColTransform& t, TColTransform& out) {
  const TColVector& a = t.m.i;
  const TColVector& b = t.m.j;
  const TColVector& c = t.m.k;
  // Rows of the inverse are the cross products of the columns over the
  // determinant: inv = (b x c, c x a, a x b)^T / det.
  const TColVector bc = Cross(b, c), ca = Cross(c, a), ab = Cross(a, b);
  const float det = Dot(a, bc);
  if (det == 0) return false;
  TColMatrix m;
  m.i = {bc.x / det, ca.x / det, ab.x / det};
  m.j = {bc.y / det, ca.y / det, ab.y / det};
  m.k = {bc.z / det, ca.z / det, ab.z / det};
  out.m = m;
  out.v = m * (-t.v);
  return true;
}

TColTransform RigidInverse(const TColTransform& t) {
  const TColVector i = Normalise(t.m.i), j = Normalise(t.m.j), k = Normalise(t.m.k);
  TColTransform out;
  out.m.i = {i.x, j.x, k.x};
  out.m.j = {i.y, j.y, k.y};
  out.m.k = {i.z, j.z, k.z};
  out.v = out.m * (-t.v);
  return out;
}

TColBox SweepBox(const TColLine& sweep, float r) {
  TColBox box;
  box.Add(sweep.o);
  box.Add(sweep.o + sweep.d);
  box.min = box.min - TColVector{r, r, r};
  box.max = box.max + TColVector{r, r, r};
  return box;
}

namespace {

// Smallest and largest of a * lo and a * hi.
void TermRange(float a, float lo, float hi, float& low, float& high) {
  const float p = a * lo, q = a * hi;
  low = q < p ? q : p;
  high = q < p ? p : q;
}

}  // namespace

TColBox TransformBox(const TColBox& box, const TColTransform& t) {
  // Each output coordinate is ((i * x + j * y) + k * z) + v, and rounded sums
  // and products never decrease when an operand grows, so its least value
  // over the eight corners is the sum of each term's least value, computed
  // in the same order: the very values mapping every corner finds (up to the
  // sign of a zero). Where something is not finite, a NaN could appear that
  // mapping the corners skips, so then the corners are mapped.
  const TColVector rows[3] = {
      {t.m.i.x, t.m.j.x, t.m.k.x}, {t.m.i.y, t.m.j.y, t.m.k.y}, {t.m.i.z, t.m.j.z, t.m.k.z}};
  const float move[3] = {t.v.x, t.v.y, t.v.z};
  float low[3], high[3];
  bool finite = true;
  for (int r = 0; r < 3; ++r) {
    float lx, hx, ly, hy, lz, hz;
    TermRange(rows[r].x, box.min.x, box.max.x, lx, hx);
    TermRange(rows[r].y, box.min.y, box.max.y, ly, hy);
    TermRange(rows[r].z, box.min.z, box.max.z, lz, hz);
    low[r] = ((lx + ly) + lz) + move[r];
    high[r] = ((hx + hy) + hz) + move[r];
    finite = finite && std::isfinite(lx + ly + lz + hx + hy + hz + low[r] + high[r]);
  }
  TColBox out;
  if (finite) {
    out.min = {low[0], low[1], low[2]};
    out.max = {high[0], high[1], high[2]};
    return out;
  }
  for (int c = 0; c < 8; ++c) out.Add(TransformPoint(t, box.Corner(c)));
  return out;
}

}  // namespace corvane::col
