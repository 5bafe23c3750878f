// The B3D fixture builder and the corpus index shared by the B3D tests.
#include "support/b3d_fixture.h"

#include <cstdio>

namespace b3dtest {

using bytefix::PutF32;
using bytefix::PutStr;
using bytefix::PutU32;

// The tag's bytes are copied as given and the size field counts only the payload, so Chunk("TRIS",
// 8 bytes) is 16 bytes long with 8 in its size.
Bytes Chunk(const std::string& tag, const Bytes& payload) {
  Bytes b(tag.begin(), tag.end());
  PutU32(b, static_cast<std::uint32_t>(payload.size()));
  b.insert(b.end(), payload.begin(), payload.end());
  return b;
}

Bytes File(const Bytes& chunks, std::int32_t version) {
  // The version goes first inside the BB3D payload, so the outer size is 4 plus the size of
  // `chunks`.
  return Chunk("BB3D", Cat({Ints({version}), chunks}));
}

Bytes Ints(std::initializer_list<std::int32_t> v) {
  Bytes b;
  for (std::int32_t i : v) PutU32(b, static_cast<std::uint32_t>(i));
  return b;
}

Bytes Floats(std::initializer_list<float> v) {
  Bytes b;
  for (float f : v) PutF32(b, f);
  return b;
}

Bytes Node(const std::string& name, const std::array<float, 3>& pos, const Bytes& children,
           const std::array<float, 4>& rot, const std::array<float, 3>& scale) {
  Bytes b;
  PutStr(b, name);
  // In the record, scale comes before rotation, though the arguments give rotation first; the
  // children follow the ten floats.
  b = Cat({b,
           Floats({pos[0], pos[1], pos[2], scale[0], scale[1], scale[2], rot[0], rot[1], rot[2],
                   rot[3]}),
           children});
  return Chunk("NODE", b);
}

Bytes Mesh(std::int32_t brush, const Bytes& children) {
  return Chunk("MESH", Cat({Ints({brush}), children}));
}

Bytes Vrts(const std::vector<float>& xyz, std::int32_t flags) {
  // The flags and two zero ints come first, then three floats per vertex.
  Bytes b = Ints({flags, 0, 0});
  for (float f : xyz) PutF32(b, f);
  return Chunk("VRTS", b);
}

Bytes Tris(std::int32_t brush, const std::vector<std::int32_t>& corners) {
  // Corner indices are stored as raw 32-bit values, so a brush of -1 becomes all one bits through
  // the unsigned cast.
  Bytes b = Ints({brush});
  for (std::int32_t c : corners) PutU32(b, static_cast<std::uint32_t>(c));
  return Chunk("TRIS", b);
}

Bytes Anim(std::int32_t frames) {
  // The 0 before the frame count and the 30.0 after it are the same in every ANIM built here.
  return Chunk("ANIM", Cat({Ints({0, frames}), Floats({30})}));
}

Bytes Bone(const std::vector<std::pair<std::int32_t, float>>& weights) {
  Bytes b;
  // Each pair takes 8 bytes: the vertex index, then its weight. An empty list gives an empty BONE
  // payload.
  for (const auto& [v, w] : weights) b = Cat({b, Ints({v}), Floats({w})});
  return Chunk("BONE", b);
}

namespace {

Bytes VectorKeys(std::int32_t flags, const std::vector<std::array<float, 4>>& frame_xyz) {
  Bytes b = Ints({flags});
  for (const auto& k : frame_xyz)
    b = Cat({b, Ints({static_cast<std::int32_t>(k[0])}), Floats({k[1], k[2], k[3]})});
  return Chunk("KEYS", b);
}

}  // namespace

Bytes PosKeys(const std::vector<std::array<float, 4>>& frame_xyz) {
  return VectorKeys(1, frame_xyz);
}

Bytes ScaleKeys(const std::vector<std::array<float, 4>>& frame_xyz) {
  return VectorKeys(2, frame_xyz);
}

Bytes RotKeys(const std::vector<std::array<float, 5>>& frame_wxyz) {
  // The flag is 4 and each key takes 20 bytes: the frame, then w, x, y, z.
  Bytes b = Ints({4});
  for (const auto& k : frame_wxyz)
    b = Cat({b, Ints({static_cast<std::int32_t>(k[0])}), Floats({k[1], k[2], k[3], k[4]})});
  return Chunk("KEYS", b);
}

Bytes Brus(const std::vector<std::pair<std::string, std::int32_t>>& name_tex) {
  // The leading 1 is written once for the whole chunk and matches the one texture slot each brush
  // is given below.
  Bytes b = Ints({1});
  for (const auto& [name, tex] : name_tex) {
    PutStr(b, name);
    // Each brush has a fixed white colour (1, 1, 1, 1) and a trailing 0, then ints 0, 0 and its
    // texture index.
    b = Cat({b, Floats({1, 1, 1, 1, 0}), Ints({0, 0, tex})});
  }
  return Chunk("BRUS", b);
}

Bytes Texs(const std::string& file, std::int32_t flags, std::int32_t blend) {
  Bytes b;
  PutStr(b, file);
  // The five floats after flags and blend are the same for every texture built here.
  return Chunk("TEXS", Cat({b, Ints({flags, blend}), Floats({0, 0, 1, 1, 0})}));
}

Bytes QuadMesh(std::int32_t brush) {
  return Mesh(brush,
              Cat({Vrts({0, 0, 0, 0, 1, 0, 1, 1, 0, 1, 0, 0}), Tris(-1, {0, 1, 2, 0, 2, 3})}));
}

std::vector<CorpusFile> CorpusB3D() {
  std::vector<CorpusFile> out;
  for (const auto& cols : bytefix::ReadTsv(ModelsDir() + "/MANIFEST.tsv")) {
    // Only rows with at least 13 columns, type b3d and a path under b3d/ are kept. A missing
    // manifest gives no rows, so the result is empty.
    if (cols.size() < 13 || cols[1] != "b3d" || cols[0].rfind("b3d/", 0) != 0) continue;
    const std::string& notes = cols[12];
    const std::size_t at = notes.find("file: ");
    CorpusFile c;
    c.path = cols[0];
    // A row whose notes lack "file: " or any of the eight counts is dropped rather than kept with
    // zeros.
    if (at == std::string::npos ||
        std::sscanf(notes.c_str() + at,
                    "file: %d MESH/%d verts/%d tris/%d TRIS chunks/%d BRUS/%d BONE/%d KEYS "
                    "chunks/%d ANIM",
                    &c.meshes, &c.vertices, &c.tris, &c.tris_chunks, &c.brushes, &c.bones,
                    &c.keys_chunks, &c.anims) != 8)
      continue;
    out.push_back(c);
  }
  // The other importer's raw-mode figures.
  for (const auto& cols : bytefix::ReadTsv(ModelsDir() + "/ASSIMP_DETAILS.tsv")) {
    // Only raw-mode rows with at least 16 columns and a 0 in column 3 count. Each is joined by
    // path to the files already found, and rows naming no such file change nothing.
    if (cols.size() < 16 || cols[1] != "raw" || cols[3] != "0") continue;
    for (CorpusFile& c : out) {
      if (c.path != cols[0]) continue;
      c.assimp_ok = true;
      // std::stoi throws when a count column is not a number.
      c.assimp_faces = std::stoi(cols[6]);
      c.assimp_bones = std::stoi(cols[7]);
      // When a box column does not parse, the fields it misses keep their zero start values.
      std::sscanf(cols[14].c_str(), "%f %f %f", &c.assimp_min[0], &c.assimp_min[1],
                  &c.assimp_min[2]);
      std::sscanf(cols[15].c_str(), "%f %f %f", &c.assimp_max[0], &c.assimp_max[1],
                  &c.assimp_max[2]);
    }
  }
  return out;
}

}  // namespace b3dtest
