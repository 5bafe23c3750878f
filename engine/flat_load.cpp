// Flat function layer: loading model files.
#include "engine/corvane.h"
#include "engine/geometry/mesh.h"

namespace corvane {

TMesh* LoadMesh(const std::string& file, TEntity* parent) {
  return TMesh::LoadMesh(file, parent);
}
TMesh* LoadAnimMesh(const std::string& file, TEntity* parent) {
  return TMesh::LoadAnimMesh(file, parent);
}

}  // namespace corvane
