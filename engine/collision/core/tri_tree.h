// TTriTree: a bounding-box tree over a mesh's triangles, in the mesh's own
// space, built once per geometry change and walked by every collision and
// pick against the mesh.
//
// Use from the engine side (collision update, picking):
//  - Never build a tree yourself: call `mesh->col_tree->TreeCheck(mesh)`
//    (engine/collision/col_tree.h) right before each test against a mesh. It
//    builds the tree on first use and rebuilds it after the mesh operations
//    that change geometry or scale (they set `reset_col_tree`); copies of a
//    mesh share one tree.
//  - Then run SweepSphereTree (sweep.h) with the tree, the sweep in collision
//    space and the mesh entity's transform (EntityColTransform). A ray is a
//    sweep of radius 0. Only front faces are met.
//
// Build: triangles are split at the median of their centres along the longest
// axis of the node's box (ties go to y, then z, then x), keeping their order on
// equal centres; a node of 16 or fewer triangles is a leaf. O(n log n): a
// selection per node, no sort per node. The walk visits
// the left child before the right one and the triangles of a leaf in order, so
// among contacts at equal times the one met last in that order wins.
#pragma once

#include <memory>
#include <vector>

#include "engine/collision/core/col_math.h"

namespace corvane::col {

// One triangle of a tree. Corner numbers index the tree's vertex array
// (32-bit, so meshes with more than 32768 vertices in total are supported).
struct TTriRecord {
  int surface = 0;  // mesh surface number, 1 = first (GetSurface numbering)
  int vert0 = 0, vert1 = 0, vert2 = 0;
  int index = 0;  // triangle number within its surface, 0 = first
};

// Triangles and vertices gathered surface by surface before a build.
struct TTriTreeBuilder {
  std::vector<TTriRecord> tris;
  std::vector<TColVector> verts;
};

// Appends one surface: `tri_count` triangles of three corner numbers into the
// builder's whole vertex list (offset already added), front face given by
// (P1 - P0) x (P2 - P0), and `vert_count` vertices (x, y, z each) in collision
// orientation. Triangles naming a vertex the builder will not hold once this
// surface is added are dropped (they cannot be tested).
void AddTreeSurface(TTriTreeBuilder& builder, int tri_count, int vert_count, const int* indices,
                    const float* coords, int surface);

// A node of the tree, stored flat in TTriTree::nodes. A leaf has no children
// and names `count` entries of TTriTree::leaf_tris starting at `first`.
struct TTriNode {
  TColBox box;  // all corners of the node's triangles, mesh space
  int left = -1, right = -1;
  int first = 0, count = 0;
};

class TRayTree;

class TTriTree {
 public:
  TTriTree();
  ~TTriTree();
  TTriTree(const TTriTree&) = delete;
  TTriTree& operator=(const TTriTree&) = delete;

  std::vector<TColVector> verts;
  std::vector<TTriRecord> tris;
  std::vector<TTriNode> nodes;  // nodes[0] is the root
  std::vector<int> leaf_tris;   // triangle numbers, leaf after leaf
  // The three corners of every leaf_tris entry, in the same order, so a leaf
  // reads its triangles from one run of memory.
  std::vector<TColVector> leaf_corners;
  // The same triangles laid out for ray walks (ray_tree.h): made by the first
  // RayTreeOf, freed with this tree.
  mutable std::unique_ptr<TRayTree> ray_tree;

  // Debug check of the structure: every triangle in exactly one leaf, every
  // node box holding its triangles and children. True when sound.
  bool CheckInvariants() const;
};

// Builds a tree from the builder's triangles and vertices (taken over: pass
// std::move(builder) unless the builder is used again).
TTriTree* BuildTriTree(TTriTreeBuilder builder);
void FreeTriTree(TTriTree* tree);

}  // namespace corvane::col
