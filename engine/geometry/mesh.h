// TMesh: the scene-graph entity that carries geometry: a list of surfaces, an
// optional parallel list of animated (skinned) copies of them, the skeleton's
// bones, a cached bounding box and the collision-tree handle.
//
// Mesh copies (CopyEntity) share their surfaces and collision tree with the
// source, so surface data may be referenced by several meshes; surfaces are
// reference counted and go with the last mesh holding them.
//
// Geometry operations that write the arrays directly work in the stored GL
// convention (z negated, triangle corners reversed); operations that go through
// the surface accessors work in the caller's left-handed convention.
//
// Units: primitives (mesh_primitives.cpp), whole-mesh edits
// (mesh_transform.cpp), normal smoothing (mesh_normals.cpp), drawing
// (mesh_draw.cpp), the rest (mesh.cpp).
#pragma once

#include <string>
#include <vector>

#include "engine/collision/col_tree.h"
#include "engine/entity.h"
#include "engine/geometry/surface.h"
#include "engine/matrix.h"
#include "engine/ref.h"

namespace corvane {

class TBone;

class TMesh : public TEntity {
 public:
  TMesh();
  ~TMesh() override;

  // Cached bounding box in the caller's convention (z not negated); valid
  // while reset_bounds is 0.
  float min_x = 0, min_y = 0, min_z = 0, max_x = 0, max_y = 0, max_z = 0;
  int no_surfs = 0;
  std::vector<Ref<TSurface>> surf_list;       // creation order
  std::vector<Ref<TSurface>> anim_surf_list;  // skinned copies, same order; else empty
  int no_bones = 0;
  std::vector<TBone*> bones;  // reader order; vertex bone numbers are 1-based into it
  TMatrix mat_sp;             // drawing matrix used instead of `mat` by sprites
  Ref<TColTree> col_tree;
  int reset_bounds = 1;

  // ---- Entity overrides ----
  TMesh* CopyEntity(TEntity* parent) override;
  int Update() override;  // draws the mesh (mesh_draw.cpp)
  // After the last Update of a render: puts the texture units the last drawn
  // surface used back to rest (disabled, identity matrix, no coordinates).
  static void EndDraws();
  int FreeEntity() override;
  int EntityBlend(int blend) override;  // also sets every surface brush's blend

  // ---- Creators (functions of the type); positions span -1..1 ----
  static TMesh* CreateMesh(TEntity* parent);
  // Model files; defined by the model-file loaders.
  static TMesh* LoadMesh(const std::string& file, TEntity* parent);
  static TMesh* LoadAnimMesh(const std::string& file, TEntity* parent);
  static TMesh* CreateCube(TEntity* parent);
  static TMesh* CreateSphere(int segments, TEntity* parent);               // 2..100, else null
  static TMesh* CreateCylinder(int segments, int solid, TEntity* parent);  // 3..100
  static TMesh* CreateCone(int segments, int solid, TEntity* parent);      // 3..100

  // ---- Whole-mesh geometry ----
  TMesh* CopyMesh(TEntity* parent);
  int AddMesh(TMesh* target);  // appends this mesh's surfaces to `target`, merging by brush
  int FlipMesh();
  int PaintMesh(const TBrush& brush);
  int FitMesh(float x, float y, float z, float width, float height, float depth, int uniform);
  int ScaleMesh(float sx, float sy, float sz);
  int RotateMesh(float pitch, float yaw, float roll);  // degrees
  int PositionMesh(float dx, float dy, float dz);
  int UpdateNormals();
  // Stored positions p := p x M (with translation), normals n := n x M (3x3).
  int TransformMesh(const TMatrix& m);

  // ---- Surfaces and queries ----
  TSurface* CreateSurface(const TBrush* brush);
  float MeshWidth();
  float MeshHeight();
  float MeshDepth();
  int CountSurfaces() const { return no_surfs; }
  TSurface* GetSurface(int index) const;  // 1-based; null out of range
  TSurface* FindSurface(const TBrush* brush) const;
  int CountVertices() const;
  int CountTriangles() const;
  int GetBounds();
  // Marks the surfaces drawn in the blended pass; 1 when the mesh needs it.
  int Alpha();

  // ---- Hierarchies ----
  // Appends every TBone below `ent` (depth first, children in list order).
  static int CopyBonesList(TEntity* ent, std::vector<TBone*>& bone_list, int& count);
  // This mesh and its mesh descendants, moved into world space in place and
  // merged into `target` (a new bare mesh when null). Returns the target.
  TMesh* CollapseAnimMesh(TMesh* target);
  static TMesh* CollapseChildren(TEntity* ent, TMesh* target);

  // Marks the cached box and the collision tree for rebuilding.
  void MarkGeometryChanged();
  // The matrix the draw multiplies onto the view: `mat`, or `mat_sp` for sprites.
  virtual const TMatrix& DrawMatrix() const { return mat; }

 protected:
  // Copies the mesh-level fields shared by TMesh and TSprite copies.
  void CopyMeshFields(TMesh* copy) const;
};

// Smooths one surface's normals: vertices within 1e-6 per axis of each other
// share the normalised sum of their faces' unit normals (stored convention).
void SmoothSurfaceNormals(TSurface* surf);

}  // namespace corvane
