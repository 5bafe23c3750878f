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
//  - key frames outside 1..frames + 1 of their bone are dropped (see
//    "Key frame numbering" below);
//  - brush and texture indices that name nothing become -1 (none);
//  - negative counts (ANIM frames, BRUS textures) become 0, more than 8
//    brush textures are cut to 8, names longer than kMaxNameB3D are cut;
//  - non-finite numbers become 0;
//  - a header chunk size other than the file's is reported (nothing needs it).
// Values are as stored in the file: left-handed positions, quaternions
// (w, x, y, z) not sign-converted, colours 0..1.
//
// Key frame numbering: exporters number key frames from 1. An ANIM chunk of
// N frames has its keys at frames 1 .. N + 1 of the file: frame 1 is the pose
// at the start, N + 1 the pose at the end (a pose of its own, not a repeat of
// frame 1; every keyed file of the test corpus is written so, and so are the
// files of the tools that make them). The engine numbers frames from 0, the
// sequence of an ANIM of N frames being 0 .. N, so a key read at file frame f
// is stored at frame f - 1 (KeyFrameB3D): every keyed pose is shown, the last
// one at the sequence's last frame. Keys at file frames outside 1 .. N + 1
// (0, negative, or past the end) have no frame to go to: they are reported
// and dropped.
#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/loaders/chunk_reader.h"

namespace corvane {

inline constexpr std::size_t kMaxNameB3D = 4096;
inline constexpr int kMaxNodeDepthB3D = 100;
// Key-frame entries (bones x (frames + 1)) one file may ask for: 4 M entries
// are about 180 MB of key arrays; real files use a few tens of thousands.
inline constexpr std::int64_t kMaxKeySlotsB3D = 4 * 1024 * 1024;
inline constexpr int kMaxSurfaceVertsB3D = 65536;

// The engine frame of a key at file frame `file_frame` (see "Key frame
// numbering" above); keys whose result lies outside 0..frames are dropped.
constexpr std::int64_t KeyFrameB3D(std::int32_t file_frame) {
  return static_cast<std::int64_t>(file_frame) - 1;
}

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
               // `flag` bit 0 = register after, `finite` as in PoolB3D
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
  // kKeys: every number of the chunk's records is finite.
  bool finite = true;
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
  // Every number of the records is finite, so they are read without the
  // check (which costs more than the read).
  bool finite = true;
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
  // Byte offsets of the kept key records (engine frames inside 0..frames of
  // their bone); ReadKey decodes one. Like the vertices, they stay in the
  // bytes.
  std::vector<std::size_t> keys;
  std::vector<std::string> problems;  // the first few kinds of damage, one phrase each
  std::size_t problem_count = 0;      // all damage found, including unlisted

  std::size_t CountSteps(OpB3D op) const;
  std::size_t CountVertices() const;
  // Vertex `i` of `pool` (i < pool.count); non-finite numbers read as 0.
  void ReadVertex(const PoolB3D& pool, std::uint32_t i, VertexB3D& out) const;
  // Vertices first .. first + n - 1 of `pool` (inside pool.count), straight
  // into arrays of n entries: position and normal (3 floats each), colour (4),
  // texture sets 0 and 1 (2 each), the parts of one vertex as in VertexB3D.
  void ReadVertices(const PoolB3D& pool, std::uint32_t first, std::uint32_t n, float* position,
                    float* normal, float* color, float* uv0, float* uv1) const;
  // The engine frame of the key record at byte `offset` (an entry of
  // `keys`): its file frame less one (KeyFrameB3D).
  std::int64_t KeyFrame(std::size_t offset) const;
  // The values of that record, for a KEYS step `s`: position (x, y, z),
  // scale and rotation (w, x, y, z as in the file); non-finite numbers read
  // as 0, parts the chunk does not hold as 0.
  void ReadKey(std::size_t offset, const StepB3D& s, float (&position)[3], float (&scale)[3],
               float (&rotation)[4]) const;
};

enum class ParseB3DResult {
  kOk,          // `model` holds what could be read (see `problems`)
  kNotB3D,      // no "BB3D" header
  kBadVersion,  // version 100 or later
};

// The float at `p`; with `kCheck`, non-finite read as 0 (as the walk counted
// it).
template <bool kCheck = true>
inline float FloatB3D(const std::uint8_t* p) {
  const float x = std::bit_cast<float>(ChunkReader::U32Le(p));
  if constexpr (kCheck) return std::isfinite(x) ? x : 0.0f;
  return x;
}

// Inline: the builder calls these for every vertex and key, and a load is
// mostly these loops. They write each value where it goes, written out
// rather than in short loops (which the compiler does not unroll): a record
// decoded into a struct or array first runs into loads that wait on its
// stores. Records of chunks that are all finite skip the check.
inline void ModelB3D::ReadVertex(const PoolB3D& pool, std::uint32_t i, VertexB3D& v) const {
  ReadVertices(pool, i, 1, v.position, v.normal, v.color, v.uv0, v.uv1);
}

inline void ModelB3D::ReadVertices(const PoolB3D& pool, std::uint32_t first, std::uint32_t n,
                                   float* position, float* normal, float* color, float* uv0,
                                   float* uv1) const {
  const bool normals = pool.flags & 1, colors = pool.flags & 2;
  // Of the texture sets only (u, v) of sets 0 and 1 are kept; each set has
  // `comps` numbers.
  const std::int32_t keep0 = pool.sets > 0 ? std::min(pool.comps, 2) : 0;
  const std::int32_t keep1 = pool.sets > 1 ? std::min(pool.comps, 2) : 0;
  const std::size_t sets_at = 12 + (normals ? 12 : 0) + (colors ? 16 : 0);
  const std::size_t set1_at = sets_at + 4 * static_cast<std::size_t>(pool.comps);
  const std::uint8_t* rec = bytes.data() + pool.offset + std::size_t{first} * pool.record;
  auto read = [&](auto check) {
    constexpr bool kCheck = decltype(check)::value;
    for (std::uint32_t i = 0; i < n; ++i, rec += pool.record) {
      position[0] = FloatB3D<kCheck>(rec);
      position[1] = FloatB3D<kCheck>(rec + 4);
      position[2] = FloatB3D<kCheck>(rec + 8);
      const std::uint8_t* nm = rec + 12;
      normal[0] = normals ? FloatB3D<kCheck>(nm) : 0.0f;
      normal[1] = normals ? FloatB3D<kCheck>(nm + 4) : 0.0f;
      normal[2] = normals ? FloatB3D<kCheck>(nm + 8) : 0.0f;
      const std::uint8_t* c = rec + (normals ? 24 : 12);
      color[0] = colors ? FloatB3D<kCheck>(c) : 0.0f;
      color[1] = colors ? FloatB3D<kCheck>(c + 4) : 0.0f;
      color[2] = colors ? FloatB3D<kCheck>(c + 8) : 0.0f;
      color[3] = colors ? FloatB3D<kCheck>(c + 12) : 0.0f;
      uv0[0] = keep0 > 0 ? FloatB3D<kCheck>(rec + sets_at) : 0.0f;
      uv0[1] = keep0 > 1 ? FloatB3D<kCheck>(rec + sets_at + 4) : 0.0f;
      uv1[0] = keep1 > 0 ? FloatB3D<kCheck>(rec + set1_at) : 0.0f;
      uv1[1] = keep1 > 1 ? FloatB3D<kCheck>(rec + set1_at + 4) : 0.0f;
      position += 3, normal += 3, color += 4, uv0 += 2, uv1 += 2;
    }
  };
  if (pool.finite)
    read(std::false_type{});
  else
    read(std::true_type{});
}

inline std::int64_t ModelB3D::KeyFrame(std::size_t offset) const {
  return KeyFrameB3D(static_cast<std::int32_t>(ChunkReader::U32Le(bytes.data() + offset)));
}

// Always inlined: called once per key, and only inlined do the three arrays
// stay in registers.
[[gnu::always_inline]] inline void ModelB3D::ReadKey(std::size_t offset, const StepB3D& s,
                                                     float (&position)[3], float (&scale)[3],
                                                     float (&rotation)[4]) const {
  const std::uint8_t* p = bytes.data() + offset + 4;
  const bool has_position = s.value & 1, has_scale = s.value & 2, has_rotation = s.value & 4;
  auto read = [&](auto check) {
    constexpr bool kCheck = decltype(check)::value;
    position[0] = has_position ? FloatB3D<kCheck>(p) : 0.0f;
    position[1] = has_position ? FloatB3D<kCheck>(p + 4) : 0.0f;
    position[2] = has_position ? FloatB3D<kCheck>(p + 8) : 0.0f;
    if (has_position) p += 12;
    scale[0] = has_scale ? FloatB3D<kCheck>(p) : 0.0f;
    scale[1] = has_scale ? FloatB3D<kCheck>(p + 4) : 0.0f;
    scale[2] = has_scale ? FloatB3D<kCheck>(p + 8) : 0.0f;
    if (has_scale) p += 12;
    rotation[0] = has_rotation ? FloatB3D<kCheck>(p) : 0.0f;
    rotation[1] = has_rotation ? FloatB3D<kCheck>(p + 4) : 0.0f;
    rotation[2] = has_rotation ? FloatB3D<kCheck>(p + 8) : 0.0f;
    rotation[3] = has_rotation ? FloatB3D<kCheck>(p + 12) : 0.0f;
  };
  if (s.finite)
    read(std::false_type{});
  else
    read(std::true_type{});
}

// `model` keeps a view of `bytes` (see ModelB3D::bytes).
ParseB3DResult ParseB3D(std::span<const std::uint8_t> bytes, ModelB3D& model);

}  // namespace corvane
