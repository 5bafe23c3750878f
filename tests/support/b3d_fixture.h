// Shared by the B3D tests: a builder for small hand-made B3D byte fixtures
// and the B3D rows of the model corpus (with the counts of the MANIFEST's
// independent chunk walk and the other importer's bounding box).
#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "support/byte_fixture.h"

namespace b3dtest {

using bytefix::Bytes;
using bytefix::Cat;
using bytefix::ModelsDir;
using bytefix::WriteBytes;

// A chunk: tag, size of the payload, payload.
Bytes Chunk(const std::string& tag, const Bytes& payload);
// The whole file: "BB3D", size, version, then the chunks.
Bytes File(const Bytes& chunks, std::int32_t version = 1);

Bytes Ints(std::initializer_list<std::int32_t> v);
Bytes Floats(std::initializer_list<float> v);

// NODE at `pos` turned by `rot` (w, x, y, z) and scaled by `scale`; `children`
// follow the record.
Bytes Node(const std::string& name, const std::array<float, 3>& pos, const Bytes& children,
           const std::array<float, 4>& rot = {1, 0, 0, 0},
           const std::array<float, 3>& scale = {1, 1, 1});
Bytes Mesh(std::int32_t brush, const Bytes& children);
// VRTS without normals, colours or texture coordinates: x, y, z per vertex.
Bytes Vrts(const std::vector<float>& xyz, std::int32_t flags = 0);
Bytes Tris(std::int32_t brush, const std::vector<std::int32_t>& corners);
Bytes Anim(std::int32_t frames);
Bytes Bone(const std::vector<std::pair<std::int32_t, float>>& weights);
// KEYS with position (flag 1) records: frame, x, y, z.
Bytes PosKeys(const std::vector<std::array<float, 4>>& frame_xyz);
// KEYS with scale (flag 2) records: frame, x, y, z.
Bytes ScaleKeys(const std::vector<std::array<float, 4>>& frame_xyz);
// KEYS with rotation (flag 4) records: frame, w, x, y, z.
// (Exporters number key frames from 1: an ANIM of N frames has its keys at
// frames 1..N+1.)
Bytes RotKeys(const std::vector<std::array<float, 5>>& frame_wxyz);
// BRUS with one texture slot per brush: name, colour, texture index.
Bytes Brus(const std::vector<std::pair<std::string, std::int32_t>>& name_tex);
// TEXS with one texture.
Bytes Texs(const std::string& file, std::int32_t flags, std::int32_t blend);

// A quad (4 vertices, 2 triangles) at x 0..1, y 0..1, z 0 in one mesh.
Bytes QuadMesh(std::int32_t brush = -1);

struct CorpusFile {
  std::string path;  // relative to ModelsDir()
  int meshes = 0, vertices = 0, tris = 0, tris_chunks = 0, brushes = 0, bones = 0, keys_chunks = 0,
      anims = 0;
  bool assimp_ok = false;  // the other importer's raw import succeeded
  int assimp_faces = 0, assimp_bones = 0;
  std::array<float, 3> assimp_min{}, assimp_max{};
};
std::vector<CorpusFile> CorpusB3D();

}  // namespace b3dtest
