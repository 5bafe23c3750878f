// The sweep of a sphere against a triangle tree: node boxes and then each
// triangle's own box are culled against the sweep's box (brought into the
// mesh's space), and only the triangles that pass are mapped into collision
// space and tested.
//
// On top of that box culling the walk skips a node when the sweep's line
// cannot come within reach of the node's box before the hit's current time.
// The reach is the radius as seen in mesh space plus a small margin for
// rounding, so a skipped node never holds a triangle the tests would accept:
// results are those of the plain walk, which matters for long pick rays.
#include <cmath>
#include <limits>
#include <utility>

#include "engine/collision/core/sweep.h"

namespace corvane::col {

namespace {

// The line o + d*t in mesh space and how far (per axis) a node box must be
// grown so that every point within the sphere's reach is inside it.
struct LineReach {
  float o[3] = {0, 0, 0}, inv_d[3] = {0, 0, 0}, grow[3] = {0, 0, 0};
  bool moving[3] = {false, false, false};  // false: the line keeps this coordinate
  bool enabled = false;

  void SetLine(TColVector origin, TColVector dir) {
    const float os[3] = {origin.x, origin.y, origin.z}, ds[3] = {dir.x, dir.y, dir.z};
    for (int a = 0; a < 3; ++a) {
      o[a] = os[a];
      moving[a] = ds[a] != 0;
      inv_d[a] = moving[a] ? 1 / ds[a] : 0;
    }
  }

  // True when the line enters the grown box no later than `time`.
  bool Reaches(const TColBox& b, float time) const {
    const float lo[3] = {b.min.x, b.min.y, b.min.z}, hi[3] = {b.max.x, b.max.y, b.max.z};
    float t_in = -std::numeric_limits<float>::infinity();
    float t_out = std::numeric_limits<float>::infinity();
    for (int a = 0; a < 3; ++a) {
      const float l = lo[a] - grow[a], h = hi[a] + grow[a];
      if (!moving[a]) {
        if (o[a] < l || o[a] > h) return false;
        continue;
      }
      float t0 = (l - o[a]) * inv_d[a], t1 = (h - o[a]) * inv_d[a];
      if (t0 > t1) std::swap(t0, t1);
      if (t0 > t_in) t_in = t0;
      if (t1 < t_out) t_out = t1;
    }
    return t_in <= t_out && t_in <= time;
  }
};

LineReach MakeReach(const TTriTree& tree, const TColLine& sweep, float r,
                    const TColTransform& inv) {
  LineReach reach;
  const TColVector o = TransformPoint(inv, sweep.o), d = inv.m * sweep.d;
  reach.SetLine(o, d);
  // A sphere of radius r in collision space spans r * |row a of inv.m| along
  // mesh axis a. The margin covers rounding (relative to the coordinates).
  const TColMatrix& m = inv.m;
  const TColBox& root = tree.nodes[0].box;
  float extent = 0;
  for (int c = 0; c < 8; ++c) {
    const TColVector p = root.Corner(c);
    extent =
        std::fmax(extent, std::fmax(std::fabs(p.x), std::fmax(std::fabs(p.y), std::fabs(p.z))));
  }
  const float ra = std::fabs(r);
  const TColVector g{ra * Length({m.i.x, m.j.x, m.k.x}), ra * Length({m.i.y, m.j.y, m.k.y}),
                     ra * Length({m.i.z, m.j.z, m.k.z})};
  const float gmax = std::fmax(g.x, std::fmax(g.y, g.z));
  const float margin = 1e-4f * (1 + extent + gmax + Length(o));
  reach.grow[0] = g.x + margin;
  reach.grow[1] = g.y + margin;
  reach.grow[2] = g.z + margin;
  reach.enabled = std::isfinite(margin) && std::isfinite(Dot(d, d));
  return reach;
}

}  // namespace

bool SweepSphereTree(const TTriTree& tree, const TColLine& sweep, float r,
                     const TColTransform& transform, TColHit& hit) {
  if (tree.nodes.empty()) return false;
  TColTransform inv;
  TColBox query;  // the sweep's box in mesh space
  LineReach reach;
  if (InverseTransform(transform, inv)) {
    query = TransformBox(SweepBox(sweep, r), inv);
    reach = MakeReach(tree, sweep, r, inv);
  } else {
    // A transform flattened to zero on some axis has no inverse; its
    // triangles may still be sound (a floor scaled to zero height), so every
    // triangle is a candidate.
    query.min = {-TColBox::kInf, -TColBox::kInf, -TColBox::kInf};
    query.max = {TColBox::kInf, TColBox::kInf, TColBox::kInf};
  }

  bool any = false;
  int stack[64];
  int top = 0;
  stack[top++] = 0;
  while (top > 0) {
    const TTriNode& node = tree.nodes[static_cast<size_t>(stack[--top])];
    if (!BoxesOverlap(node.box, query)) continue;
    if (reach.enabled && !reach.Reaches(node.box, hit.time)) continue;
    if (node.left >= 0) {
      // Left before right: push right first. Depth is log2(triangles / 8) < 64.
      stack[top++] = node.right;
      stack[top++] = node.left;
      continue;
    }
    for (int i = node.first; i < node.first + node.count; ++i) {
      const TColVector* c = &tree.leaf_corners[static_cast<size_t>(i) * 3];
      TColBox tb;
      tb.Add(c[0]);
      tb.Add(c[1]);
      tb.Add(c[2]);
      if (!BoxesOverlap(tb, query)) continue;
      if (reach.enabled && !reach.Reaches(tb, hit.time)) continue;
      if (SweepSphereTriangle(hit, sweep, r, TransformPoint(transform, c[0]),
                              TransformPoint(transform, c[1]), TransformPoint(transform, c[2]))) {
        const TTriRecord& rec = tree.tris[static_cast<size_t>(tree.leaf_tris[i])];
        hit.surface = rec.surface;
        hit.triangle = rec.index;
        any = true;
      }
    }
  }
  return any;
}

}  // namespace corvane::col
