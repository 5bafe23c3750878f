// ParseB3D: the pure B3D (Blitz3D model) file parser. Turns the bytes of a
// file into ModelB3D, the file's chunks as a list of steps in file order with
// their records, without touching the engine, files or GL. The engine-side
// builder (TModel::LoadAnimB3D, loader_b3d.h) replays the steps. The bulk
// records (vertices, key frames) are checked by the walk but left in the
// bytes and decoded when the builder takes them, so a load does not copy
// them into a second, larger array first.
//
// The walk follows the format's own rules: chunks are read one after the
// other (sizes are used only to tell where NODE chunks end, i.e. the nesting),
// a chunk's records run until the next known tag, and bytes that start no
// known tag are skipped one at a time. The decisions that depend only on the
// bytes are taken here and stored in the steps: the nesting level and the
// parent rule of each node, whether a node makes an empty entity, which
// triangle chunks share a surface and the vertex range each surface uses,
// and when a bone is complete.
//
// Everything read is bounded by the data, so a damaged file gives a smaller,
// always consistent model plus a list of the damage found (`problems`):
//  - a record cut by the end of the data, a string without an end, NODE
//    nesting deeper than kMaxNodeDepthB3D or a skeleton whose key frames
//    would need more than kMaxKeySlotsB3D entries end the walk there;
//  - a VRTS chunk with more than 8 coordinate sets or 4 components is not
//    read (its bytes are skipped like unknown ones);
//  - triangles with a corner outside the current vertex pool, or that would
//    stretch a surface past 65536 vertices (16-bit indices), are dropped;
//  - key frames outside 0..frames of their bone are dropped;
//  - brush and texture indices that name nothing become -1 (none);
//  - negative counts (ANIM frames, BRUS textures) become 0, more than 8
//    brush textures are cut to 8, names longer than kMaxNameB3D are cut;
//  - non-finite numbers become 0.
// Values are as stored in the file: left-handed positions, quaternions
// (w, x, y, z) not sign-converted, colours 0..1.
#pragma once

#include <array>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/loaders/chunk_reader.h"

namespace corvane {

inline constexpr std::size_t kMaxNameB3D = 4096;
inline constexpr int kMaxNodeDepthB3D = 100;
// Key-frame entries (bones x (frames + 1)) one file may ask for: 4 M entries
// are about 180 MB of key arrays; real files use a few tens of thousands.
inline constexpr std::int64_t kMaxKeySlotsB3D = 4 * 1024 * 1024;
inline constexpr int kMaxSurfaceVertsB3D = 65536;

enum class OpB3D : std::uint8_t {
  kTextures,   // textures[first, +count) appended to the texture array
  kBrushes,    // brushes[first, +count) appended to the brush array
  kNode,       // nodes[first]; level, parent rule (`change`), `flag` = make an empty entity
  kMesh,       // a mesh entity from the last node; `value` = brush index
  kVertices,   // a new vertex pool: pools[first], `count` vertices; `flag` = VRTS flags, `value` =
               // sets
  kTriangles,  // tris[first, +count) into surfaces[surface]; `value` = brush index
  kAnim,       // `value` = frame count
  kBone,       // a bone from the last node, weights[first, +count); `flag` = register now
  kKeys,       // keys[first, +count) of the current bone; `value` = KEYS flags,
               // `flag` bit 0 = register after
};

struct StepB3D {
  OpB3D op;
  std::uint32_t first = 0;
  std::uint32_t count = 0;
  std::int32_t value = 0;
  std::int32_t flag = 0;
  // kNode: nesting level (0 = top) and how it moved: +1 rose, -1 fell, 0 same.
  std::int32_t level = 0;
  std::int32_t change = 0;
  // kTriangles: index into `surfaces`.
  std::uint32_t surface = 0;
};

struct TextureB3D {
  std::string file;
  std::int32_t flags = 0, blend = 0;
  float x = 0, y = 0, scale_x = 1, scale_y = 1, rotation = 0;  // rotation in radians
};

struct BrushB3D {
  std::string name;
  float red = 1, green = 1, blue = 1, alpha = 1, shine = 0;  // 0..1
  std::int32_t blend = 0, fx = 0;
  std::int32_t texture_count = 0;     // 0..8
  std::array<std::int32_t, 8> tex{};  // texture array indices; -1 none
};

struct NodeB3D {
  std::string name;
  float position[3] = {0, 0, 0};
  float scale[3] = {1, 1, 1};
  float rotation[4] = {1, 0, 0, 0};  // w, x, y, z as in the file
};

// One vertex of a pool. Colour is (0, 0, 0, 0) and the normal (0, 0, 0) when
// the chunk has none; texture sets past the chunk's own are (0, 0).
struct VertexB3D {
  float position[3];
  float normal[3];
  float color[4];
  float uv0[2];
  float uv1[2];
};

// A vertex pool (one VRTS chunk). Its records stay in the file's bytes and
// are decoded when a surface takes its range (ModelB3D::ReadVertex): a copy
// would take 56 bytes per vertex of fresh memory on every load.
struct PoolB3D {
  std::size_t offset = 0;  // byte offset of the first record
  std::uint32_t count = 0;
  std::uint32_t record = 0;  // bytes per record
  std::int32_t flags = 0;    // 1 normals, 2 colours
  std::int32_t sets = 0, comps = 0;
};

// A surface: one run of consecutive TRIS chunks with the same brush over one
// pool. `vmin`..`vmax` is the pool range its triangles use (vmin > vmax when
// it has none).
struct SurfaceB3D {
  std::uint32_t pool = 0;  // index in `pools`
  std::int32_t vmin = 1000000, vmax = 0;
  bool smooth = false;  // the pool has no normals: smooth them once the run ends
};

struct WeightB3D {
  std::int32_t vertex;  // pool index
  float weight;
};

struct KeyB3D {
  std::int32_t frame;
  std::int32_t flags;  // bits present in this record: 1 position, 2 scale, 4 rotation
  float position[3];
  float scale[3];
  float rotation[4];  // w, x, y, z as in the file
};

struct ModelB3D {
  std::int32_t version = 0;
  // The parsed bytes: the vertex records are read from them, so they must
  // outlive the model's use.
  std::span<const std::uint8_t> bytes;
  std::vector<StepB3D> steps;
  std::vector<TextureB3D> textures;
  std::vector<BrushB3D> brushes;
  std::vector<NodeB3D> nodes;
  std::vector<PoolB3D> pools;
  std::vector<std::array<std::int32_t, 3>> tris;  // pool indices, file corner order
  std::vector<SurfaceB3D> surfaces;
  std::vector<WeightB3D> weights;
  // Byte offsets of the kept key records (frames inside 0..frames of their
  // bone); ReadKey decodes one. Like the vertices, they stay in the bytes.
  std::vector<std::size_t> keys;
  std::vector<std::string> problems;  // the first few kinds of damage, one phrase each
  std::size_t problem_count = 0;      // all damage found, including unlisted

  std::size_t CountSteps(OpB3D op) const;
  std::size_t CountVertices() const;
  // Vertex `i` of `pool` (i < pool.count); non-finite numbers read as 0.
  void ReadVertex(const PoolB3D& pool, std::uint32_t i, VertexB3D& out) const;
  // The key record at byte `offset` of a KEYS chunk with `flags`; non-finite
  // numbers read as 0, parts the chunk does not hold as 0.
  KeyB3D ReadKey(std::size_t offset, std::int32_t flags) const;
};

enum class ParseB3DResult {
  kOk,          // `model` holds what could be read (see `problems`)
  kNotB3D,      // no "BB3D" header
  kBadVersion,  // version 100 or later
};

// The float at `p`, non-finite read as 0 (as the walk counted it); `p` moves
// past it.
inline float NextFloatB3D(const std::uint8_t*& p) {
  const float x = std::bit_cast<float>(ChunkReader::U32Le(p));
  p += 4;
  return std::isfinite(x) ? x : 0.0f;
}

// Inline: the builder calls these once per vertex and key, and a load is
// mostly these loops.
inline void ModelB3D::ReadVertex(const PoolB3D& pool, std::uint32_t i, VertexB3D& v) const {
  const std::uint8_t* p = bytes.data() + pool.offset + std::size_t{i} * pool.record;
  v = VertexB3D{};
  for (float& c : v.position) c = NextFloatB3D(p);
  if (pool.flags & 1)
    for (float& c : v.normal) c = NextFloatB3D(p);
  if (pool.flags & 2)
    for (float& c : v.color) c = NextFloatB3D(p);
  // Two sets of (u, v) are kept.
  for (std::int32_t t = 0; t < pool.sets; ++t) {
    float* dst = t == 0 ? v.uv0 : v.uv1;
    for (std::int32_t c = 0; c < pool.comps; ++c) {
      const float x = NextFloatB3D(p);
      if (t < 2 && c < 2) dst[c] = x;
    }
  }
}

inline KeyB3D ModelB3D::ReadKey(std::size_t offset, std::int32_t flags) const {
  const std::uint8_t* p = bytes.data() + offset;
  KeyB3D k{};
  k.frame = static_cast<std::int32_t>(ChunkReader::U32Le(p));
  k.flags = flags;
  p += 4;
  if (flags & 1)
    for (float& c : k.position) c = NextFloatB3D(p);
  if (flags & 2)
    for (float& c : k.scale) c = NextFloatB3D(p);
  if (flags & 4)
    for (float& c : k.rotation) c = NextFloatB3D(p);
  return k;
}

// `model` keeps a view of `bytes` (see ModelB3D::bytes).
ParseB3DResult ParseB3D(std::span<const std::uint8_t> bytes, ModelB3D& model);

}  // namespace corvane
