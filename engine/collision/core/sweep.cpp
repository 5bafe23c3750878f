// The swept-sphere tests against spheres, triangles, edges and boxes, and the
// choice of test by collision method. The tree walk is in sweep_tree.cpp.
//
// Comparisons are written so that a NaN (from a singular transform or a
// degenerate destination) fails them: a hit never takes a NaN time or normal.
#include "engine/collision/core/sweep.h"

namespace corvane::col {

namespace {

// The plane containing edge a-b and the face normal n; its positive side faces
// the interior of the face.
struct SidePlane {
  TColVector s;
  float offset;
  bool Inside(TColVector c) const { return Dot(s, c) + offset >= 0; }
};

SidePlane EdgePlane(TColVector a, TColVector b, TColVector n) {
  const TColVector q = a + n;
  const TColVector s = Normalise(Cross(b - q, a - q));
  return {s, -Dot(s, q)};
}

// Unit normal of (p1 - p0) x (p2 - p0); false for a face of zero area.
bool FaceNormal(TColVector p0, TColVector p1, TColVector p2, TColVector& n) {
  const TColVector c = Cross(p1 - p0, p2 - p0);
  const float len = Length(c);
  if (!(len > 0)) return false;
  n = {c.x / len, c.y / len, c.z / len};
  return true;
}

// Contact time of the sphere's surface with the face plane pushed out by r.
float PlaneTime(const TColLine& sweep, float r, TColVector n, TColVector p0, float nd) {
  const float d = -Dot(n, p0) - r;
  return -(Dot(n, sweep.o) + d) / nd;
}

}  // namespace

bool AcceptHit(TColHit& hit, const TColLine& sweep, float t, TColVector n) {
  if (!(t <= hit.time)) return false;        // a later contact never replaces an earlier one
  if (!(Dot(n, sweep.d) < 0)) return false;  // not moving against the normal
  const float behind = Dot(n, sweep.o) - Dot(n, sweep.o + sweep.d * t);
  if (!(behind >= -0.001f)) return false;  // start too far behind the contact plane
  hit.time = t;
  hit.n = n;
  return true;
}

bool SweepSphereSphere(TColHit& hit, const TColLine& sweep, float r, TColVector centre,
                       float dst_r) {
  const TColVector e = sweep.o - centre;
  const float a = Dot(sweep.d, sweep.d);
  if (a == 0) return false;
  const float b = 2 * Dot(sweep.d, e);
  const float rr = r + dst_r;
  const float c = Dot(e, e) - rr * rr;
  const float disc = b * b - 4 * a * c;
  if (!(disc >= 0)) return false;
  const float t = SmallerRoot(a, b, disc);
  if (!(t <= hit.time)) return false;
  return AcceptHit(hit, sweep, t, Normalise(e + sweep.d * t));
}

bool SweepSphereEdge(TColHit& hit, const TColLine& sweep, float r, TColVector a, TColVector b,
                     TColVector s, TColVector n) {
  const TColVector e = Normalise(b - a);
  const float len = Length(a - b);
  auto local = [&](TColVector p) {
    const TColVector q = p - a;
    return TColVector{Dot(s, q), Dot(e, q), Dot(n, q)};
  };
  const TColVector o = local(sweep.o);
  const TColVector d = local(sweep.o + sweep.d) - o;

  // Infinite cylinder of radius r around the edge (local y axis).
  const float a2 = d.x * d.x + d.z * d.z;
  if (a2 == 0) return false;  // moving along the edge
  const float b2 = 2 * (o.x * d.x + o.z * d.z);
  const float c2 = o.x * o.x + o.z * o.z - r * r;
  const float disc2 = b2 * b2 - 4 * a2 * c2;
  if (!(disc2 >= 0)) return false;
  float t = SmallerRoot(a2, b2, disc2);
  if (!(t <= hit.time)) return false;

  const float y = o.y + d.y * t;
  if (y > len) return false;  // beyond b: the next edge, which starts at b, covers it
  TColVector axis{0, y, 0};
  if (y < 0) {
    // Before a: the cap sphere around a.
    const float a3 = Dot(d, d);
    if (a3 == 0) return false;
    const float b3 = 2 * Dot(o, d);
    const float c3 = Dot(o, o) - r * r;
    const float disc3 = b3 * b3 - 4 * a3 * c3;
    if (!(disc3 >= 0)) return false;
    t = SmallerRoot(a3, b3, disc3);
    if (!(t <= hit.time)) return false;
    axis = {0, 0, 0};
  }
  const TColVector l = (o + d * t) - axis;
  return AcceptHit(hit, sweep, t, Normalise(s * l.x + e * l.y + n * l.z));
}

bool SweepSphereTriangle(TColHit& hit, const TColLine& sweep, float r, TColVector p0, TColVector p1,
                         TColVector p2) {
  TColVector n;
  if (!FaceNormal(p0, p1, p2, n)) return false;
  const float nd = Dot(n, sweep.d);
  if (!(nd < 0)) return false;  // back face, or moving along the plane
  const float t = PlaneTime(sweep, r, n, p0, nd);
  if (!(t <= hit.time)) return false;

  const SidePlane s0 = EdgePlane(p0, p1, n), s1 = EdgePlane(p1, p2, n), s2 = EdgePlane(p2, p0, n);
  const TColVector c = sweep.o + sweep.d * t;
  if (s0.Inside(c) && s1.Inside(c) && s2.Inside(c)) return AcceptHit(hit, sweep, t, n);
  if (r <= 0) return false;  // a ray that misses the face cannot touch an edge
  bool any = SweepSphereEdge(hit, sweep, r, p0, p1, s0.s, n);
  any |= SweepSphereEdge(hit, sweep, r, p1, p2, s1.s, n);
  any |= SweepSphereEdge(hit, sweep, r, p2, p0, s2.s, n);
  return any;
}

bool SweepSphereBox(TColHit& hit, const TColLine& sweep, float r, const TColBox& box) {
  // Corner codes of the six faces, each wound so its normal points out of the
  // box: min z, max x, max z, min x, max y, min y.
  static constexpr int kFaces[6][4] = {{2, 3, 1, 0}, {3, 7, 5, 1}, {7, 6, 4, 5},
                                       {6, 2, 0, 4}, {6, 7, 3, 2}, {0, 1, 5, 4}};
  bool any = false;
  for (const auto& face : kFaces) {
    const TColVector c[4] = {box.Corner(face[0]), box.Corner(face[1]), box.Corner(face[2]),
                             box.Corner(face[3])};
    TColVector n;
    if (!FaceNormal(c[0], c[1], c[2], n)) continue;  // a box flat on this axis
    const float nd = Dot(n, sweep.d);
    if (!(nd < 0)) continue;
    const float t = PlaneTime(sweep, r, n, c[0], nd);
    // The sphere reaches the box no earlier than any face plane it moves
    // against, so a plane beyond the hit's time ends the test. What earlier
    // faces accepted stays reported.
    if (!(t <= hit.time)) return any;
    const SidePlane s[4] = {EdgePlane(c[0], c[1], n), EdgePlane(c[1], c[2], n),
                            EdgePlane(c[2], c[3], n), EdgePlane(c[3], c[0], n)};
    const TColVector p = sweep.o + sweep.d * t;
    if (s[0].Inside(p) && s[1].Inside(p) && s[2].Inside(p) && s[3].Inside(p)) {
      any |= AcceptHit(hit, sweep, t, n);
    } else if (r > 0) {
      for (int e = 0; e < 4; ++e)
        any |= SweepSphereEdge(hit, sweep, r, c[e], c[(e + 1) & 3], s[e].s, n);
    }
  }
  return any;
}

bool SweepByMethod(const TColLine& sweep, float r, const TColTransform& transform,
                   const TTriTree* tree, int method, TColHit& hit, float dst_radius,
                   const TColBox& dst_box) {
  switch (method) {
    case kColSphere:
      if (!SweepSphereSphere(hit, sweep, r, transform.v, dst_radius)) return false;
      hit.surface = hit.triangle = 0;
      return true;
    case kColTriangles:
      return tree && SweepSphereTree(*tree, sweep, r, transform, hit);
    case kColBox: {
      // The box turns and moves with its entity but ignores its scale.
      const TColTransform inv = RigidInverse(transform);
      const TColVector o = TransformPoint(inv, sweep.o);
      const TColLine local{o, TransformPoint(inv, sweep.o + sweep.d) - o};
      if (!SweepSphereBox(hit, local, r, dst_box)) return false;
      const TColVector n = hit.n;
      const TColVector i = Normalise(transform.m.i), j = Normalise(transform.m.j),
                       k = Normalise(transform.m.k);
      hit.n = i * n.x + j * n.y + k * n.z;
      hit.surface = hit.triangle = 0;
      return true;
    }
    default:
      return false;
  }
}

}  // namespace corvane::col
