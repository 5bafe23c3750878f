// Gathering a mesh's surfaces into its triangle tree, and the entity matrix
// conversion and destination shapes shared by the collision update and picking.
#include "engine/collision/col_tree.h"

#include <algorithm>
#include <cassert>
#include <utility>
#include <vector>

#include "engine/collision/core/sweep.h"
#include "engine/collision/core/tri_tree.h"
#include "engine/geometry/mesh.h"

namespace corvane {

TColTree::~TColTree() {
  col::FreeTriTree(c_col_tree);
}

int TColTree::TreeCheck(TMesh* mesh) {
  // The old tree is freed and cleared so the check below builds a fresh one.
  if (reset_col_tree == 1) {
    col::FreeTriTree(c_col_tree);
    c_col_tree = nullptr;
    reset_col_tree = 0;
  }
  if (c_col_tree) return 0;

  col::TTriTreeBuilder builder;
  // A first pass totals the triangles and vertices so each builder array is reserved only once.
  size_t all_tris = 0, all_verts = 0;
  for (int s = 1; s <= mesh->CountSurfaces(); ++s) {
    const TSurface* surf = mesh->GetSurface(s);
    if (!surf || surf->no_tris == 0 || surf->no_verts == 0) continue;
    all_tris += static_cast<size_t>(surf->no_tris);
    all_verts += static_cast<size_t>(surf->no_verts);
  }
  builder.tris.reserve(all_tris);
  builder.verts.reserve(all_verts);
  std::vector<int> indices;
  std::vector<float> coords;
  int offset = 0;
  for (int s = 1; s <= mesh->CountSurfaces(); ++s) {
    const TSurface* surf = mesh->GetSurface(s);
    if (!surf || surf->no_tris == 0 || surf->no_verts == 0) continue;
    // Stored triangles are reversed and stored z negated; turn both back.
    // Corner numbers are unsigned 16-bit per surface, widened before the
    // offset is added so large meshes keep their numbering.
    const int tris = surf->no_tris, verts = surf->no_verts;
    indices.resize(static_cast<size_t>(tris) * 3);
    for (size_t i = 0; i < indices.size(); i += 3) {
      const bool stored = i + 2 < surf->tris.size();
      // Corners are taken in the order 2, 1, 0, which reverses the winding. With offset 4, stored
      // (0, 1, 2) becomes (6, 5, 4). A triangle past the stored data gets -1 corners.
      indices[i] = stored ? offset + surf->tris[i + 2] : -1;
      indices[i + 1] = stored ? offset + surf->tris[i + 1] : -1;
      indices[i + 2] = stored ? offset + surf->tris[i] : -1;
    }
    coords.assign(static_cast<size_t>(verts) * 3, 0.0f);
    // Vertices beyond the stored coordinates stay at 0.
    const size_t have = std::min(coords.size(), surf->vert_coords.size());
    for (size_t i = 0; i < have; ++i)
      coords[i] = (i % 3 == 2) ? -surf->vert_coords[i] : surf->vert_coords[i];
    // The surface number s goes with the triangles so a hit can name its surface; offset then
    // moves past this surface's vertices.
    col::AddTreeSurface(builder, tris, verts, indices.data(), coords.data(), s);
    offset += verts;
  }
  c_col_tree = col::BuildTriTree(std::move(builder));
  // The check runs only in builds where assert is active.
  assert(c_col_tree->CheckInvariants() && "TreeCheck: triangle tree is malformed");
  return 0;
}

col::TColTransform EntityColTransform(const TEntity& e) {
  const auto& g = e.mat.grid;
  col::TColTransform t;
  // Entries with exactly one z index are negated, and g[2][2] keeps its sign. A stored translation
  // (1, 2, 3) becomes (1, 2, -3).
  t.m.i = {g[0][0], g[0][1], -g[0][2]};
  t.m.j = {g[1][0], g[1][1], -g[1][2]};
  t.m.k = {-g[2][0], -g[2][1], g[2][2]};
  t.v = {g[3][0], g[3][1], -g[3][2]};
  return t;
}

TColDest EntityColDest(TEntity& e, int method) {
  TColDest dest;
  dest.transform = EntityColTransform(e);
  if (method == col::kColTriangles) {
    if (auto* mesh = dynamic_cast<TMesh*>(&e)) {
      // A non-mesh met by triangles keeps a null tree.
      mesh->col_tree->TreeCheck(mesh);
      dest.tree = mesh->col_tree->c_col_tree;
    }
    return dest;
  }
  dest.radius = e.radius_x;
  dest.box.min = {e.box_x, e.box_y, e.box_z};
  // The box max is the collision box's corner plus its width, height and depth.
  dest.box.max = {e.box_x + e.box_w, e.box_y + e.box_h, e.box_z + e.box_d};
  return dest;
}

}  // namespace corvane
