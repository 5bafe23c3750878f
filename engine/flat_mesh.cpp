// Flat function layer: meshes.
#include "engine/corvane.h"
#include "engine/flat_check.h"
#include "engine/geometry/mesh.h"

namespace corvane {

// A rejected parent yields nullptr before any mesh is made; otherwise TMesh builds the mesh under
// parent.
TMesh* CreateMesh(TEntity* parent) {
  if (!Optional(parent, "CreateMesh", "parent")) return nullptr;
  return TMesh::CreateMesh(parent);
}
TMesh* CreateCube(TEntity* parent) {
  if (!Optional(parent, "CreateCube", "parent")) return nullptr;
  return TMesh::CreateCube(parent);
}
// segments reaches TMesh::CreateSphere unchecked, so any limit on it is applied there or nowhere.
TMesh* CreateSphere(int segments, TEntity* parent) {
  if (!Optional(parent, "CreateSphere", "parent")) return nullptr;
  return TMesh::CreateSphere(segments, parent);
}
// segments and solid pass through unchecked, as they do for CreateCone below.
TMesh* CreateCylinder(int segments, int solid, TEntity* parent) {
  if (!Optional(parent, "CreateCylinder", "parent")) return nullptr;
  return TMesh::CreateCylinder(segments, solid, parent);
}
TMesh* CreateCone(int segments, int solid, TEntity* parent) {
  if (!Optional(parent, "CreateCone", "parent")) return nullptr;
  return TMesh::CreateCone(segments, solid, parent);
}
TMesh* CopyMesh(TMesh* mesh, TEntity* parent) {
  // The || short-circuits: when mesh is rejected the parent check never runs, so a bad call with
  // two bad arguments reports only the first.
  if (!Given(mesh, "CopyMesh", "mesh") || !Optional(parent, "CopyMesh", "parent")) return nullptr;
  return mesh->CopyMesh(parent);
}
// Returns nullptr both on a failed check and after the merge, so the result cannot tell the caller
// whether AddMesh ran.
TMesh* AddMesh(TMesh* mesh, TMesh* target) {
  if (!Given(mesh, "AddMesh", "mesh") || !Given(target, "AddMesh", "target")) return nullptr;
  mesh->AddMesh(target);
  return nullptr;
}
// Like the other mesh edits below, returns nullptr whether or not the flip ran.
TMesh* FlipMesh(TMesh* mesh) {
  if (!Given(mesh, "FlipMesh", "mesh")) return nullptr;
  mesh->FlipMesh();
  return nullptr;
}
TMesh* PaintMesh(TMesh* mesh, TBrush* brush) {
  if (!Given(mesh, "PaintMesh", "mesh")) return nullptr;
  // brush must pass its check before it is dereferenced into the reference PaintMesh takes.
  if (!Given(brush, "PaintMesh", "brush")) return nullptr;
  mesh->PaintMesh(*brush);
  return nullptr;
}
TMesh* FitMesh(TMesh* mesh, float x, float y, float z, float width, float height, float depth,
               int uniform) {
  if (!Given(mesh, "FitMesh", "mesh")) return nullptr;
  mesh->FitMesh(x, y, z, width, height, depth, uniform);
  return nullptr;
}
TMesh* ScaleMesh(TMesh* mesh, float sx, float sy, float sz) {
  if (!Given(mesh, "ScaleMesh", "mesh")) return nullptr;
  mesh->ScaleMesh(sx, sy, sz);
  return nullptr;
}
TMesh* RotateMesh(TMesh* mesh, float pitch, float yaw, float roll) {
  if (!Given(mesh, "RotateMesh", "mesh")) return nullptr;
  mesh->RotateMesh(pitch, yaw, roll);
  return nullptr;
}
TMesh* PositionMesh(TMesh* mesh, float dx, float dy, float dz) {
  if (!Given(mesh, "PositionMesh", "mesh")) return nullptr;
  mesh->PositionMesh(dx, dy, dz);
  return nullptr;
}
// A failed check returns 0; otherwise the mesh's own result comes back unchanged.
int UpdateNormals(TMesh* mesh) {
  if (!Given(mesh, "UpdateNormals", "mesh")) return 0;
  return mesh->UpdateNormals();
}
TSurface* CreateSurface(TMesh* mesh, TBrush* brush) {
  if (!Given(mesh, "CreateSurface", "mesh") || !Optional(brush, "CreateSurface")) return nullptr;
  return mesh->CreateSurface(brush);
}
// The size queries return 0.0f on a failed check, the same value a mesh of zero extent would give.
float MeshWidth(TMesh* mesh) {
  if (!Given(mesh, "MeshWidth", "mesh")) return 0.0f;
  return mesh->MeshWidth();
}
float MeshHeight(TMesh* mesh) {
  if (!Given(mesh, "MeshHeight", "mesh")) return 0.0f;
  return mesh->MeshHeight();
}
float MeshDepth(TMesh* mesh) {
  if (!Given(mesh, "MeshDepth", "mesh")) return 0.0f;
  return mesh->MeshDepth();
}
int CountSurfaces(TMesh* mesh) {
  if (!Given(mesh, "CountSurfaces", "mesh")) return 0;
  return mesh->CountSurfaces();
}
// index is not range-checked here, unlike vertex numbers in the surface layer; GetSurface receives
// it as given.
TSurface* GetSurface(TMesh* mesh, int index) {
  if (!Given(mesh, "GetSurface", "mesh")) return nullptr;
  return mesh->GetSurface(index);
}
TSurface* FindSurface(TMesh* mesh, TBrush* brush) {
  // brush is required here, while CreateSurface lets it be absent.
  if (!Given(mesh, "FindSurface", "mesh") || !Given(brush, "FindSurface")) return nullptr;
  return mesh->FindSurface(brush);
}

}  // namespace corvane
