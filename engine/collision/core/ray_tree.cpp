// Building a triangle tree's ray layout: binned surface-area splits, two
// binary splits per four-child node, leaves of up to four triangles, and the
// debug check of a built layout.
#include "engine/collision/core/ray_tree.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstring>
#include <limits>
#include <utility>

#include "engine/collision/core/tri_tree.h"

namespace corvane::col {

namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr int kLeafMax = 4;  // triangles per leaf
constexpr int kBins = 16;    // split candidates per axis: kBins - 1
// Binary splits below this depth take the surface-area choice; deeper ones
// halve the count, so no node lies deeper than kMaxDepth (two binary splits
// per node level, and 31 halvings take any int count to one).
constexpr int kFreeSplitDepth = 2 * TRayTree::kMaxDepth - 34;

// Four floats (x, y, z and an unused lane), handled side by side.
using F4 = float __attribute__((vector_size(16)));
using I4 = int __attribute__((vector_size(16)));

// A box as per-axis bounds; growing it by a NaN leaves it as it was (as
// TColBox::Add does).
struct Bounds {
  F4 lo = {kInf, kInf, kInf, kInf}, hi = {-kInf, -kInf, -kInf, -kInf};

  static Bounds Point(F4 p) { return {p, p}; }
  void Grow(const Bounds& b) {
    lo = b.lo < lo ? b.lo : lo;
    hi = b.hi > hi ? b.hi : hi;
  }
  // Half the surface area; 0 when empty or not finite.
  float Area() const {
    const float x = hi[0] - lo[0], y = hi[1] - lo[1], z = hi[2] - lo[2];
    const float area = x * y + y * z + z * x;
    return (x >= 0 && y >= 0 && z >= 0 && std::isfinite(area)) ? area : 0;
  }
};

struct Item {
  Bounds box;
  F4 centre;  // lane 3 unused
  int order;
};

// The bounds of items split by a binned candidate, per axis and bin.
struct Bins {
  Bounds box[3][kBins];
  int count[3][kBins] = {};
};

// Items [begin, end) with the bounds of their boxes and of their centres.
struct Part {
  int begin = 0, end = 0;
  Bounds box, centres;

  int Count() const { return end - begin; }
};

struct Builder {
  const TTriTree& src;
  std::vector<Item> items;
  TRayTree& out;

  void Measure(Part& p) const {
    p.box = Bounds();
    p.centres = Bounds();
    for (int i = p.begin; i < p.end; ++i) {
      const Item& it = items[static_cast<size_t>(i)];
      p.box.Grow(it.box);
      p.centres.Grow(Bounds::Point(it.centre));
    }
  }

  // A bin for centre coordinate c; NaN and out-of-range values land in the
  // end bins rather than outside the array.
  static int BinOf(float c, float lo, float scale) {
    const float f = (c - lo) * scale;
    if (!(f > 0)) return 0;
    return f < kBins ? std::min(static_cast<int>(f), kBins - 1) : kBins - 1;
  }

  // Splits part `p` (more than kLeafMax items) in two, at the cheapest of the
  // binned surface-area candidates on any axis, or in the middle when the
  // centres cannot be told apart (or the walk's depth bound needs halving).
  // The halves come with their bounds, gathered while the items are moved.
  void Split(const Part& p, int depth, Part& left, Part& right) {
    const int begin = p.begin, end = p.end;
    auto halve = [&] {
      left.begin = begin;
      left.end = right.begin = begin + (end - begin) / 2;
      right.end = end;
      Measure(left);
      Measure(right);
    };
    if (depth >= kFreeSplitDepth) return halve();
    F4 lo = p.centres.lo, scale = {0, 0, 0, 0};
    bool usable[3];
    for (int a = 0; a < 3; ++a) {
      const float extent = p.centres.hi[a] - p.centres.lo[a];
      usable[a] = extent > 0 && std::isfinite(extent);
      scale[a] = usable[a] ? kBins / extent : 0;
    }
    lo[3] = 0;
    Bins bins;
    const F4 zero = {0, 0, 0, 0}, top = {kBins - 1, kBins - 1, kBins - 1, kBins - 1};
    for (int i = begin; i < end; ++i) {
      const Item& it = items[static_cast<size_t>(i)];
      // BinOf on three axes at once.
      F4 f = (it.centre - lo) * scale;
      f = f > zero ? f : zero;
      f = f < top ? f : top;
      const I4 b = __builtin_convertvector(f, I4);
      for (int a = 0; a < 3; ++a) {
        ++bins.count[a][b[a]];
        bins.box[a][b[a]].Grow(it.box);
      }
    }
    float best_cost = kInf;
    int best_axis = -1, best_bin = 0;
    for (int a = 0; a < 3; ++a) {
      if (!usable[a]) continue;
      // Right-hand sums first, then sweep from the left.
      float right_cost[kBins];
      Bounds acc;
      int count = 0;
      for (int b = kBins - 1; b > 0; --b) {
        acc.Grow(bins.box[a][b]);
        count += bins.count[a][b];
        right_cost[b] = acc.Area() * static_cast<float>(count);
      }
      acc = Bounds();
      count = 0;
      for (int b = 0; b < kBins - 1; ++b) {
        acc.Grow(bins.box[a][b]);
        count += bins.count[a][b];
        if (count == 0 || count == end - begin) continue;
        const float cost = acc.Area() * static_cast<float>(count) + right_cost[b + 1];
        if (cost < best_cost) {
          best_cost = cost;
          best_axis = a;
          best_bin = b;
        }
      }
    }
    if (best_axis < 0) return halve();
    const float axis_lo = lo[best_axis], axis_scale = scale[best_axis];  // as above
    auto goes_left = [&](const Item& it) {
      return BinOf(it.centre[best_axis], axis_lo, axis_scale) <= best_bin;
    };
    left = Part();
    right = Part();
    auto take = [](Part& side, const Item& it) {
      side.box.Grow(it.box);
      side.centres.Grow(Bounds::Point(it.centre));
    };
    int i = begin, j = end - 1;
    for (;;) {
      while (i <= j && goes_left(items[static_cast<size_t>(i)]))
        take(left, items[static_cast<size_t>(i++)]);
      while (i <= j && !goes_left(items[static_cast<size_t>(j)]))
        take(right, items[static_cast<size_t>(j--)]);
      if (i >= j) break;
      std::swap(items[static_cast<size_t>(i)], items[static_cast<size_t>(j)]);
    }
    if (i == begin || i == end) return halve();
    left.begin = begin;
    left.end = right.begin = i;
    right.end = end;
  }

  int Leaf(const Part& p) {
    const int first = static_cast<int>(out.tris.size());
    for (int i = p.begin; i < p.end; ++i) {
      const int order = items[static_cast<size_t>(i)].order;
      const TColVector* c = &src.leaf_corners[static_cast<size_t>(order) * 3];
      const TTriRecord& rec = src.tris[static_cast<size_t>(src.leaf_tris[order])];
      out.tris.push_back({c[0], c[1], c[2], order, rec.surface, rec.index});
    }
    return RayLeafCode(first, p.Count());
  }

  // Builds part `p` at binary depth `depth` and returns its code.
  int Build(const Part& p, int depth) {
    if (p.Count() <= kLeafMax) return Leaf(p);
    // Up to four parts: the two halves, each halved again when too big.
    Part halves[2], parts[4];
    int count = 0;
    Split(p, depth, halves[0], halves[1]);
    for (const Part& h : halves) {
      if (h.Count() > kLeafMax) {
        Split(h, depth + 1, parts[count], parts[count + 1]);
        count += 2;
      } else {
        parts[count++] = h;
      }
    }
    const int index = static_cast<int>(out.nodes.size());
    out.nodes.emplace_back();
    for (int c = 0; c < 4; ++c) {
      Bounds box;
      int code = RayLeafCode(0, 0);  // an unused lane: no triangles, empty box
      if (c < count) {
        box = parts[c].box;
        code = Build(parts[c], depth + 2);
      }
      TRayNode& node = out.nodes[static_cast<size_t>(index)];  // Build may have moved it
      node.child[c] = code;
      for (int a = 0; a < 3; ++a) {
        node.box[a][c] = box.lo[a];
        node.box[a + 3][c] = box.hi[a];
      }
    }
    return index;
  }
};

// Depth-first check of the part below `code`: every triangle inside `box`,
// each leaf-order index seen once.
bool CheckPart(const TRayTree& ray, const TTriTree& tree, int code, const TColBox& box, int depth,
               std::vector<int>& seen) {
  auto inside = [&box](const TColBox& b) {
    if (b.min.x > b.max.x) return true;  // empty
    return b.min.x >= box.min.x && b.min.y >= box.min.y && b.min.z >= box.min.z &&
           b.max.x <= box.max.x && b.max.y <= box.max.y && b.max.z <= box.max.z;
  };
  if (depth > TRayTree::kMaxDepth) return false;
  if (code < 0) {
    const int first = RayLeafFirst(code), count = RayLeafCount(code);
    if (count > kLeafMax || first < 0 || first + count > static_cast<int>(ray.tris.size()))
      return false;
    for (int i = first; i < first + count; ++i) {
      const TRayTri& t = ray.tris[static_cast<size_t>(i)];
      if (t.order < 0 || t.order >= static_cast<int>(seen.size()) || seen[t.order]++ != 0)
        return false;
      const TColVector* c = &tree.leaf_corners[static_cast<size_t>(t.order) * 3];
      const TTriRecord& rec = tree.tris[static_cast<size_t>(tree.leaf_tris[t.order])];
      if (std::memcmp(c, &t.p0, sizeof(TColVector) * 3) != 0 || rec.surface != t.surface ||
          rec.index != t.index)
        return false;
      TColBox tb;
      tb.Add(t.p0);
      tb.Add(t.p1);
      tb.Add(t.p2);
      if (!inside(tb)) return false;
    }
    return true;
  }
  if (code >= static_cast<int>(ray.nodes.size())) return false;
  const TRayNode& node = ray.nodes[static_cast<size_t>(code)];
  for (int c = 0; c < 4; ++c) {
    TColBox cb;
    cb.min = {node.box[0][c], node.box[1][c], node.box[2][c]};
    cb.max = {node.box[3][c], node.box[4][c], node.box[5][c]};
    if (!inside(cb) || (node.child[c] >= 0 && node.child[c] <= code)) return false;
    if (!CheckPart(ray, tree, node.child[c], cb, depth + 1, seen)) return false;
  }
  return true;
}

}  // namespace

TRayTree* BuildRayTree(const TTriTree& tree) {
  auto* ray = new TRayTree;
  const int n = static_cast<int>(tree.leaf_tris.size());
  if (n == 0) return ray;
  Builder b{tree, {}, *ray};
  b.items.resize(static_cast<size_t>(n));
  Part all{0, n, {}, {}};
  for (int i = 0; i < n; ++i) {
    Item& it = b.items[static_cast<size_t>(i)];
    for (int c = 0; c < 3; ++c) {
      const TColVector p = tree.leaf_corners[static_cast<size_t>(i) * 3 + c];
      it.box.Grow(Bounds::Point(F4{p.x, p.y, p.z, 0}));
    }
    it.centre = (it.box.lo + it.box.hi) / 2;
    it.order = i;
  }
  b.Measure(all);
  ray->box.min = {all.box.lo[0], all.box.lo[1], all.box.lo[2]};
  ray->box.max = {all.box.hi[0], all.box.hi[1], all.box.hi[2]};
  ray->tris.reserve(static_cast<size_t>(n));
  ray->nodes.reserve(static_cast<size_t>(n / 2 + 1));
  ray->root = b.Build(all, 0);
  ray->nodes.shrink_to_fit();
  return ray;
}

bool TRayTree::CheckInvariants(const TTriTree& tree) const {
  std::vector<int> seen(tree.leaf_tris.size(), 0);
  if (seen.empty()) return root == -1 && tris.empty() && nodes.empty();
  if (!CheckPart(*this, tree, root, box, 0, seen)) return false;
  return std::all_of(seen.begin(), seen.end(), [](int s) { return s == 1; });
}

const TRayTree& RayTreeOf(const TTriTree& tree) {
  if (!tree.ray_tree) {
    tree.ray_tree.reset(BuildRayTree(tree));
    assert(tree.ray_tree->CheckInvariants(tree) && "RayTreeOf: ray layout is malformed");
  }
  return *tree.ray_tree;
}

}  // namespace corvane::col
