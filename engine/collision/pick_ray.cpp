// The ray walk of a triangle tree used by picks: nearest node first, a cheap
// edge-side test per triangle in the mesh's space, and the core's exact test
// for the few triangles the ray passes through. See pick_ray.h for why the
// result equals the core's SweepSphereTree.
#include "engine/collision/pick_ray.h"

#include <cmath>
#include <limits>

namespace corvane {

namespace {

using col::TColBox;
using col::TColHit;
using col::TColLine;
using col::TColTransform;
using col::TColVector;
using col::TTriNode;
using col::TTriTree;

constexpr float kInf = std::numeric_limits<float>::infinity();

float L1(TColVector v) {
  return std::fabs(v.x) + std::fabs(v.y) + std::fabs(v.z);
}

// The pick line in the mesh's space. `grow` (mesh units) widens every box it
// is tested against, so rounding in the inverse transform never hides a box
// the exact contact lies in.
struct MeshLine {
  TColVector o, d;
  float grow = 0;

  // Earliest t at which the line is inside the grown box; +inf when never.
  float Entry(const TColBox& b) const {
    float t_in = -kInf, t_out = kInf;
    const float os[3] = {o.x, o.y, o.z}, ds[3] = {d.x, d.y, d.z};
    const float lo[3] = {b.min.x, b.min.y, b.min.z}, hi[3] = {b.max.x, b.max.y, b.max.z};
    for (int a = 0; a < 3; ++a) {
      const float l = lo[a] - grow, h = hi[a] + grow;
      if (ds[a] == 0) {
        if (os[a] < l || os[a] > h) return kInf;
        continue;
      }
      float t0 = (l - os[a]) / ds[a], t1 = (h - os[a]) / ds[a];
      if (t0 > t1) std::swap(t0, t1);
      t_in = t0 > t_in ? t0 : t_in;
      t_out = t1 < t_out ? t1 : t_out;
    }
    return t_in <= t_out ? t_in : kInf;
  }

  // False when the line clearly passes outside triangle (p0, p1, p2): the
  // three edge-side products (each the signed volume spanned by the line's
  // direction, the edge and the line's offset from it) do not agree in sign
  // beyond a tolerance that covers `grow` and the rounding of the products.
  bool MayCross(const TColVector* p) const {
    const TColVector e1 = p[1] - p[0], e2 = p[2] - p[0], t = o - p[0];
    const TColVector pv = col::Cross(d, e2), qv = col::Cross(t, e1);
    const float det = col::Dot(e1, pv);
    const float u = col::Dot(t, pv), v = col::Dot(d, qv);
    const float w = det - u - v;
    const float edges = L1(e1) + L1(e2);
    const float tol = (grow + 1e-5f * (L1(t) + edges)) * L1(d) * edges;
    return (u >= -tol && v >= -tol && w >= -tol) || (u <= tol && v <= tol && w <= tol);
  }
};

}  // namespace

bool PickRayTree(const TTriTree& tree, const TColLine& ray, const TColTransform& transform,
                 TColHit& hit) {
  if (tree.nodes.empty()) return false;
  TColTransform inv;
  if (!col::InverseTransform(transform, inv)) return SweepSphereTree(tree, ray, 0, transform, hit);
  // The core's culling box: the ray's box brought into the mesh's space.
  const TColBox query = col::TransformBox(col::SweepBox(ray, 0), inv);

  MeshLine line;
  line.o = col::TransformPoint(inv, ray.o);
  line.d = inv.m * ray.d;
  const TColBox& root = tree.nodes[0].box;
  const float extent = std::fmax(L1(root.min), L1(root.max));
  line.grow = 1e-4f * (1 + extent + L1(line.o));
  if (!std::isfinite(line.grow) || !std::isfinite(L1(line.d))) {
    return SweepSphereTree(tree, ray, 0, transform, hit);
  }

  struct Pending {
    int node;
    float entry;
  };
  Pending stack[128];
  int top = 0;
  stack[top++] = {0, line.Entry(root)};
  bool any = false;
  int kept = -1;  // leaf-order index of the triangle this walk put in the hit
  while (top > 0) {
    const Pending p = stack[--top];
    if (!(p.entry <= hit.time)) continue;
    const TTriNode& node = tree.nodes[static_cast<size_t>(p.node)];
    if (node.left >= 0) {
      const TTriNode& l = tree.nodes[static_cast<size_t>(node.left)];
      const TTriNode& r = tree.nodes[static_cast<size_t>(node.right)];
      Pending near{node.left, col::BoxesOverlap(l.box, query) ? line.Entry(l.box) : kInf};
      Pending far{node.right, col::BoxesOverlap(r.box, query) ? line.Entry(r.box) : kInf};
      if (far.entry < near.entry) std::swap(near, far);
      // Depth is below log2(triangles / 8) + 1, far under the stack's size.
      if (far.entry <= hit.time) stack[top++] = far;
      if (near.entry <= hit.time) stack[top++] = near;
      continue;
    }
    for (int i = node.first; i < node.first + node.count; ++i) {
      const TColVector* c = &tree.leaf_corners[static_cast<size_t>(i) * 3];
      if (!line.MayCross(c)) continue;
      TColBox tb;
      tb.Add(c[0]);
      tb.Add(c[1]);
      tb.Add(c[2]);
      if (!col::BoxesOverlap(tb, query)) continue;
      TColHit trial = hit;
      if (!col::SweepSphereTriangle(trial, ray, 0, col::TransformPoint(transform, c[0]),
                                    col::TransformPoint(transform, c[1]),
                                    col::TransformPoint(transform, c[2]))) {
        continue;
      }
      // Equal times: the core's walk would have met the later triangle last.
      if (trial.time == hit.time && kept > i) continue;
      const col::TTriRecord& rec =
          tree.tris[static_cast<size_t>(tree.leaf_tris[static_cast<size_t>(i)])];
      hit.time = trial.time;
      hit.n = trial.n;
      hit.surface = rec.surface;
      hit.triangle = rec.index;
      kept = i;
      any = true;
    }
  }
  return any;
}

}  // namespace corvane
