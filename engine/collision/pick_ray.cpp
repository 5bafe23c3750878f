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
using col::TColMatrix;
using col::TColTransform;
using col::TColVector;
using col::TTriNode;
using col::TTriTree;

constexpr float kInf = std::numeric_limits<float>::infinity();

float L1(TColVector v) {
  return std::fabs(v.x) + std::fabs(v.y) + std::fabs(v.z);
}

// The sum of the absolute values of a matrix's entries.
float Size(const TColMatrix& m) {
  return L1(m.i) + L1(m.j) + L1(m.k);
}

// The pick line in the mesh's space. `grow` (mesh units) widens every box and
// triangle it is tested against, so rounding in the mapping between the
// spaces never hides one the exact contact lies in.
struct MeshLine {
  TColVector o, d;
  float grow = 0;
  float front = 1;  // sign of the placement's determinant: mirrors turn faces
  float inv[3] = {0, 0, 0};
  // Per axis: which side of a box the line meets first (0 min, 3 max, an
  // index into Sides) and the line's start moved back by `grow` from that
  // side and from the other one, so each slab is one subtraction and one
  // product.
  int near_side[3] = {0, 1, 2}, far_side[3] = {3, 4, 5};
  float o_near[3] = {0, 0, 0}, o_far[3] = {0, 0, 0};
  bool axis_parallel = false;  // a component of d is 0: slabs by the general rule

  void Prepare() {
    const float ds[3] = {d.x, d.y, d.z}, os[3] = {o.x, o.y, o.z};
    axis_parallel = ds[0] == 0 || ds[1] == 0 || ds[2] == 0;
    for (int a = 0; a < 3; ++a) {
      const bool back = ds[a] < 0;
      inv[a] = axis_parallel ? 0.0f : 1.0f / ds[a];
      near_side[a] = back ? a + 3 : a;
      far_side[a] = back ? a : a + 3;
      o_near[a] = back ? os[a] - grow : os[a] + grow;
      o_far[a] = back ? os[a] + grow : os[a] - grow;
    }
  }

  // Earliest t at which the line is inside the grown box; +inf when never,
  // or when the box lies wholly behind the line's start and outside the
  // core's culling box `query` (the only way the core would reach it).
  float Entry(const TColBox& b, const TColBox& query) const {
    float t_out = kInf;
    const float t_in = EntryExit(b, t_out);
    if (t_out < 0 && !col::BoxesOverlap(b, query)) return kInf;
    return t_in;
  }

  // (Multiplying by 1/d instead of dividing by d, and growing the start
  // instead of the box, move a slab by an ulp or so; `grow` is far larger.)
  float EntryExit(const TColBox& b, float& t_out) const {
    if (axis_parallel) return EntryByDivision(b, t_out);
    const float sides[6] = {b.min.x, b.min.y, b.min.z, b.max.x, b.max.y, b.max.z};
    float t_in = -kInf;
    t_out = kInf;
    for (int a = 0; a < 3; ++a) {
      const float t0 = (sides[near_side[a]] - o_near[a]) * inv[a];
      const float t1 = (sides[far_side[a]] - o_far[a]) * inv[a];
      t_in = t0 > t_in ? t0 : t_in;
      t_out = t1 < t_out ? t1 : t_out;
    }
    return t_in <= t_out ? t_in : kInf;
  }

  float EntryByDivision(const TColBox& b, float& t_out) const {
    float t_in = -kInf;
    t_out = kInf;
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

  // False when the exact test surely refuses triangle (p0, p1, p2): the line
  // meets its back face (beyond a thousandth of the largest product), or
  // passes clearly outside it: the three edge-side products (each the signed
  // volume spanned by the line's direction, the edge and the line's offset
  // from it) do not agree in sign beyond a tolerance covering `grow` and the
  // rounding of the products.
  bool MayCross(const TColVector* p) const {
    const TColVector e1 = p[1] - p[0], e2 = p[2] - p[0], t = o - p[0];
    const TColVector pv = col::Cross(d, e2), qv = col::Cross(t, e1);
    const float det = col::Dot(e1, pv);
    const float ld = L1(d), l1 = L1(e1), l2 = L1(e2);
    if (front * det < -1e-3f * ld * l1 * l2) return false;
    const float u = col::Dot(t, pv), v = col::Dot(d, qv);
    const float w = det - u - v;
    const float edges = l1 + l2;
    const float tol = (grow + 1e-5f * (L1(t) + edges)) * ld * edges;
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
  // 1e-5 of the scene's size, times how much the placement can magnify
  // rounding (3 for a plain turn and move): far above the rounding of the
  // mapping and of the exact test.
  line.grow = 1e-5f * Size(transform.m) * Size(inv.m) / 3 * (1 + extent + L1(line.o));
  const TColMatrix& m = transform.m;
  line.front = col::Dot(m.i, col::Cross(m.j, m.k)) < 0 ? -1.0f : 1.0f;
  line.Prepare();
  if (!std::isfinite(line.grow) || !std::isfinite(L1(line.d))) {
    return SweepSphereTree(tree, ray, 0, transform, hit);
  }

  struct Pending {
    int node;
    float entry;
  };
  Pending stack[128];
  int top = 0;
  stack[top++] = {0, line.Entry(root, query)};
  bool any = false;
  int kept = -1;  // leaf-order index of the triangle this walk put in the hit
  while (top > 0) {
    const Pending p = stack[--top];
    if (!(p.entry <= hit.time)) continue;
    const TTriNode& node = tree.nodes[static_cast<size_t>(p.node)];
    if (node.left >= 0) {
      const TTriNode& l = tree.nodes[static_cast<size_t>(node.left)];
      const TTriNode& r = tree.nodes[static_cast<size_t>(node.right)];
      Pending near{node.left, line.Entry(l.box, query)};
      Pending far{node.right, line.Entry(r.box, query)};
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
      hit.time = trial.time;
      hit.n = trial.n;
      kept = i;
      any = true;
    }
  }
  if (any) {
    const col::TTriRecord& rec =
        tree.tris[static_cast<size_t>(tree.leaf_tris[static_cast<size_t>(kept)])];
    hit.surface = rec.surface;
    hit.triangle = rec.index;
  }
  return any;
}

}  // namespace corvane
