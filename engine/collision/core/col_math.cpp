// Transform inverses and the boxes of sweeps and transformed boxes.
#include "engine/collision/core/col_math.h"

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

TColBox TransformBox(const TColBox& box, const TColTransform& t) {
  TColBox out;
  for (int c = 0; c < 8; ++c) out.Add(TransformPoint(t, box.Corner(c)));
  return out;
}

}  // namespace corvane::col
