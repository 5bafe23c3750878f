// Building triangle trees: gathering surfaces, median splits by triangle
// centre, the flat node layout, and the debug check of a built tree.
#include "engine/collision/core/tri_tree.h"

#include <algorithm>

#include "engine/collision/core/ray_tree.h"

namespace corvane::col {

namespace {

constexpr int kLeafSize = 16;  // a node with at most this many triangles is a leaf

struct Builder {
  const std::vector<TColVector>& verts;
  const std::vector<TTriRecord>& tris;
  std::vector<TColVector> centres;
  TTriTree& tree;

  TColBox BoxOf(const std::vector<int>& list) const {
    TColBox box;
    for (int t : list) {
      box.Add(verts[tris[t].vert0]);
      box.Add(verts[tris[t].vert1]);
      box.Add(verts[tris[t].vert2]);
    }
    return box;
  }

  // Builds the node for `list` at tree.nodes[index] (already allocated).
  void Build(int index, std::vector<int>& list) {
    const TColBox box = BoxOf(list);
    tree.nodes[index].box = box;
    const int n = static_cast<int>(list.size());
    if (n <= kLeafSize) {
      tree.nodes[index].first = static_cast<int>(tree.leaf_tris.size());
      tree.nodes[index].count = n;
      for (int t : list) {
        tree.leaf_tris.push_back(t);
        tree.leaf_corners.push_back(verts[tris[t].vert0]);
        tree.leaf_corners.push_back(verts[tris[t].vert1]);
        tree.leaf_corners.push_back(verts[tris[t].vert2]);
      }
      return;
    }
    // Longest axis of the box; ties go to y, then z, then x.
    const float ex = box.max.x - box.min.x, ey = box.max.y - box.min.y, ez = box.max.z - box.min.z;
    float m = ex;
    if (ey > m) m = ey;
    if (ez > m) m = ez;
    const int axis = ey == m ? 1 : (ez == m ? 2 : 0);
    auto key = [&](int t) {
      const TColVector& c = centres[t];
      return axis == 0 ? c.x : (axis == 1 ? c.y : c.z);
    };
    std::stable_sort(list.begin(), list.end(), [&](int a, int b) { return key(a) < key(b); });
    std::vector<int> right(list.begin() + n / 2, list.end());
    list.resize(n / 2);
    const int left_index = static_cast<int>(tree.nodes.size());
    tree.nodes.emplace_back();
    tree.nodes[index].left = left_index;
    Build(left_index, list);
    const int right_index = static_cast<int>(tree.nodes.size());
    tree.nodes.emplace_back();
    tree.nodes[index].right = right_index;
    Build(right_index, right);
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

TTriTree* BuildTriTree(const TTriTreeBuilder& builder) {
  auto* tree = new TTriTree;
  tree->verts = builder.verts;
  tree->tris = builder.tris;
  Builder b{tree->verts, tree->tris, {}, *tree};
  b.centres.reserve(tree->tris.size());
  for (const TTriRecord& t : tree->tris) {
    const TColVector s = tree->verts[t.vert1] + tree->verts[t.vert0] + tree->verts[t.vert2];
    b.centres.push_back({s.x / 3, s.y / 3, s.z / 3});
  }
  const int n = static_cast<int>(tree->tris.size());
  std::vector<int> all(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) all[static_cast<size_t>(i)] = i;
  tree->nodes.reserve(n > 0 ? static_cast<size_t>(n / 8 * 2 + 1) : 1);
  tree->leaf_tris.reserve(static_cast<size_t>(n));
  tree->leaf_corners.reserve(static_cast<size_t>(n) * 3);
  tree->nodes.emplace_back();
  b.Build(0, all);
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
