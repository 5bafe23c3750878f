// TColTree: the handle a mesh holds to its triangle tree (shared by the
// mesh's copies), and the conversion of an entity's global matrix into the
// collision core's space. The tree is built in the mesh's own space on the
// first TreeCheck and rebuilt after a mesh operation marks reset_col_tree.
//
// Use before every test against a mesh (collisions and picks alike):
//   mesh->col_tree->TreeCheck(mesh);
//   const col::TTriTree* tree = mesh->col_tree->c_col_tree;
//   col::SweepSphereTree(*tree, sweep, radius, EntityColTransform(*mesh), hit);
#pragma once

#include "engine/collision/core/col_math.h"
#include "engine/ref.h"

namespace corvane {

namespace col {
class TTriTree;
}

class TEntity;
class TMesh;

class TColTree : public RefCounted {
 public:
  TColTree() = default;
  ~TColTree() override;
  TColTree(const TColTree&) = delete;
  TColTree& operator=(const TColTree&) = delete;

  col::TTriTree* c_col_tree = nullptr;  // the built tree, null while none is built
  int reset_col_tree = 0;               // 1: rebuild before the next use

  // Makes c_col_tree hold the mesh's current geometry: its surfaces in order
  // (numbered from 1; surfaces without triangles or vertices keep their
  // number), z turned back to the application's and corners reordered so the
  // drawn face is the front face. Returns 0.
  int TreeCheck(TMesh* mesh);
};

// An entity's global matrix in collision space: the map from its own space
// (mesh vertices with the application's z) to global application space.
col::TColTransform EntityColTransform(const TEntity& entity);

}  // namespace corvane
