// TRayTree: a second layout of a triangle tree's triangles, made for walking
// single rays through them (picks). The triangle tree (tri_tree.h) stays the
// one that defines results; this layout only changes how fast a walk finds
// the triangles it must test:
//  - four children per node, their boxes side by side (x minima of all four,
//    then y minima, ...), so one node is one four-wide slab test and sits in
//    two cache lines; the tree is half as deep as a binary one;
//  - nodes split where the summed surface of the halves' boxes, weighted by
//    their triangle counts, is least (so rays meet few boxes), down to at
//    most four triangles per leaf;
//  - each leaf's triangles in one run, corners inline with the triangle's
//    surface and index, so a leaf and its result come from one place.
// Corners are copied bit for bit from the triangle tree, and each triangle
// keeps its position in that tree's leaf order (`order`), which decides
// between contacts at equal times.
//
// Built on the first ray walk of a tree (RayTreeOf) and freed with the tree;
// a rebuilt triangle tree starts without one. Size: 48 bytes per triangle
// plus 128 per node (fewer nodes than triangles / 2 in practice).
#pragma once

#include <cassert>
#include <vector>

#include "engine/collision/core/col_math.h"

namespace corvane::col {

class TTriTree;

// A node's four children. An unused lane is a leaf of no triangles with an
// empty box (minima +inf, maxima -inf), which no line enters.
struct alignas(64) TRayNode {
  // Rows min x, y, z, max x, y, z; one column per child. Mesh space.
  float box[6][4];
  int child[4];  // >= 0: index into TRayTree::nodes; < 0: a leaf (RayLeaf...)
};

struct TRayTri {
  TColVector p0, p1, p2;  // corners as in the triangle tree, front (p1 - p0) x (p2 - p0)
  int order = 0;          // index into the triangle tree's leaf_tris
  int surface = 0;        // as TTriRecord::surface
  int index = 0;          // as TTriRecord::index
};

// A leaf names `count` (0..4) triangles of TRayTree::tris from `first`
// (below 2^28: a layout that large would need more than 12 GiB).
inline int RayLeafCode(int first, int count) {
  assert(first >= 0 && first < (1 << 28) && count >= 0 && count < 8 && "RayLeafCode: out of range");
  return ~((first << 3) | count);
}
inline int RayLeafFirst(int code) {
  return ~code >> 3;
}
inline int RayLeafCount(int code) {
  return ~code & 7;
}

class TRayTree {
 public:
  // Depth bound of the walk: a node is at most this many levels below the
  // root, so a walk's stack of pending children (three per level, plus
  // one) has a fixed size.
  static constexpr int kMaxDepth = 48;

  TColBox box;                  // all triangles
  int root = -1;                // child code of the whole tree (node 0 or a leaf)
  std::vector<TRayNode> nodes;  // nodes[0] is the root when root >= 0
  std::vector<TRayTri> tris;    // leaf after leaf

  // Debug check against the triangle tree it was built from: every leaf-order
  // triangle exactly once with its corners, surface and index; every child
  // box holding what is below it; depth within kMaxDepth. True when sound.
  bool CheckInvariants(const TTriTree& tree) const;
};

TRayTree* BuildRayTree(const TTriTree& tree);

// The tree's ray layout, built on first use. Not safe to call for one tree
// from several threads at once (the engine walks trees on one thread).
const TRayTree& RayTreeOf(const TTriTree& tree);

}  // namespace corvane::col
