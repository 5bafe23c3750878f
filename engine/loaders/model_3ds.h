// Parse3DS: the pure 3D Studio (.3ds) file parser. Turns the bytes of a file
// into Model3DS, the editor section's geometry and material chunks as a list
// of steps in file order, without touching the engine, files or GL. The
// engine-side builder (T3DSLoader) replays the steps.
//
// The walk is flat: chunks that group others (objects, meshes, materials,
// colour groups, maps, face lists) are entered by reading their sub-chunk
// headers next; every other chunk is skipped by its size. Everything read is
// bounded by the chunk and by the file, so a damaged file gives a smaller,
// always valid model plus a list of the damage found (`problems`):
//  - a chunk smaller than its own header ends the walk (it cannot be skipped);
//  - a chunk running past the end of the file ends the walk at the end;
//  - counts larger than their chunk are cut to what the chunk holds;
//  - strings end at their chunk and at kMaxName3DS characters;
//  - vertex lists, face lists and texture coordinates outside an object,
//    names and maps outside a material, map parameters with no map are dropped;
//  - non-finite coordinates become 0;
//  - faces whose corners lie past their object's vertex list are dropped;
//  - material-group entries naming no face of their face list are dropped;
//  - texture coordinates past the object's vertices so far are dropped.
// Values are as stored in the file: positions in the file's axes, v not negated.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace corvane {

// Chunk ids the parser acts on.
enum Chunk3DS : std::uint16_t {
  kChunkMain = 0x4D4D,
  kChunkEditor = 0x3D3D,
  kChunkObject = 0x4000,
  kChunkTriMesh = 0x4100,
  kChunkVertexList = 0x4110,
  kChunkFaceList = 0x4120,
  kChunkFaceMaterial = 0x4130,
  kChunkTexCoords = 0x4140,
  kChunkMaterial = 0xAFFF,
  kChunkMaterialName = 0xA000,
  kChunkAmbient = 0xA010,
  kChunkDiffuse = 0xA020,
  kChunkSpecular = 0xA030,
  kChunkShininess = 0xA040,
  kChunkTextureMap1 = 0xA200,
  kChunkTextureMap2 = 0xA33A,
  kChunkMapFile = 0xA300,
  kChunkMapUScale = 0xA354,  // the published format's order: u before v
  kChunkMapVScale = 0xA356,
  kChunkMapUOffset = 0xA358,
  kChunkMapVOffset = 0xA35A,
  kChunkMapRotation = 0xA35C,
};

inline constexpr std::size_t kMaxName3DS = 1024;

enum class Op3DS : std::uint8_t {
  kObject,        // triangle mesh: a new surface becomes current
  kVertices,      // vertices[first, +count) appended to the current surface
  kFaces,         // faces[first, +count) added to the current surface
  kFaceMaterial,  // names[first]: the material of faces groups[list, +count) of the last face list
  kTexCoords,     // uvs[first, +count) for vertices 0..count-1 of the current surface
  kMaterial,      // a new material becomes current
  kMaterialName,  // names[first]: the current material's name
  kTextureMap,    // `chunk` (map 1 or 2) begins on the current material
  kMapFile,       // names[first]: the current map's file name
  kMapParam,      // `chunk` (scale/offset/rotation) := `value` on the current map
};

struct Step3DS {
  Op3DS op;
  std::uint16_t chunk = 0;
  std::uint32_t first = 0;
  std::uint32_t count = 0;
  float value = 0;
  std::uint32_t list = 0;  // kFaceMaterial: first entry in `groups`
};

struct Model3DS {
  using Vertex = std::array<float, 3>;        // x, y, z as in the file
  using Face = std::array<std::uint16_t, 3>;  // corners a, b, c (flags dropped)
  using TexCoord = std::array<float, 2>;      // u, v as in the file

  std::vector<Step3DS> steps;
  std::vector<Vertex> vertices;
  std::vector<Face> faces;
  std::vector<TexCoord> uvs;
  std::vector<std::string> names;
  // Face indices of material groups, each into the face list it follows as
  // kept (faces dropped as damaged are taken out, the rest renumbered).
  std::vector<std::uint16_t> groups;
  std::vector<std::string> problems;  // the first few kinds of damage, one phrase each
  std::size_t problem_count = 0;      // all damage found, including unlisted

  std::size_t CountSteps(Op3DS op) const;
};

// False when the bytes are not a 3DS file: the first chunk is not the main
// chunk or its size differs from the byte count. Otherwise true, with `model`
// holding whatever could be read (see `problems`).
bool Parse3DS(std::span<const std::uint8_t> bytes, Model3DS& model);

}  // namespace corvane
