// TMesh's model-file creators: LoadAnimMesh picks the reader by the file name
// and LoadMesh flattens what it loaded into one mesh.
#include "engine/geometry/mesh.h"
#include "engine/loaders/loader_3ds.h"
#include "engine/loaders/loader_b3d.h"
#include "platform/files.h"

namespace corvane {

TMesh* TMesh::LoadAnimMesh(const std::string& file, TEntity* parent) {
  // Exact, case-sensitive: "x.3DS" is not taken for a 3DS file.
  if (file.size() >= 4 && file.compare(file.size() - 4, 4, ".3ds") == 0) {
    return T3DSLoader::Load(file);  // a 3DS model has no parent
  }
  if (platform::FileType(file) == platform::FILETYPE_NONE) return CreateCube(nullptr);
  return TModel::LoadAnimB3D(file, parent);
}

TMesh* TMesh::LoadMesh(const std::string& file, TEntity* parent) {
  TMesh* loaded = LoadAnimMesh(file, nullptr);
  if (!loaded) return nullptr;
  loaded->HideEntity();
  TMesh* mesh = loaded->CollapseAnimMesh(nullptr);
  loaded->FreeEntity();
  mesh->class_name = "Mesh";
  mesh->RegisterEntity(parent);
  return mesh;
}

}  // namespace corvane
