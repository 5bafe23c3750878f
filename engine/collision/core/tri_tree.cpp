// Building triangle trees: gathering surfaces, median splits by triangle
// centre, the flat node layout, and the debug check of a built tree.
#include "engine/collision/core/tri_tree.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/collision/core/ray_tree.h"

namespace corvane::col {

namespace {

constexpr int kLeafSize = 16;  // a node with at most this many triangles is a leaf

// Longest axis of a box; ties go to y, then z, then x.
int LongestAxis(const TColBox& box) {
  const float ex = box.max.x - box.min.x, ey = box.max.y - box.min.y, ez = box.max.z - box.min.z;
  float m = ex;
  if (ey > m) m = ey;
  if (ez > m) m = ez;
  return ey == m ? 1 : (ez == m ? 2 : 0);
}

float Coord(const TColVector& v, int axis) {
  return axis == 0 ? v.x : (axis == 1 ? v.y : v.z);
}

// One triangle while the tree is built: its centre, its number and its box.
struct Item {
  float c[3];
  int t;
  TColBox box;
};

// The order a node's triangles are in: by centre along the axes the path
// from the root split on, the latest split first, then by triangle number.
// Splitting a list that is in this order by a stable sort on one axis gives
// the order with that axis moved to the front (an axis split on before only
// breaks ties its later split already left equal, so it counts once, at its
// latest place). A node's halves are therefore the triangles below and from
// the median in the node's order with its own axis in front, and a leaf's
// triangles come in its parent's order: a selection per node and a sort of
// at most kLeafSize triangles per leaf, not a sort per node.
struct SplitOrder {
  int axes[3] = {0, 0, 0};
  int count = 0;

  SplitOrder Then(int axis) const {
    SplitOrder o;
    o.axes[o.count++] = axis;
    for (int k = 0; k < count; ++k)
      if (axes[k] != axis) o.axes[o.count++] = axes[k];
    return o;
  }
  bool Less(const Item& a, const Item& b) const {
    for (int k = 0; k < count; ++k) {
      const int axis = axes[k];
      if (a.c[axis] < b.c[axis]) return true;
      if (b.c[axis] < a.c[axis]) return false;
    }
    return a.t < b.t;
  }
};

struct Builder {
  const std::vector<TColVector>& verts;
  const std::vector<TTriRecord>& tris;
  std::vector<Item> items;
  TTriTree& tree;

  // (Bounds that are zero may come out as -0 or 0 depending on the order
  // the triangles are met in; either bounds the same points.)
  TColBox BoxOf(int begin, int end) const {
    TColBox box;
    for (int i = begin; i < end; ++i) {
      const TColBox& b = items[static_cast<size_t>(i)].box;
      box.Add(b.min);
      box.Add(b.max);
    }
    return box;
  }

  void Emit(int t) {
    tree.leaf_tris.push_back(t);
    tree.leaf_corners.push_back(verts[tris[t].vert0]);
    tree.leaf_corners.push_back(verts[tris[t].vert1]);
    tree.leaf_corners.push_back(verts[tris[t].vert2]);
  }

  // Builds the node for items [begin, end), which are in `order`, at
  // tree.nodes[index] (already allocated).
  void Build(int index, int begin, int end, const SplitOrder& order) {
    const TColBox box = BoxOf(begin, end);
    tree.nodes[index].box = box;
    const auto first = items.begin() + begin, last = items.begin() + end;
    const auto less = [](const SplitOrder& o) {
      return [&o](const Item& a, const Item& b) { return o.Less(a, b); };
    };
    if (end - begin <= kLeafSize) {
      std::sort(first, last, less(order));
      tree.nodes[index].first = static_cast<int>(tree.leaf_tris.size());
      tree.nodes[index].count = end - begin;
      for (auto it = first; it != last; ++it) Emit(it->t);
      return;
    }
    const SplitOrder mine = order.Then(LongestAxis(box));
    const int mid = begin + (end - begin) / 2;
    std::nth_element(first, items.begin() + mid, last, less(mine));
    const int left_index = static_cast<int>(tree.nodes.size());
    tree.nodes.emplace_back();
    tree.nodes[index].left = left_index;
    Build(left_index, begin, mid, mine);
    const int right_index = static_cast<int>(tree.nodes.size());
    tree.nodes.emplace_back();
    tree.nodes[index].right = right_index;
    Build(right_index, mid, end, mine);
  }

  // The same tree by a stable sort of every node's list, for meshes with a
  // NaN centre: there `<` orders nothing and only that sequence of sorts
  // defines the layout.
  void BuildBySorting(int index, std::vector<int>& list) {
    TColBox box;
    for (int t : list) {
      box.Add(verts[tris[t].vert0]);
      box.Add(verts[tris[t].vert1]);
      box.Add(verts[tris[t].vert2]);
    }
    tree.nodes[index].box = box;
    const int n = static_cast<int>(list.size());
    if (n <= kLeafSize) {
      tree.nodes[index].first = static_cast<int>(tree.leaf_tris.size());
      tree.nodes[index].count = n;
      for (int t : list) Emit(t);
      return;
    }
    const int axis = LongestAxis(box);
    auto key = [&](int t) {
      const TTriRecord& r = tris[static_cast<size_t>(t)];
      const TColVector s = verts[r.vert1] + verts[r.vert0] + verts[r.vert2];
      return Coord(s, axis) / 3;
    };
    std::stable_sort(list.begin(), list.end(), [&](int a, int b) { return key(a) < key(b); });
    std::vector<int> right(list.begin() + n / 2, list.end());
    list.resize(n / 2);
    const int left_index = static_cast<int>(tree.nodes.size());
    tree.nodes.emplace_back();
    tree.nodes[index].left = left_index;
    BuildBySorting(left_index, list);
    const int right_index = static_cast<int>(tree.nodes.size());
    tree.nodes.emplace_back();
    tree.nodes[index].right = right_index;
    BuildBySorting(right_index, right);
  }
};

}  // namespace

void AddTreeSurface(TTriTreeBuilder& builder, int tri_count, int vert_count, const int* indices,
                    const float* coords, int surface) {
  const int vert_end = static_cast<int>(builder.verts.size()) + vert_count;
  for (int t = 0; t < tri_count; ++t) {
    const int* v = indices + t * 3;
    if (v[0] < 0 || v[1] < 0 || v[2] < 0 || v[0] >= vert_end || v[1] >= vert_end ||
        v[2] >= vert_end)
      continue;
    builder.tris.push_back({surface, v[0], v[1], v[2], t});
  }
  for (int i = 0; i < vert_count; ++i)
    builder.verts.push_back({coords[i * 3], coords[i * 3 + 1], coords[i * 3 + 2]});
}

TTriTree* BuildTriTree(TTriTreeBuilder builder) {
  auto* tree = new TTriTree;
  tree->verts = std::move(builder.verts);
  tree->tris = std::move(builder.tris);
  Builder b{tree->verts, tree->tris, {}, *tree};
  const int n = static_cast<int>(tree->tris.size());
  b.items.resize(static_cast<size_t>(n));
  bool ordered = true;  // no NaN centre
  for (int i = 0; i < n; ++i) {
    const TTriRecord& t = tree->tris[static_cast<size_t>(i)];
    const TColVector s = tree->verts[t.vert1] + tree->verts[t.vert0] + tree->verts[t.vert2];
    Item& it = b.items[static_cast<size_t>(i)];
    it = {{s.x / 3, s.y / 3, s.z / 3}, i, {}};
    it.box.Add(tree->verts[t.vert0]);
    it.box.Add(tree->verts[t.vert1]);
    it.box.Add(tree->verts[t.vert2]);
    ordered = ordered && !std::isnan(it.c[0]) && !std::isnan(it.c[1]) && !std::isnan(it.c[2]);
  }
  tree->nodes.reserve(n > 0 ? static_cast<size_t>(n / 8 * 2 + 1) : 1);
  tree->leaf_tris.reserve(static_cast<size_t>(n));
  tree->leaf_corners.reserve(static_cast<size_t>(n) * 3);
  tree->nodes.emplace_back();
  if (ordered) {
    b.Build(0, 0, n, SplitOrder());
  } else {
    std::vector<int> all(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) all[static_cast<size_t>(i)] = i;
    b.BuildBySorting(0, all);
  }
  return tree;
}

TTriTree::TTriTree() = default;
TTriTree::~TTriTree() = default;

void FreeTriTree(TTriTree* tree) {
  delete tree;
}

bool TTriTree::CheckInvariants() const {
  if (nodes.empty()) return tris.empty();
  std::vector<int> seen(tris.size(), 0);
  auto inside = [](const TColBox& outer, const TColBox& inner) {
    return inner.min.x >= outer.min.x && inner.min.y >= outer.min.y && inner.min.z >= outer.min.z &&
           inner.max.x <= outer.max.x && inner.max.y <= outer.max.y && inner.max.z <= outer.max.z;
  };
  for (const TTriNode& node : nodes) {
    if ((node.left < 0) != (node.right < 0)) return false;
    if (node.left >= 0) {
      if (node.count != 0 || node.left >= static_cast<int>(nodes.size()) ||
          node.right >= static_cast<int>(nodes.size()))
        return false;
      if (!inside(node.box, nodes[node.left].box) || !inside(node.box, nodes[node.right].box))
        return false;
      continue;
    }
    if (node.first < 0 || node.first + node.count > static_cast<int>(leaf_tris.size()))
      return false;
    for (int i = node.first; i < node.first + node.count; ++i) {
      const int t = leaf_tris[i];
      if (t < 0 || t >= static_cast<int>(tris.size())) return false;
      ++seen[t];
      TColBox tb;
      for (int c = 0; c < 3; ++c) tb.Add(leaf_corners[i * 3 + c]);
      if (!inside(node.box, tb)) return false;
    }
  }
  return std::all_of(seen.begin(), seen.end(), [](int s) { return s == 1; });
}

}  // namespace corvane::col
