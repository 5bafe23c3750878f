// Flat function layer: loading model files.
#include "engine/corvane.h"
#include "engine/flat_check.h"
#include "engine/geometry/mesh.h"

namespace corvane {

// When the check on parent fails, nothing is loaded and nullptr comes back; file itself is passed
// on unchecked.
TMesh* LoadMesh(const std::string& file, TEntity* parent) {
  if (!Optional(parent, "LoadMesh", "parent")) return nullptr;
  return TMesh::LoadMesh(file, parent);
}
// Same gate as LoadMesh, forwarding to TMesh::LoadAnimMesh.
TMesh* LoadAnimMesh(const std::string& file, TEntity* parent) {
  if (!Optional(parent, "LoadAnimMesh", "parent")) return nullptr;
  return TMesh::LoadAnimMesh(file, parent);
}

}  // namespace corvane
