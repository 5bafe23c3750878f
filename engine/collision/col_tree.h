// TColTree: the handle a mesh holds to its triangle tree (shared by the
// mesh's copies), and the conversion of an entity's global matrix into the
// collision core's space. The tree is built in the mesh's own space on the
// first TreeCheck and rebuilt after a mesh operation marks reset_col_tree.
//
// Collisions and picks take each destination through EntityColDest, which
// runs TreeCheck for a mesh met by its triangles; by hand that is:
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

// One destination of a collision or pick test, as the core's tests take it:
// the entity's transform and the shape `method` (1 sphere, 2 triangles,
// 3 box) meets. Only a mesh met by its triangles has a tree, checked (built or
// rebuilt) here; radius and box are the entity's radius_x and collision box.
struct TColDest {
  col::TColTransform transform;
  const col::TTriTree* tree = nullptr;
  float radius = 1;
  col::TColBox box;
};
TColDest EntityColDest(TEntity& entity, int method);

}  // namespace corvane
