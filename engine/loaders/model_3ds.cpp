// The 3DS chunk walk behind Parse3DS (see model_3ds.h for the rules on
// damaged files).
#include "engine/loaders/model_3ds.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/loaders/chunk_reader.h"

namespace corvane {

namespace {

constexpr std::size_t kHeaderBytes = 6;
constexpr std::size_t kListedProblems = 8;

std::string Hex(std::uint16_t id) {
  char buf[8];
  std::snprintf(buf, sizeof buf, "0x%04X", id);
  return buf;
}

float Finite(float v, bool& fixed) {
  if (std::isfinite(v)) return v;
  fixed = true;
  return 0.0f;
}

// Room for `n` more records, growing geometrically so many small lists stay linear.
template <class V>
void Grow(V& v, std::size_t n) {
  if (v.capacity() - v.size() < n) v.reserve(std::max(v.size() + n, 2 * v.capacity()));
}

struct Header {
  std::uint16_t id = 0;
  std::size_t start = 0;  // offset of the header
  std::size_t end = 0;    // declared end (may lie past the data)
};

class Walker {
 public:
  Walker(std::span<const std::uint8_t> bytes, Model3DS& m) : r_(bytes), m_(m) {}

  bool Run() {
    std::uint16_t id = 0;
    std::uint32_t size = 0;
    if (!r_.ReadU16(id) || !r_.ReadU32(size) || id != kChunkMain || size != r_.Size()) return false;
    Header h;
    bool editor = false;
    while (NextHeader(h)) {
      if (h.id == kChunkEditor) {
        editor = true;
        break;
      }
      r_.Seek(h.end);
    }
    if (editor) {
      while (NextHeader(h)) Act(h);
    }
    DropBadFaces();
    return true;
  }

 private:
  void Problem(const std::string& what) {
    if (m_.problems.size() < kListedProblems) m_.problems.push_back(what);
    ++m_.problem_count;
  }

  // Reads the next chunk header; false ends the walk (end of data, or a size
  // that cannot be walked).
  bool NextHeader(Header& h) {
    if (r_.Eof()) return false;
    h.start = r_.Pos();
    std::uint32_t size = 0;
    if (r_.Left(r_.Size()) < kHeaderBytes) {
      Problem(std::to_string(r_.Left(r_.Size())) + " stray bytes at the end");
      r_.Seek(r_.Size());
      return false;
    }
    r_.ReadU16(h.id);
    r_.ReadU32(size);
    if (size < kHeaderBytes) {
      Problem("chunk " + Hex(h.id) + " at offset " + std::to_string(h.start) +
              " has an impossible size " + std::to_string(size));
      r_.Seek(r_.Size());
      return false;
    }
    h.end = h.start + size;
    if (h.end > r_.Size() && !reported_truncation_) {
      reported_truncation_ = true;
      Problem("chunk " + Hex(h.id) + " at offset " + std::to_string(h.start) +
              " runs past the end of the file");
    }
    return true;
  }

  std::uint32_t Name(const Header& h, const char* what) {
    bool terminated = false;
    m_.names.push_back(r_.ReadCString(h.end, kMaxName3DS, terminated));
    if (!terminated)
      Problem(std::string(what) + " at offset " + std::to_string(h.start) +
              " is not terminated within its chunk");
    return static_cast<std::uint32_t>(m_.names.size() - 1);
  }

  // A count field followed by `count` records of `record` bytes, cut to what
  // the chunk holds.
  std::uint32_t Count(const Header& h, std::size_t record, const char* what, bool& cut) {
    std::uint16_t n = 0;
    cut = true;
    if (r_.Left(h.end) < 2 || !r_.ReadU16(n)) {
      Problem(std::string(what) + " at offset " + std::to_string(h.start) + " has no count");
      return 0;
    }
    const std::size_t fits = r_.Left(h.end) / record;
    if (n > fits) {
      Problem(std::string(what) + " at offset " + std::to_string(h.start) + " claims " +
              std::to_string(n) + " entries, its chunk holds " + std::to_string(fits));
      return static_cast<std::uint32_t>(fits);
    }
    cut = false;
    return n;
  }

  bool NeedObject(const Header& h, const char* what) {
    if (object_ >= 0) return true;
    Problem(std::string(what) + " at offset " + std::to_string(h.start) + " is outside an object");
    return false;
  }
  bool NeedMaterial(const Header& h, const char* what) {
    if (material_) return true;
    Problem(std::string(what) + " at offset " + std::to_string(h.start) + " is outside a material");
    return false;
  }

  void Act(const Header& h) {
    switch (h.id) {
      case kChunkObject: {  // the name is not kept; sub-chunks follow
        bool terminated = false;
        r_.ReadCString(h.end, kMaxName3DS, terminated);
        if (!terminated) {
          Problem("object name at offset " + std::to_string(h.start) + " is not terminated");
          r_.Seek(h.end);
        }
        return;
      }
      case kChunkTriMesh:
        m_.steps.push_back({Op3DS::kObject});
        ++object_;
        verts_.push_back(0);
        return;
      case kChunkVertexList:
        Vertices(h);
        break;
      case kChunkFaceList:
        Faces(h);
        return;  // sub-chunks follow the faces
      case kChunkFaceMaterial:
        FaceMaterial(h);
        break;
      case kChunkTexCoords:
        TexCoords(h);
        break;
      case kChunkMaterial:
        m_.steps.push_back({Op3DS::kMaterial});
        material_ = true;
        return;
      case kChunkMaterialName:
        if (NeedMaterial(h, "material name"))
          m_.steps.push_back({Op3DS::kMaterialName, h.id, Name(h, "material name")});
        break;
      case kChunkAmbient:
      case kChunkDiffuse:
      case kChunkSpecular:
      case kChunkShininess:
        return;  // colour and percentage sub-chunks are skipped one by one
      case kChunkTextureMap1:
      case kChunkTextureMap2:
        m_.steps.push_back({Op3DS::kTextureMap, h.id});
        map_ = true;
        return;
      case kChunkMapFile:
        if (NeedMaterial(h, "map file name"))
          m_.steps.push_back({Op3DS::kMapFile, h.id, Name(h, "map file name")});
        break;
      case kChunkMapVScale:
      case kChunkMapUScale:
      case kChunkMapUOffset:
      case kChunkMapVOffset:
      case kChunkMapRotation:
        MapParam(h);
        break;
      default:
        break;
    }
    // Leaf chunks and unknown chunks resume at their declared end, so bytes a
    // count does not cover are never taken for chunk headers.
    r_.Seek(h.end);
  }

  void Vertices(const Header& h) {
    bool cut = false;
    const std::uint32_t n = Count(h, 12, "vertex list", cut);
    if (!NeedObject(h, "vertex list")) return;
    const auto first = static_cast<std::uint32_t>(m_.vertices.size());
    Grow(m_.vertices, n);
    bool fixed = false;
    for (std::uint32_t i = 0; i < n; ++i) {
      const float x = Finite(r_.F32Unchecked(), fixed);
      const float y = Finite(r_.F32Unchecked(), fixed);
      const float z = Finite(r_.F32Unchecked(), fixed);
      m_.vertices.push_back({x, y, z});
    }
    if (fixed)
      Problem("vertex list at offset " + std::to_string(h.start) +
              " has non-finite coordinates (set to 0)");
    m_.steps.push_back({Op3DS::kVertices, h.id, first, n});
    verts_.back() += n;
  }

  void Faces(const Header& h) {
    bool cut = false;
    const std::uint32_t n = Count(h, 8, "face list", cut);
    if (!NeedObject(h, "face list")) {
      r_.Seek(h.end);
      return;
    }
    const auto first = static_cast<std::uint32_t>(m_.faces.size());
    Grow(m_.faces, n);
    for (std::uint32_t i = 0; i < n; ++i) {
      const std::uint16_t a = r_.U16Unchecked();
      const std::uint16_t b = r_.U16Unchecked();
      const std::uint16_t c = r_.U16Unchecked();
      r_.U16Unchecked();  // edge and visibility flags
      m_.faces.push_back({a, b, c});
    }
    m_.steps.push_back({Op3DS::kFaces, h.id, first, n});
    // A cut list fills its chunk: nothing after it can be a sub-chunk.
    if (cut) r_.Seek(h.end);
  }

  // A material group: its name, then the faces (indices into the face list
  // it sits in) that wear it.
  void FaceMaterial(const Header& h) {
    Step3DS s{Op3DS::kFaceMaterial, h.id, Name(h, "face material name")};
    bool cut = false;
    const std::uint32_t n = Count(h, 2, "face material list", cut);
    s.list = static_cast<std::uint32_t>(m_.groups.size());
    Grow(m_.groups, n);
    for (std::uint32_t i = 0; i < n; ++i) m_.groups.push_back(r_.U16Unchecked());
    s.count = n;
    m_.steps.push_back(s);
  }

  void TexCoords(const Header& h) {
    bool cut = false;
    std::uint32_t n = Count(h, 8, "texture coordinate list", cut);
    if (!NeedObject(h, "texture coordinate list")) return;
    if (n > verts_.back()) {
      Problem("texture coordinate list at offset " + std::to_string(h.start) + " has " +
              std::to_string(n) + " entries for " + std::to_string(verts_.back()) + " vertices");
      n = verts_.back();
    }
    const auto first = static_cast<std::uint32_t>(m_.uvs.size());
    Grow(m_.uvs, n);
    bool fixed = false;
    for (std::uint32_t i = 0; i < n; ++i) {
      const float u = Finite(r_.F32Unchecked(), fixed);
      const float v = Finite(r_.F32Unchecked(), fixed);
      m_.uvs.push_back({u, v});
    }
    if (fixed)
      Problem("texture coordinate list at offset " + std::to_string(h.start) +
              " has non-finite values (set to 0)");
    m_.steps.push_back({Op3DS::kTexCoords, h.id, first, n});
  }

  void MapParam(const Header& h) {
    float v = 0;
    if (r_.Left(h.end) < 4 || !r_.ReadF32(v)) {
      Problem("map parameter " + Hex(h.id) + " at offset " + std::to_string(h.start) +
              " is too short");
      return;
    }
    if (!map_) {
      Problem("map parameter " + Hex(h.id) + " at offset " + std::to_string(h.start) +
              " is outside a texture map");
      return;
    }
    m_.steps.push_back({Op3DS::kMapParam, h.id, 0, 0, v});
  }

  // Faces are checked against their object's final vertex count, so a face
  // list may come before or after the vertices it uses.
  void DropBadFaces() {
    int object = -1;
    std::size_t out = 0, dropped = 0, bad_groups = 0;
    // The face list the material groups that follow it index: for each of
    // its faces as written, the index it has as kept (-1: dropped).
    std::vector<std::int32_t> renumber;
    for (Step3DS& s : m_.steps) {
      if (s.op == Op3DS::kObject) {
        ++object;
        renumber.clear();
      }
      if (s.op == Op3DS::kFaceMaterial) {
        const std::uint32_t first = s.list;
        std::uint32_t kept = first;
        for (std::uint32_t i = first; i < first + s.count; ++i) {
          const std::uint16_t f = m_.groups[i];
          if (f < renumber.size() && renumber[f] >= 0) {
            m_.groups[kept++] = static_cast<std::uint16_t>(renumber[f]);
          } else {
            ++bad_groups;
          }
        }
        s.count = kept - first;
        continue;
      }
      if (s.op != Op3DS::kFaces) continue;
      const std::uint32_t nv = verts_[static_cast<std::size_t>(object)];
      const std::size_t kept_first = out;
      renumber.assign(s.count, -1);
      for (std::uint32_t i = s.first; i < s.first + s.count; ++i) {
        const Model3DS::Face& f = m_.faces[i];
        if (f[0] < nv && f[1] < nv && f[2] < nv) {
          renumber[i - s.first] = static_cast<std::int32_t>(out - kept_first);
          m_.faces[out++] = f;
        } else {
          ++dropped;
        }
      }
      s.first = static_cast<std::uint32_t>(kept_first);
      s.count = static_cast<std::uint32_t>(out - kept_first);
    }
    m_.faces.resize(out);
    if (dropped > 0)
      Problem(std::to_string(dropped) +
              " faces use vertices past their object's "
              "vertex list and were dropped");
    if (bad_groups > 0)
      Problem(std::to_string(bad_groups) +
              " material group entries name no face of their face list (dropped)");
  }

  ChunkReader r_;
  Model3DS& m_;
  int object_ = -1;                   // index of the current object, -1 before the first
  std::vector<std::uint32_t> verts_;  // vertex count of each object so far
  bool material_ = false;
  bool map_ = false;
  bool reported_truncation_ = false;
};

}  // namespace

std::size_t Model3DS::CountSteps(Op3DS op) const {
  return static_cast<std::size_t>(
      std::count_if(steps.begin(), steps.end(), [op](const Step3DS& s) { return s.op == op; }));
}

bool Parse3DS(std::span<const std::uint8_t> bytes, Model3DS& model) {
  model = Model3DS{};
  return Walker(bytes, model).Run();
}

}  // namespace corvane
