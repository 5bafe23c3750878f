// The model corpus index and the 3DS fixture builder shared by the tests.
#include "loaders/corpus_3ds.h"

#include <cstdio>
#include <cstdlib>

namespace l3dstest {

// Keeps only rows with at least 13 columns, type "3ds" and a path under "3ds/"; a row whose note
// lacks all four "file:" counts is dropped rather than kept with zeros.
std::vector<CorpusFile> Corpus3DS() {
  std::vector<CorpusFile> out;
  for (const auto& cols : bytefix::ReadTsv(ModelsDir() + "/MANIFEST.tsv")) {
    if (cols.size() < 13 || cols[1] != "3ds" || cols[0].rfind("3ds/", 0) != 0) continue;
    // "file: N objects/N verts/N faces/N materials; textures: ...; ..."
    const std::string& notes = cols[12];
    const std::size_t at = notes.find("file: ");
    CorpusFile c;
    c.path = cols[0];
    // Column 6 holds the other importer's mesh count; atoi gives 0 if it is not a number.
    c.meshes = std::atoi(cols[6].c_str());
    if (at == std::string::npos ||
        std::sscanf(notes.c_str() + at, "file: %d objects/%d verts/%d faces/%d materials",
                    &c.objects, &c.vertices, &c.faces, &c.materials) != 4)
      continue;
    const std::size_t tex = notes.find("textures: ");
    // If no ';' follows, the length wraps to a huge value and substr takes the rest of the note.
    if (tex != std::string::npos)
      c.textures = notes.substr(tex + 10, notes.find(';', tex) - tex - 10);
    out.push_back(c);
  }
  return out;
}

Bytes ChunkSized(std::uint16_t id, std::uint32_t size, const Bytes& payload) {
  Bytes b;
  PutU16(b, id);
  PutU32(b, size);
  b.insert(b.end(), payload.begin(), payload.end());
  return b;
}

Bytes Chunk(std::uint16_t id, const Bytes& payload) {
  // The size field counts the 6-byte header too: a 12-byte payload gives 18.
  return ChunkSized(id, static_cast<std::uint32_t>(payload.size() + 6), payload);
}

Bytes File3DS(const Bytes& editor_children) {
  Bytes version;
  PutU32(version, 3);
  // The version chunk comes before the editor chunk inside the 0x4D4D main chunk.
  return Chunk(0x4D4D, Cat({Chunk(0x0002, version), Chunk(0x3D3D, editor_children)}));
}

Bytes VertexList(const std::vector<float>& xyz) {
  Bytes b;
  // The count is truncated: 7 floats give 2 vertices.
  PutU16(b, static_cast<std::uint16_t>(xyz.size() / 3));
  for (float v : xyz) PutF32(b, v);
  return Chunk(0x4110, b);
}

Bytes FaceList(const std::vector<std::uint16_t>& abc, const Bytes& sub_chunks) {
  Bytes b;
  PutU16(b, static_cast<std::uint16_t>(abc.size() / 3));
  for (std::size_t i = 0; i < abc.size(); i += 3) {
    PutU16(b, abc[i]);
    PutU16(b, abc[i + 1]);
    PutU16(b, abc[i + 2]);
    // Each face record is four u16 values: three corners, then these flags.
    PutU16(b, 7);  // edge flags
  }
  // Sub-chunks such as material groups sit inside the face chunk, after the face records.
  return Chunk(0x4120, Cat({b, sub_chunks}));
}

Bytes TexCoords(const std::vector<float>& uv) {
  Bytes b;
  PutU16(b, static_cast<std::uint16_t>(uv.size() / 2));
  for (float v : uv) PutF32(b, v);
  return Chunk(0x4140, b);
}

Bytes Object(const std::string& name, const Bytes& mesh_children) {
  Bytes b;
  PutStr(b, name);
  return Chunk(0x4000, Cat({b, Chunk(0x4100, mesh_children)}));
}

Bytes Material(const std::string& name, const Bytes& more_children) {
  Bytes n;
  PutStr(n, name);
  return Chunk(0xAFFF, Cat({Chunk(0xA000, n), more_children}));
}

}  // namespace l3dstest
