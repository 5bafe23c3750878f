// TMesh's model-file creators: LoadAnimMesh picks the reader by what the file
// holds and LoadMesh flattens what it loaded into one mesh.
#include <cctype>
#include <cstdint>
#include <vector>

#include "engine/geometry/mesh.h"
#include "engine/loaders/loader_3ds.h"
#include "engine/loaders/loader_b3d.h"
#include "platform/files.h"
#include "platform/log.h"

namespace corvane {

namespace {

// The name ends in ".3ds", in any letter case (model files come from
// case-blind systems: "plane.3DS").
bool Named3DS(const std::string& file) {
  if (file.size() < 4 || file[file.size() - 4] != '.') return false;
  const char* ext = "3ds";
  for (int i = 0; i < 3; ++i)
    if (std::tolower(static_cast<unsigned char>(file[file.size() - 3 + i])) != ext[i])
      return false;
  return true;
}

enum class Kind { k3DS, kB3D, kUnknown };

// What the file starts with: a 3DS main chunk (id 0x4D4D, little-endian) or
// the "BB3D" tag.
Kind Sniff(const std::string& file) {
  std::vector<std::uint8_t> head;
  if (!platform::ReadFileStart(file, 4, head) || head.size() < 2) return Kind::kUnknown;
  if (head[0] == 0x4D && head[1] == 0x4D) return Kind::k3DS;
  if (head.size() == 4 && head[0] == 'B' && head[1] == 'B' && head[2] == '3' && head[3] == 'D')
    return Kind::kB3D;
  return Kind::kUnknown;
}

}  // namespace

// The reader is chosen by content; the name only breaks the tie for a file
// that is neither or cannot be read (the reader it picks then says what is
// wrong). A missing file named ".3ds" gives null, any other missing file the
// placeholder cube; both say so.
TMesh* TMesh::LoadAnimMesh(const std::string& file, TEntity* parent) {
  if (platform::FileType(file) == platform::FILETYPE_NONE) {
    if (Named3DS(file)) return T3DSLoader::Load(file);  // names the file it cannot read
    platform::ErrorMessage("Cannot load mesh \"" + file +
                           "\": file not found (a cube stands in for it)");
    return CreateCube(nullptr);
  }
  const Kind kind = Sniff(file);
  if (kind == Kind::k3DS || (kind == Kind::kUnknown && Named3DS(file)))
    return T3DSLoader::Load(file);  // a 3DS model has no parent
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
