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

// A box as per-axis bounds; growing it by a NaN leaves it as it was (as
// TColBox::Add does).
struct Bounds {
  float lo[3] = {kInf, kInf, kInf}, hi[3] = {-kInf, -kInf, -kInf};

  void Grow(const Bounds& b) {
    for (int a = 0; a < 3; ++a) {
      lo[a] = b.lo[a] < lo[a] ? b.lo[a] : lo[a];
      hi[a] = b.hi[a] > hi[a] ? b.hi[a] : hi[a];
    }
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
  float centre[3];
  int order;
};

// The bounds of items split by a binned candidate, per axis and bin.
struct Bins {
  Bounds box[3][kBins];
  int count[3][kBins] = {};
};

struct Builder {
  const TTriTree& src;
  std::vector<Item> items;
  TRayTree& out;

  Bounds BoxOf(int begin, int end) const {
    Bounds box;
    for (int i = begin; i < end; ++i) box.Grow(items[static_cast<size_t>(i)].box);
    return box;
  }

  // A bin for centre coordinate c; NaN and out-of-range values land in the
  // end bins rather than outside the array.
  static int BinOf(float c, float lo, float scale) {
    const float f = (c - lo) * scale;
    if (!(f > 0)) return 0;
    return f < kBins ? std::min(static_cast<int>(f), kBins - 1) : kBins - 1;
  }

  // Splits items [begin, end) (more than kLeafMax) in two and returns where
  // the second part starts: at the cheapest of the binned surface-area
  // candidates on any axis, or in the middle when the centres cannot be told
  // apart (or the walk's depth bound needs halving).
  int Split(int begin, int end, int depth) {
    const int mid = begin + (end - begin) / 2;
    if (depth >= kFreeSplitDepth) return mid;
    Bounds centres;
    for (int i = begin; i < end; ++i) {
      const float* c = items[static_cast<size_t>(i)].centre;
      centres.Grow({{c[0], c[1], c[2]}, {c[0], c[1], c[2]}});
    }
    float lo[3], scale[3];
    bool usable[3];
    for (int a = 0; a < 3; ++a) {
      const float extent = centres.hi[a] - centres.lo[a];
      usable[a] = extent > 0 && std::isfinite(extent);
      lo[a] = centres.lo[a];
      scale[a] = usable[a] ? kBins / extent : 0;
    }
    Bins bins;
    for (int i = begin; i < end; ++i) {
      const Item& it = items[static_cast<size_t>(i)];
      for (int a = 0; a < 3; ++a) {
        const int b = BinOf(it.centre[a], lo[a], scale[a]);
        ++bins.count[a][b];
        bins.box[a][b].Grow(it.box);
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
    if (best_axis < 0) return mid;
    const auto first_right =
        std::partition(items.begin() + begin, items.begin() + end, [&](const Item& it) {
          return BinOf(it.centre[best_axis], lo[best_axis], scale[best_axis]) <= best_bin;
        });
    const int split = static_cast<int>(first_right - items.begin());
    return (split == begin || split == end) ? mid : split;
  }

  int Leaf(int begin, int end) {
    const int first = static_cast<int>(out.tris.size());
    for (int i = begin; i < end; ++i) {
      const int order = items[static_cast<size_t>(i)].order;
      const TColVector* c = &src.leaf_corners[static_cast<size_t>(order) * 3];
      const TTriRecord& rec = src.tris[static_cast<size_t>(src.leaf_tris[order])];
      out.tris.push_back({c[0], c[1], c[2], order, rec.surface, rec.index});
    }
    return RayLeafCode(first, end - begin);
  }

  // Builds items [begin, end) at binary depth `depth` and returns its code.
  int Build(int begin, int end, int depth) {
    if (end - begin <= kLeafMax) return Leaf(begin, end);
    // Up to four parts: the two halves, each halved again when too big.
    int bounds[5];
    int parts = 0;
    const int mid = Split(begin, end, depth);
    for (const auto& [b, e] : {std::pair{begin, mid}, std::pair{mid, end}}) {
      bounds[parts++] = b;
      if (e - b > kLeafMax) bounds[parts++] = Split(b, e, depth + 1);
    }
    bounds[parts] = end;
    const int index = static_cast<int>(out.nodes.size());
    out.nodes.emplace_back();
    for (int c = 0; c < 4; ++c) {
      Bounds box;
      int code = RayLeafCode(0, 0);  // an unused lane: no triangles, empty box
      if (c < parts) {
        box = BoxOf(bounds[c], bounds[c + 1]);
        code = Build(bounds[c], bounds[c + 1], depth + 2);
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
  Bounds all;
  for (int i = 0; i < n; ++i) {
    Item& it = b.items[static_cast<size_t>(i)];
    for (int c = 0; c < 3; ++c) {
      const TColVector p = tree.leaf_corners[static_cast<size_t>(i) * 3 + c];
      it.box.Grow({{p.x, p.y, p.z}, {p.x, p.y, p.z}});
    }
    for (int a = 0; a < 3; ++a) it.centre[a] = (it.box.lo[a] + it.box.hi[a]) / 2;
    it.order = i;
    all.Grow(it.box);
  }
  ray->box.min = {all.lo[0], all.lo[1], all.lo[2]};
  ray->box.max = {all.hi[0], all.hi[1], all.hi[2]};
  ray->tris.reserve(static_cast<size_t>(n));
  ray->nodes.reserve(static_cast<size_t>(n / 2 + 1));
  ray->root = b.Build(0, n, 0);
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
