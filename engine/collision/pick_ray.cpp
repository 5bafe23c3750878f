// The ray walk of a triangle tree used by picks: over the tree's ray layout
// (four boxes per node, tested side by side), nearest child first, a cheap
// edge-side test per triangle in the mesh's space, and the core's exact test
// for the few triangles the ray passes through. See pick_ray.h for why the
// result equals the core's SweepSphereTree.
#include "engine/collision/pick_ray.h"

#include <cmath>
#include <cstring>
#include <limits>

#include "engine/collision/core/ray_tree.h"

namespace corvane {

namespace {

using col::TColBox;
using col::TColHit;
using col::TColLine;
using col::TColMatrix;
using col::TColTransform;
using col::TColVector;
using col::TRayNode;
using col::TRayTree;
using col::TRayTri;
using col::TTriTree;

constexpr float kInf = std::numeric_limits<float>::infinity();

// Four floats or four lane masks (0 or -1), one per child of a TRayNode.
using F4 = float __attribute__((vector_size(16)));
using I4 = int __attribute__((vector_size(16)));

F4 Load(const float* p) {
  F4 v;
  std::memcpy(&v, p, sizeof v);
  return v;
}
F4 Splat(float f) {
  return F4{f, f, f, f};
}

// Bit c set when lane c of m is set.
int LaneBits(I4 m) {
#if defined(__SSE__)
  return __builtin_ia32_movmskps(reinterpret_cast<F4>(m));
#else
  return (m[0] & 1) | (m[1] & 2) | (m[2] & 4) | (m[3] & 8);
#endif
}

float L1(TColVector v) {
  return std::fabs(v.x) + std::fabs(v.y) + std::fabs(v.z);
}

// The sum of the absolute values of a matrix's entries.
float Size(const TColMatrix& m) {
  return L1(m.i) + L1(m.j) + L1(m.k);
}

// The pick line in the mesh's space. `grow` (mesh units) widens every box and
// triangle it is tested against, so rounding in the mapping between the
// spaces never hides one the exact contact lies in. A box that does not
// overlap `query` (the core's culling box: the ray's box in mesh space) holds
// no triangle the core would test, so it is never entered either.
struct MeshLine {
  TColVector o, d;
  TColBox query;
  float grow = 0;
  float front = 1;  // sign of the placement's determinant: mirrors turn faces
  float inv[3] = {0, 0, 0};
  // Per axis: whether the line meets a box's minimum first, and the line's
  // start moved back by `grow` from the side met first and from the other
  // one, so each slab is one subtraction and one product.
  bool forward[3] = {true, true, true};
  float o_near[3] = {0, 0, 0}, o_far[3] = {0, 0, 0};
  bool axis_parallel = false;  // a component of d is 0: slabs by the general rule
  // The same per axis for four boxes at once: the rows of TRayNode::box met
  // first and last, and the values above (and `query`) in every lane.
  int near_row[3] = {0, 1, 2}, far_row[3] = {3, 4, 5};
  F4 o_near4[3], o_far4[3], inv4[3], query_lo4[3], query_hi4[3];

  void Prepare() {
    const float ds[3] = {d.x, d.y, d.z}, os[3] = {o.x, o.y, o.z};
    const float qlo[3] = {query.min.x, query.min.y, query.min.z};
    const float qhi[3] = {query.max.x, query.max.y, query.max.z};
    axis_parallel = ds[0] == 0 || ds[1] == 0 || ds[2] == 0;
    for (int a = 0; a < 3; ++a) {
      forward[a] = !(ds[a] < 0);
      inv[a] = axis_parallel ? 0.0f : 1.0f / ds[a];
      o_near[a] = forward[a] ? os[a] + grow : os[a] - grow;
      o_far[a] = forward[a] ? os[a] - grow : os[a] + grow;
      near_row[a] = forward[a] ? a : a + 3;
      far_row[a] = forward[a] ? a + 3 : a;
      o_near4[a] = Splat(o_near[a]);
      o_far4[a] = Splat(o_far[a]);
      inv4[a] = Splat(inv[a]);
      query_lo4[a] = Splat(qlo[a]);
      query_hi4[a] = Splat(qhi[a]);
    }
  }

  // Earliest t at which the line is inside the grown box; +inf when never or
  // when the box is outside `query`.
  float Entry(const TColBox& b) const {
    if (!col::BoxesOverlap(b, query)) return kInf;
    return axis_parallel ? EntryByDivision(b) : EntryBySlabs(b);
  }

  // (Multiplying by 1/d instead of dividing by d, and growing the start
  // instead of the box, move a slab by an ulp or so; `grow` is far larger.)
  float EntryBySlabs(const TColBox& b) const {
    const float lo[3] = {b.min.x, b.min.y, b.min.z}, hi[3] = {b.max.x, b.max.y, b.max.z};
    float t_in = -kInf, t_out = kInf;
    for (int a = 0; a < 3; ++a) {
      const float t0 = ((forward[a] ? lo[a] : hi[a]) - o_near[a]) * inv[a];
      const float t1 = ((forward[a] ? hi[a] : lo[a]) - o_far[a]) * inv[a];
      t_in = t0 > t_in ? t0 : t_in;
      t_out = t1 < t_out ? t1 : t_out;
    }
    return t_in <= t_out ? t_in : kInf;
  }

  float EntryByDivision(const TColBox& b) const {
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

  // Entry() of a node's four children at once, as EntryBySlabs does it, and
  // (bit c for child c) which of them the line enters by `time`.
  F4 Entry4(const TRayNode& n, float time, int& entered) const {
    if (axis_parallel) {
      F4 t;
      entered = 0;
      for (int c = 0; c < 4; ++c) {
        TColBox b;
        b.min = {n.box[0][c], n.box[1][c], n.box[2][c]};
        b.max = {n.box[3][c], n.box[4][c], n.box[5][c]};
        t[c] = Entry(b);
        if (t[c] <= time) entered |= 1 << c;
      }
      return t;
    }
    F4 t_in = Splat(-kInf), t_out = Splat(kInf);
    I4 apart = {0, 0, 0, 0};
#pragma GCC unroll 3
    for (int a = 0; a < 3; ++a) {
      const F4 near = Load(n.box[near_row[a]]), far = Load(n.box[far_row[a]]);
      const F4 t0 = (near - o_near4[a]) * inv4[a];
      const F4 t1 = (far - o_far4[a]) * inv4[a];
      t_in = t0 > t_in ? t0 : t_in;
      t_out = t1 < t_out ? t1 : t_out;
      // col::AxisApart, lane by lane.
      const F4 lo = Load(n.box[a]), hi = Load(n.box[a + 3]);
      const F4 top = hi < query_hi4[a] ? hi : query_hi4[a];
      const F4 bottom = lo > query_lo4[a] ? lo : query_lo4[a];
      apart |= top < bottom;
    }
    entered = LaneBits((t_in <= t_out) & (t_in <= Splat(time)) & ~apart);
    return t_in;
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

// Asks for the memory of a part about to be walked, so the loads of the
// nearest child overlap those of its siblings. (Inlined by force: GCC takes a
// separate function of nothing but prefetches for one without effect and
// drops its calls.)
[[gnu::always_inline]] inline void Prefetch(const TRayTree& layout, int code) {
  if (code >= 0) {
    const char* p = reinterpret_cast<const char*>(&layout.nodes[static_cast<size_t>(code)]);
    __builtin_prefetch(p);
    __builtin_prefetch(p + 64);
    return;
  }
  const int count = col::RayLeafCount(code);
  if (count == 0) return;
  const char* first =
      reinterpret_cast<const char*>(&layout.tris[static_cast<size_t>(col::RayLeafFirst(code))]);
  const char* last = first + static_cast<size_t>(count) * sizeof(TRayTri) - 1;
  for (const char* p = first; p < last; p += 64) __builtin_prefetch(p);
  __builtin_prefetch(last);
}

// A part of the layout still to walk and the time the line enters its box.
struct Pending {
  int code;
  float entry;
};

// One walk of a ray layout: nearest entered child first, the others on a
// stack; each leaf's triangles through the cheap test, then the core's.
struct RayWalk {
  RayWalk(const MeshLine& l, const TRayTree& t, const TColLine& r, const TColTransform& place,
          TColHit& h)
      : line(l), layout(t), ray(r), transform(place), hit(h) {}

  const MeshLine& line;
  const TRayTree& layout;
  const TColLine& ray;             // collision space
  const TColTransform& transform;  // mesh space to collision space
  TColHit& hit;
  const TRayTri* kept = nullptr;  // the triangle this walk put in the hit
  // Each node level leaves at most three siblings pending.
  Pending stack[3 * TRayTree::kMaxDepth + 4];
  int top = 0;

  void Run() {
    Pending part{layout.root, line.Entry(layout.box)};
    for (;;) {
      if (part.entry <= hit.time) {
        if (part.code < 0) {
          Leaf(part.code);
        } else if (Node(part)) {
          continue;
        }
      }
      if (top == 0) return;
      part = stack[--top];
    }
  }

  // The children of node `part` the line enters before the hit's time: true
  // with `part` now the nearest of them (the others pushed, farthest first),
  // false when there are none.
  bool Node(Pending& part) {
    const TRayNode& node = layout.nodes[static_cast<size_t>(part.code)];
    int entered = 0;
    const F4 t = line.Entry4(node, hit.time, entered);
    if (entered == 0) return false;
    if ((entered & (entered - 1)) == 0) {
      const int c = __builtin_ctz(static_cast<unsigned>(entered));
      part = {node.child[c], t[c]};
      return true;
    }
    Pending next[4];
    int count = 0;
    for (int bits = entered; bits != 0; bits &= bits - 1) {
      const int c = __builtin_ctz(static_cast<unsigned>(bits));
      int k = count++;
      for (; k > 0 && next[k - 1].entry < t[c]; --k) next[k] = next[k - 1];
      next[k] = {node.child[c], t[c]};
    }
    for (int k = 0; k < count - 1; ++k) {
      stack[top++] = next[k];
      Prefetch(layout, next[k].code);
    }
    part = next[count - 1];
    return true;
  }

  void Leaf(int code) {
    const int first = col::RayLeafFirst(code), end = first + col::RayLeafCount(code);
    for (int i = first; i < end; ++i) {
      const TRayTri& tri = layout.tris[static_cast<size_t>(i)];
      const TColVector c[3] = {tri.p0, tri.p1, tri.p2};
      if (!line.MayCross(c)) continue;
      TColBox tb;
      tb.Add(c[0]);
      tb.Add(c[1]);
      tb.Add(c[2]);
      if (!col::BoxesOverlap(tb, line.query)) continue;
      TColHit trial = hit;
      if (!col::SweepSphereTriangle(trial, ray, 0, col::TransformPoint(transform, c[0]),
                                    col::TransformPoint(transform, c[1]),
                                    col::TransformPoint(transform, c[2]))) {
        continue;
      }
      // Equal times: the core's walk would have met the later triangle last.
      if (kept && trial.time == hit.time && kept->order > tri.order) continue;
      hit.time = trial.time;
      hit.n = trial.n;
      kept = &tri;
    }
  }
};

// What a walk needs of a placement besides the ray. The last one is kept:
// picks meet the same entities in the same places ray after ray.
struct Placement {
  TColTransform transform;
  bool invertible = false;
  TColTransform inv;
  // 1e-5 times how much the placement can magnify rounding (3 for a plain
  // turn and move), the part of MeshLine::grow that does not depend on the ray.
  float tolerance = 0;
  float front = 1;  // MeshLine::front
};

const Placement& PlacementOf(const TColTransform& transform) {
  thread_local Placement last;
  thread_local bool known = false;
  if (known && std::memcmp(&last.transform, &transform, sizeof transform) == 0) return last;
  known = true;
  last.transform = transform;
  last.invertible = col::InverseTransform(transform, last.inv);
  if (!last.invertible) return last;
  last.tolerance = 1e-5f * Size(transform.m) * Size(last.inv.m) / 3;
  const TColMatrix& m = transform.m;
  last.front = col::Dot(m.i, col::Cross(m.j, m.k)) < 0 ? -1.0f : 1.0f;
  return last;
}

}  // namespace

bool PickRayTree(const TTriTree& tree, const TColLine& ray, const TColTransform& transform,
                 TColHit& hit) {
  if (tree.nodes.empty()) return false;
  const Placement& placement = PlacementOf(transform);
  if (!placement.invertible) return SweepSphereTree(tree, ray, 0, transform, hit);
  const TColTransform& inv = placement.inv;

  MeshLine line;
  line.query = col::TransformBox(col::SweepBox(ray, 0), inv);
  line.o = col::TransformPoint(inv, ray.o);
  line.d = inv.m * ray.d;
  const TColBox& root = tree.nodes[0].box;
  const float extent = std::fmax(L1(root.min), L1(root.max));
  // A part in 1e5 of the scene's size (magnified by the placement): far above
  // the rounding of the mapping and of the exact test.
  line.grow = placement.tolerance * (1 + extent + L1(line.o));
  line.front = placement.front;
  line.Prepare();
  if (!std::isfinite(line.grow) || !std::isfinite(L1(line.d))) {
    return SweepSphereTree(tree, ray, 0, transform, hit);
  }

  RayWalk walk(line, col::RayTreeOf(tree), ray, transform, hit);
  walk.Run();
  const TRayTri* kept = walk.kept;
  if (!kept) return false;
  hit.surface = kept->surface;
  hit.triangle = kept->index;
  return true;
}

}  // namespace corvane
