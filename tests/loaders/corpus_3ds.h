// Shared by the 3DS tests: the model corpus (its files and the counts the
// MANIFEST's independent chunk walk gives) and a builder for small hand-made
// 3DS byte fixtures.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "support/byte_fixture.h"

namespace l3dstest {

using bytefix::Bytes;
using bytefix::Cat;
using bytefix::ModelsDir;
using bytefix::PutF32;
using bytefix::PutStr;
using bytefix::PutU16;
using bytefix::PutU32;
using bytefix::ReadBytes;

// One 3DS row of MANIFEST.tsv with the counts of its "file: ..." note.
struct CorpusFile {
  std::string path;  // relative to ModelsDir()
  int objects = 0, vertices = 0, faces = 0, materials = 0;
  std::string textures;  // the "textures: ..." note
  // The other importer's raw mesh count: one per object and material it uses.
  int meshes = 0;
};
std::vector<CorpusFile> Corpus3DS();  // the good files under 3ds/

// Fixture bytes (numbers little-endian, as in the file).
// A chunk: header (id, 6 + payload size) then payload.
Bytes Chunk(std::uint16_t id, const Bytes& payload);
// A chunk whose size field is `size` whatever the payload.
Bytes ChunkSized(std::uint16_t id, std::uint32_t size, const Bytes& payload);
// A whole file: main chunk holding an editor chunk holding `editor_children`.
Bytes File3DS(const Bytes& editor_children);

// Common payloads.
Bytes VertexList(const std::vector<float>& xyz);  // count = xyz.size() / 3
Bytes FaceList(const std::vector<std::uint16_t>& abc, const Bytes& sub_chunks = {});
Bytes TexCoords(const std::vector<float>& uv);                      // count = uv.size() / 2
Bytes Object(const std::string& name, const Bytes& mesh_children);  // 0x4000 + 0x4100
Bytes Material(const std::string& name, const Bytes& more_children);

}  // namespace l3dstest
