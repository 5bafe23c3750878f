// T3DSLoader: replays a parsed 3DS model against the engine (surfaces,
// brushes, textures) and wraps the file access, the directory switch and the
// diagnostics around it.
#include "engine/loaders/loader_3ds.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <filesystem>
#include <map>

#include "engine/loaders/dir_guard.h"
#include "platform/files.h"
#include "platform/log.h"

namespace corvane {

namespace {

bool SameIgnoringCase(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}

// The regular files of the current directory. A listing is reused while the
// directory's modification time is unchanged and was already older than the
// listing by a margin, so a change within the file system's timestamp
// granularity cannot hide behind an equal time.
std::vector<std::string> CurrentDirFiles() {
  namespace fs = std::filesystem;
  struct Listing {
    fs::file_time_type mtime, listed;
    std::vector<std::string> files;
  };
  static std::map<std::string, Listing> cache;
  std::error_code ec;
  const std::string dir = platform::CurrentDir();
  const fs::file_time_type mtime = fs::last_write_time(".", ec);
  if (ec) return {};
  const auto it = cache.find(dir);
  if (it != cache.end() && it->second.mtime == mtime &&
      mtime + std::chrono::seconds(2) < it->second.listed)
    return it->second.files;
  if (cache.size() >= 64) cache.clear();
  Listing& l = cache[dir];
  l.mtime = mtime;
  l.listed = fs::file_time_type::clock::now();
  l.files.clear();
  for (const auto& e : fs::directory_iterator(".", ec))
    if (e.is_regular_file(ec)) l.files.push_back(e.path().filename().string());
  return l.files;
}

void ReportProblems(const Model3DS& model, const std::string& url) {
  if (model.problem_count == 0) return;
  std::string line = "Damaged 3DS file " + url + ": " + model.problems.front();
  if (model.problem_count > 1)
    line += " (and " + std::to_string(model.problem_count - 1) + " more problems)";
  platform::ErrorMessage(line);
}

}  // namespace

TMesh* T3DSLoader::Load(const std::string& url) {
  std::vector<std::uint8_t> bytes;
  if (!platform::ReadFileBytes(url, bytes)) {
    platform::ErrorMessage("Cannot read 3DS file " + url + ": file not found or unreadable");
    return nullptr;
  }
  Model3DS model;
  if (!Parse3DS(bytes, model)) {
    platform::Log(platform::LOG_TRACE, "3DS " + url + ": No 3DS File");
    platform::ErrorMessage("Not a 3DS file: " + url +
                           " (its first chunk is not a main chunk the size of the file)");
    return nullptr;
  }
  bytes = {};
  TMesh* mesh = nullptr;
  {
    const DirGuard dir(url);
    mesh = Build(model, url);
  }
  return mesh;
}

TMesh* T3DSLoader::Build(const Model3DS& model, const std::string& url) {
  T3DSLoader loader(model);
  loader.url_ = url;
  loader.Mesh = TMesh::CreateMesh(nullptr);
  loader.Run();
  loader.FinishObject();
  loader.Mesh->UpdateNormals();
  if (loader.Surface) {
    loader.Trace(std::to_string(loader.Surface->tri_array_size));
    loader.Trace(std::to_string(loader.Surface->no_verts));
  }
  ReportProblems(model, url);
  return loader.Mesh;
}

void T3DSLoader::Trace(const std::string& line) {
  if (platform::LogWants(platform::LOG_TRACE))
    platform::Log(platform::LOG_TRACE, "3DS " + url_ + ": " + line);
}

void T3DSLoader::Run() {
  for (const Step3DS& s : model_.steps) {
    switch (s.op) {
      case Op3DS::kObject:
        ReadTriMesh();
        break;
      case Op3DS::kVertices:
        ReadVertexList(s);
        break;
      case Op3DS::kFaces:
        ReadFaceList(s);
        break;
      case Op3DS::kFaceMaterial:
        ReadFaceMatList(s);
        break;
      case Op3DS::kTexCoords:
        ReadTexCoords(s);
        break;
      case Op3DS::kMaterial:
        ReadBrushBlock();
        break;
      case Op3DS::kMaterialName:
        if (Brush) Brush->name = model_.names[s.first];
        break;
      case Op3DS::kTextureMap:
        ReadMap(s.chunk);
        break;
      case Op3DS::kMapFile:
        LoadMap(s);
        break;
      case Op3DS::kMapParam:
        ReadMapParam(s);
        break;
    }
  }
}

void T3DSLoader::ReadTriMesh() {
  FinishObject();
  Surface = Mesh->CreateSurface(nullptr);
}

// Positions go in as the file has them; the surface stores its own convention.
void T3DSLoader::ReadVertexList(const Step3DS& s) {
  if (!Surface) return;
  for (std::uint32_t i = s.first; i < s.first + s.count; ++i) {
    const Model3DS::Vertex& v = model_.vertices[i];
    Surface->AddVertex(v[0], v[1], v[2]);
  }
}

void T3DSLoader::ReadFaceList(const Step3DS& s) {
  if (!Surface) return;
  face_base_ = Surface->no_tris;
  for (std::uint32_t i = s.first; i < s.first + s.count; ++i) {
    const Model3DS::Face& f = model_.faces[i];
    Surface->AddTriangle(f[0], f[1], f[2]);
  }
}

// The named material's faces: applied when the object is complete.
void T3DSLoader::ReadFaceMatList(const Step3DS& s) {
  const std::string& name = model_.names[s.first];
  Trace(name);
  if (!Surface) return;
  for (const auto& b : Brushs) {
    if (b->name != name) continue;
    std::vector<int> tris;
    tris.reserve(s.count);
    for (std::uint32_t i = s.list; i < s.list + s.count; ++i) {
      const int t = face_base_ + model_.groups[i];
      if (t < Surface->no_tris) tris.push_back(t);
    }
    groups_.emplace_back(b.get(), std::move(tris));
    break;
  }
}

// Each material group of the object becomes a surface of its own, with the
// vertices its faces use, painted with its material (a face in two groups
// wears the later one). An object wholly in one group is painted as it is.
void T3DSLoader::FinishObject() {
  std::vector<std::pair<const TBrush*, std::vector<int>>> groups;
  groups.swap(groups_);
  if (!Surface || groups.empty()) return;
  TSurface* s = Surface;
  std::vector<int> owner(static_cast<std::size_t>(s->no_tris), -1);
  for (std::size_t g = 0; g < groups.size(); ++g)
    for (int t : groups[g].second) owner[static_cast<std::size_t>(t)] = static_cast<int>(g);
  if (!owner.empty() && std::all_of(owner.begin(), owner.end(),
                                    [&](int o) { return o >= 0 && o == owner.front(); })) {
    s->PaintSurface(*groups[static_cast<std::size_t>(owner.front())].first);
    return;
  }
  std::vector<int> remap(static_cast<std::size_t>(s->no_verts));
  for (std::size_t g = 0; g < groups.size(); ++g) {
    if (std::find(owner.begin(), owner.end(), static_cast<int>(g)) == owner.end()) continue;
    TSurface* part = Mesh->CreateSurface(nullptr);
    std::fill(remap.begin(), remap.end(), -1);
    for (std::size_t t = 0; t < owner.size(); ++t) {
      if (owner[t] != static_cast<int>(g)) continue;
      int c[3];
      for (int k = 0; k < 3; ++k) {
        const int v = s->TriangleVertex(static_cast<int>(t), k);
        int& to = remap[static_cast<std::size_t>(v)];
        if (to < 0) {
          to = part->AddVertex(s->VertexX(v), s->VertexY(v), s->VertexZ(v));
          for (int set = 0; set < 2; ++set)
            part->VertexTexCoords(to, s->VertexU(v, set), s->VertexV(v, set), 0, set);
        }
        c[k] = to;
      }
      part->AddTriangle(c[0], c[1], c[2]);
    }
    part->PaintSurface(*groups[g].first);
  }
  // The object's own surface keeps the faces of no group, or goes.
  std::vector<int> rest;
  for (std::size_t t = 0; t < owner.size(); ++t)
    if (owner[t] < 0)
      for (int k = 0; k < 3; ++k) rest.push_back(s->TriangleVertex(static_cast<int>(t), k));
  s->ClearSurface(0, 1);
  for (std::size_t i = 0; i + 2 < rest.size(); i += 3)
    s->AddTriangle(rest[i], rest[i + 1], rest[i + 2]);
  if (rest.empty()) {
    auto& list = Mesh->surf_list;
    list.erase(std::remove_if(list.begin(), list.end(),
                              [&](const Ref<TSurface>& r) { return r.get() == s; }),
               list.end());
    Mesh->no_surfs = static_cast<int>(list.size());
  }
  Surface = Mesh->surf_list.back().get();  // the last surface made (the trace names it)
}

void T3DSLoader::ReadTexCoords(const Step3DS& s) {
  if (!Surface) return;
  for (std::uint32_t i = 0; i < s.count; ++i) {
    const Model3DS::TexCoord& t = model_.uvs[s.first + i];
    const int vid = static_cast<int>(i);
    Surface->VertexTexCoords(vid, t[0], -t[1], 0, 0);
    Surface->VertexTexCoords(vid, t[0], -t[1], 0, 1);
  }
}

// Material colours in the file are not read: every material is white.
void T3DSLoader::ReadBrushBlock() {
  Brushs.emplace_back(TBrush::CreateBrush(255, 255, 255));
  Brush = Brushs.back().get();
}

void T3DSLoader::ReadMap(std::uint16_t id) {
  Texture = new TTexture;  // placeholder until the map's file is loaded
  TextureLayer = id;
}

// The map file as named, or else the one file of the current directory whose
// name differs only in letter case: 3DS files come from case-blind systems
// and name their maps in upper case ("TEST.PNG" for test.png). The directory
// is looked at once per load at most. Empty when there is none.
std::string T3DSLoader::FindMapFile(const std::string& name) {
  if (name.empty()) return {};
  if (platform::FileType(name) == platform::FILETYPE_FILE) return name;
  if (name.find_first_of("/\\") != std::string::npos) return {};
  if (!listed_) {
    listed_ = true;
    dir_files_ = CurrentDirFiles();
  }
  std::string found;
  for (const std::string& entry : dir_files_) {
    if (!SameIgnoringCase(entry, name)) continue;
    if (!found.empty()) return {};  // ambiguous
    found = entry;
  }
  return found;
}

void T3DSLoader::LoadMap(const Step3DS& s) {
  const std::string& name = model_.names[s.first];
  Trace(name);
  if (!Brush) return;
  const std::string file = FindMapFile(name);
  if (file.empty()) {  // the model still loads, without that picture
    platform::Log(
        platform::LOG_WARNING,
        "3DS " + url_ + ": map \"" + name + "\" not found beside the model; the layer stays empty");
    return;
  }
  TTexture* tex = TTexture::LoadTexture(file, TTexture::kMasked);
  if (!tex) return;  // undecodable: the platform has named the file
  Texture = tex;
  Brush->BrushTexture(tex, 0, TextureLayer == kChunkTextureMap1 ? 0 : 1);
}

// Stored as read: a u scale of 2 tiles the map twice. The texture may be
// shared through the cache, so the values reach every material using it.
void T3DSLoader::ReadMapParam(const Step3DS& s) {
  if (!Texture) return;
  switch (s.chunk) {
    case kChunkMapUScale:
      Texture->u_scale = s.value;
      break;
    case kChunkMapVScale:
      Texture->v_scale = s.value;
      break;
    case kChunkMapUOffset:
      Texture->u_pos = s.value;
      break;
    case kChunkMapVOffset:
      Texture->v_pos = s.value;
      break;
    case kChunkMapRotation:
      Texture->angle = s.value;
      break;
    default:
      break;
  }
}

}  // namespace corvane
