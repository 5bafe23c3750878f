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
  TColVector o, d, grow;
  bool enabled = false;

  // Earliest t at which the line enters the grown box; +inf when it never does.
  float Entry(const TColBox& b) const {
    float t_in = -std::numeric_limits<float>::infinity();
    float t_out = std::numeric_limits<float>::infinity();
    const float os[3] = {o.x, o.y, o.z}, ds[3] = {d.x, d.y, d.z}, gs[3] = {grow.x, grow.y, grow.z};
    const float lo[3] = {b.min.x, b.min.y, b.min.z}, hi[3] = {b.max.x, b.max.y, b.max.z};
    for (int a = 0; a < 3; ++a) {
      const float l = lo[a] - gs[a], h = hi[a] + gs[a];
      if (ds[a] == 0) {
        if (os[a] < l || os[a] > h) return std::numeric_limits<float>::infinity();
        continue;
      }
      float t0 = (l - os[a]) / ds[a], t1 = (h - os[a]) / ds[a];
      if (t0 > t1) std::swap(t0, t1);
      if (t0 > t_in) t_in = t0;
      if (t1 < t_out) t_out = t1;
    }
    return t_in <= t_out ? t_in : std::numeric_limits<float>::infinity();
  }
};

LineReach MakeReach(const TTriTree& tree, const TColLine& sweep, float r,
                    const TColTransform& inv) {
  LineReach reach;
  reach.o = TransformPoint(inv, sweep.o);
  reach.d = inv.m * sweep.d;
  // A sphere of radius r in collision space spans r * |row a of inv.m| along
  // mesh axis a.
  const TColMatrix& m = inv.m;
  const TColBox& root = tree.nodes[0].box;
  const float extent =
      std::fmax(std::fmax(std::fabs(root.min.x), std::fabs(root.max.x)),
                std::fmax(std::fmax(std::fabs(root.min.y), std::fabs(root.max.y)),
                          std::fmax(std::fabs(root.min.z), std::fabs(root.max.z))));
  const float ra = std::fabs(r);
  reach.grow = {ra * Length({m.i.x, m.j.x, m.k.x}), ra * Length({m.i.y, m.j.y, m.k.y}),
                ra * Length({m.i.z, m.j.z, m.k.z})};
  const float g = std::fmax(reach.grow.x, std::fmax(reach.grow.y, reach.grow.z));
  const float margin = 1e-4f * (1 + extent + g + Length(reach.o));
  reach.grow = reach.grow + TColVector{margin, margin, margin};
  reach.enabled = std::isfinite(margin) && std::isfinite(Dot(reach.d, reach.d));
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
    if (reach.enabled && reach.Entry(node.box) > hit.time) continue;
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
