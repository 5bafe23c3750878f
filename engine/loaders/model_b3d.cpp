// The B3D chunk walk behind ParseB3D (see model_b3d.h for the rules on
// damaged files).
#include "engine/loaders/model_b3d.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

#include "engine/loaders/chunk_reader.h"

namespace corvane {

namespace {

constexpr std::size_t kListedProblems = 8;

constexpr std::uint32_t Tag(const char (&s)[5]) {
  return static_cast<std::uint32_t>(static_cast<std::uint8_t>(s[0])) |
         (static_cast<std::uint32_t>(static_cast<std::uint8_t>(s[1])) << 8) |
         (static_cast<std::uint32_t>(static_cast<std::uint8_t>(s[2])) << 16) |
         (static_cast<std::uint32_t>(static_cast<std::uint8_t>(s[3])) << 24);
}

constexpr std::uint32_t kBB3D = Tag("BB3D");
constexpr std::uint32_t kTEXS = Tag("TEXS");
constexpr std::uint32_t kBRUS = Tag("BRUS");
constexpr std::uint32_t kNODE = Tag("NODE");
constexpr std::uint32_t kANIM = Tag("ANIM");
constexpr std::uint32_t kMESH = Tag("MESH");
constexpr std::uint32_t kVRTS = Tag("VRTS");
constexpr std::uint32_t kTRIS = Tag("TRIS");
constexpr std::uint32_t kBONE = Tag("BONE");
constexpr std::uint32_t kKEYS = Tag("KEYS");

inline bool Known(std::uint32_t tag) {
  // Every known tag starts with one of these letters; most record bytes do not.
  switch (tag & 0xFF) {
    case 'T':
    case 'B':
    case 'N':
    case 'A':
    case 'M':
    case 'V':
    case 'K':
      break;
    default:
      return false;
  }
  switch (tag) {
    case kTEXS:
    case kBRUS:
    case kNODE:
    case kANIM:
    case kMESH:
    case kVRTS:
    case kTRIS:
    case kBONE:
    case kKEYS:
      return true;
    default:
      return false;
  }
}

// Room for `n` more records, growing geometrically so many small chunks stay
// linear. `n` is an estimate (from a chunk's size field, which a damaged file
// may overstate), so it is capped at one record per 16 bytes left: what is
// reserved stays within a few times the input.
template <class V>
void Grow(V& v, std::size_t n, std::size_t bytes_left) {
  n = std::min(n, bytes_left / 16);
  if (v.capacity() - v.size() < n) v.reserve(std::max(v.size() + n, 2 * v.capacity()));
}

std::string TagName(std::uint32_t tag) {
  std::string s(4, ' ');
  for (int i = 0; i < 4; ++i) s[i] = static_cast<char>(tag >> (8 * i));
  return s;
}

class WalkerB3D {
 public:
  WalkerB3D(std::span<const std::uint8_t> bytes, ModelB3D& m) : r_(bytes), m_(m) {}

  ParseB3DResult Run() {
    std::uint32_t tag = 0, size = 0, version = 0;
    if (!r_.ReadU32(tag) || tag != kBB3D || !r_.ReadU32(size)) return ParseB3DResult::kNotB3D;
    const std::uint32_t declared = size;
    if (!r_.ReadU32(version)) return ParseB3DResult::kNotB3D;
    m_.version = static_cast<std::int32_t>(version);
    if (m_.version / 100 > 0) return ParseB3DResult::kBadVersion;
    ReserveFromSizes(r_.Pos());
    while (!r_.Eof() && !stop_) {
      tag = r_.PeekU32();
      if (!Known(tag)) {  // unrecognised data: one byte at a time
        SkipByte();
        continue;
      }
      const std::size_t at = r_.Pos();
      r_.Seek(at + 4);
      if (!r_.ReadU32(size)) {
        Problem([&] {
          return "chunk " + TagName(tag) + " at offset " + Offset(at) + " is cut by the end";
        });
        break;
      }
      if (tag == kNODE && !Nest(static_cast<std::int32_t>(size), at)) break;
      chunk_size_ = size;
      Dispatch(tag, at);
      prev_tag_ = tag;
    }
    if (skipped_ > 0)
      Problem([&] {
        return std::to_string(skipped_) + " bytes between chunks belong to no known chunk";
      });
    // The header's size is not needed to read the chunks, but a file that
    // disagrees with it was cut short or had bytes added.
    if (std::uint64_t{declared} + 8 != r_.Size())
      Problem([&] {
        return "the BB3D chunk says it holds " + std::to_string(declared) + " bytes, the file " +
               std::to_string(r_.Size() - 8);
      });
    return ParseB3DResult::kOk;
  }

 private:
  static std::string Offset(std::size_t at) { return std::to_string(at); }

  // Counts one piece of damage. `what` makes its phrase and is called only
  // for the first few, which are listed: a file with a hundred damaged
  // chunks builds a few messages, not a hundred.
  template <class What>
  void Problem(What what) {
    if (m_.problems.size() < kListedProblems) m_.problems.push_back(what());
    ++m_.problem_count;
  }

  void SkipByte() {
    r_.Seek(r_.Pos() + 1);
    ++skipped_;
    prev_tag_ = 0;
  }

  // Room for the records of the current chunk: its size tells how many a
  // sound file holds (for a damaged one it is only a hint; the arrays grow on).
  template <class V>
  void Reserve(V& v, std::size_t record) {
    const std::size_t left = r_.Left(r_.Size());
    Grow(v, std::min<std::size_t>(chunk_size_, left) / record, left);
  }

  // Reserves the record arrays once, from the chunk headers: a quick walk
  // that steps over each chunk by its size (into NODE and MESH, whose
  // children follow their own fields) and counts the records the sizes
  // hold. The counts are only hints: the walk stops at anything unexpected,
  // and the arrays still grow if a file holds more.
  void ReserveFromSizes(std::size_t pos) {
    const std::uint8_t* const base = r_.Here() - r_.Pos();
    const std::size_t n = r_.Size();
    std::size_t tris = 0, weights = 0, keys = 0;
    while (n - pos >= 8) {
      const std::uint32_t tag = ChunkReader::U32Le(base + pos);
      const std::size_t size = ChunkReader::U32Le(base + pos + 4);
      pos += 8;
      if (!Known(tag) || size > n - pos) break;
      if (tag == kNODE) {
        const void* nul = std::memchr(base + pos, 0, size);
        if (!nul) break;
        pos = static_cast<std::size_t>(static_cast<const std::uint8_t*>(nul) - base) + 1 + 40;
        if (pos > n) break;
        continue;
      }
      if (tag == kMESH) {
        if (size < 4) break;
        pos += 4;  // the brush; the pool and triangles follow
        continue;
      }
      if (tag == kTRIS && size >= 4) {
        tris += (size - 4) / 12;
      } else if (tag == kBONE) {
        weights += size / 8;
      } else if (tag == kKEYS && size >= 4) {
        const std::int32_t flags = I32At(base + pos);
        keys += (size - 4) /
                (4 + ((flags & 1) ? 12 : 0) + ((flags & 2) ? 12 : 0) + ((flags & 4) ? 16 : 0));
      }
      pos += size;
    }
    m_.tris.reserve(tris);
    m_.weights.reserve(weights);
    m_.keys.reserve(keys);
  }

  bool AtChunkEnd() const { return r_.Eof() || Known(r_.PeekU32()); }

  // Room for one more record of `bytes`; otherwise the walk ends here.
  bool Need(std::size_t bytes, std::uint32_t tag, std::size_t at) {
    if (r_.Left(r_.Size()) >= bytes) [[likely]]
      return true;
    return Cut(tag, at);
  }
  bool Cut(std::uint32_t tag, std::size_t at) {
    Problem([&] {
      return TagName(tag) + " chunk at offset " + Offset(at) + ": a record is cut by the end (" +
             std::to_string(r_.Left(r_.Size())) + " bytes left)";
    });
    stop_ = true;
    return false;
  }

  float F() {
    const float v = r_.F32Unchecked();
    if (std::isfinite(v)) return v;
    ++non_finite_;
    return 0.0f;
  }

  // Record fields at `p`, for the loops of Records.
  static std::int32_t I32At(const std::uint8_t* p) {
    return static_cast<std::int32_t>(ChunkReader::U32Le(p));
  }
  // How many of the `n` floats at `p` are infinite or NaN (all exponent
  // bits set). Runs over whole chunks of records: four independent sums
  // without branches, so it goes at a few floats per cycle.
  static std::size_t CountNonFinite(const std::uint8_t* p, std::size_t n) {
    std::size_t bad[4] = {0, 0, 0, 0};
    std::size_t i = 0;
    for (; i + 4 <= n; i += 4)
      for (std::size_t k = 0; k < 4; ++k) bad[k] += NonFinite(p + 4 * (i + k));
    for (; i < n; ++i) bad[0] += NonFinite(p + 4 * i);
    return bad[0] + bad[1] + bad[2] + bad[3];
  }
  static bool NonFinite(const std::uint8_t* p) {
    return (ChunkReader::U32Le(p) & 0x7F800000u) == 0x7F800000u;
  }

  // The fixed-size records of a chunk, from the cursor until the next known
  // tag or the end of the data: `read(p)` for each (p = its first byte). A
  // record cut by the end ends the walk. This is the loop most of a file's
  // bytes go through, so it runs on a pointer and moves the cursor once.
  // Returns how many whole records were read.
  template <class Read>
  std::size_t Records(std::size_t record, std::uint32_t tag, std::size_t at, Read read) {
    const std::size_t start = r_.Pos();
    const std::uint8_t* const first = r_.Here();
    const std::uint8_t* p = first;
    const std::uint8_t* const end = p + r_.Left(r_.Size());
    while (p != end) {
      const auto left = static_cast<std::size_t>(end - p);
      if (left >= 4 && Known(ChunkReader::U32Le(p))) break;
      if (left < record) [[unlikely]] {
        r_.Seek(start + static_cast<std::size_t>(p - first));
        Cut(tag, at);
        break;
      }
      read(p);
      p += record;
    }
    r_.Seek(start + static_cast<std::size_t>(p - first));
    return static_cast<std::size_t>(p - first) / record;
  }

  // A zero-terminated string; the walk ends when it has no end.
  bool String(std::string& out, std::uint32_t tag, std::size_t at) {
    const std::size_t left = r_.Left(r_.Size());
    const std::uint8_t* start = r_.Here();
    const void* nul = std::memchr(start, 0, left);
    if (!nul) {
      Problem(
          [&] { return TagName(tag) + " chunk at offset " + Offset(at) + ": a name has no end"; });
      stop_ = true;
      return false;
    }
    const auto n = static_cast<std::size_t>(static_cast<const std::uint8_t*>(nul) - start);
    if (n > kMaxNameB3D)
      Problem([&] { return "a name of " + std::to_string(n) + " characters was cut"; });
    out.assign(reinterpret_cast<const char*>(start), std::min(n, kMaxNameB3D));
    r_.Seek(r_.Pos() + n + 1);
    return true;
  }

  // The nesting of NODE chunks through their sizes; false ends the walk.
  bool Nest(std::int32_t size, std::size_t at) {
    const int old = level_;
    ++level_;
    const auto pos = static_cast<std::int64_t>(r_.Pos());
    while (level_ > 0 && pos - node_end_[level_ - 1] > 7) --level_;
    if (level_ >= kMaxNodeDepthB3D) {
      Problem([&] {
        return "NODE at offset " + Offset(at) + " is nested deeper than " +
               std::to_string(kMaxNodeDepthB3D) + " levels";
      });
      stop_ = true;
      return false;
    }
    node_end_[level_] = pos + size;
    node_change_ = level_ > old ? 1 : (level_ < old ? -1 : 0);
    if (level_ == 0 && top_nodes_++ == 1)
      Problem([&] { return "NODE at offset " + Offset(at) + " is a second top-level node"; });
    return true;
  }

  std::int32_t CheckedBrush(std::int32_t b, const char* what, std::size_t at) {
    if (b == -1 || (b >= 0 && static_cast<std::size_t>(b) < m_.brushes.size())) return b;
    Problem([&] {
      return std::string(what) + " at offset " + Offset(at) + " names brush " + std::to_string(b) +
             " of " + std::to_string(m_.brushes.size());
    });
    return -1;
  }

  void Dispatch(std::uint32_t tag, std::size_t at) {
    non_finite_ = 0;
    switch (tag) {
      case kTEXS:
        Textures(at);
        break;
      case kBRUS:
        Brushes(at);
        break;
      case kNODE:
        Node(at);
        break;
      case kMESH:
        Mesh(at);
        break;
      case kVRTS:
        Vertices(at);
        break;
      case kTRIS:
        Triangles(at);
        break;
      case kANIM:
        Anim(at);
        break;
      case kBONE:
        Bone(at);
        break;
      case kKEYS:
        Keys(at);
        break;
      default:
        break;
    }
    if (non_finite_ > 0)
      Problem([&] {
        return TagName(tag) + " chunk at offset " + Offset(at) + " has " +
               std::to_string(non_finite_) + " non-finite numbers (set to 0)";
      });
  }

  void Textures(std::size_t at) {
    const auto first = static_cast<std::uint32_t>(m_.textures.size());
    while (!AtChunkEnd()) {
      TextureB3D t;
      if (!String(t.file, kTEXS, at) || !Need(28, kTEXS, at)) break;
      t.flags = r_.I32Unchecked();
      t.blend = r_.I32Unchecked();
      t.x = F();
      t.y = F();
      t.scale_x = F();
      t.scale_y = F();
      t.rotation = F();
      m_.textures.push_back(std::move(t));
    }
    m_.steps.push_back(
        {OpB3D::kTextures, first, static_cast<std::uint32_t>(m_.textures.size()) - first});
  }

  void Brushes(std::size_t at) {
    if (!Need(4, kBRUS, at)) return;
    std::int32_t n = r_.I32Unchecked();
    if (n < 0 || n > 8) {
      Problem([&] {
        return "BRUS chunk at offset " + Offset(at) + " claims " + std::to_string(n) +
               " textures per brush (8 at most are kept)";
      });
      n = std::max(n, 0);
    }
    const auto first = static_cast<std::uint32_t>(m_.brushes.size());
    std::size_t bad_tex = 0;
    while (!AtChunkEnd()) {
      BrushB3D b;
      if (!String(b.name, kBRUS, at) || !Need(28 + 4 * static_cast<std::size_t>(n), kBRUS, at))
        break;
      b.red = F();
      b.green = F();
      b.blue = F();
      b.alpha = F();
      b.shine = F();
      b.blend = r_.I32Unchecked();
      b.fx = r_.I32Unchecked();
      b.texture_count = std::min(n, 8);
      b.tex.fill(-1);
      for (std::int32_t i = 0; i < n; ++i) {
        const std::int32_t t = r_.I32Unchecked();
        if (i >= 8) continue;
        if (t < -1 || t >= static_cast<std::int64_t>(m_.textures.size())) {
          ++bad_tex;
          continue;
        }
        b.tex[static_cast<std::size_t>(i)] = t;
      }
      m_.brushes.push_back(std::move(b));
    }
    if (bad_tex > 0)
      Problem([&] {
        return "BRUS chunk at offset " + Offset(at) + ": " + std::to_string(bad_tex) +
               " texture indices name no texture of " + std::to_string(m_.textures.size());
      });
    m_.steps.push_back(
        {OpB3D::kBrushes, first, static_cast<std::uint32_t>(m_.brushes.size()) - first});
  }

  void Node(std::size_t at) {
    bone_ = false;  // keys and bones belong to the node they are in
    NodeB3D n;
    if (!String(n.name, kNODE, at) || !Need(40, kNODE, at)) return;
    for (float& v : n.position) v = F();
    for (float& v : n.scale) v = F();
    for (float& v : n.rotation) v = F();
    m_.nodes.push_back(std::move(n));
    const std::uint32_t next = r_.PeekU32();
    StepB3D s{OpB3D::kNode, static_cast<std::uint32_t>(m_.nodes.size() - 1)};
    s.flag = (next == kNODE || next == kANIM) ? 1 : 0;
    s.level = level_;
    s.change = node_change_;
    m_.steps.push_back(s);
  }

  void Mesh(std::size_t at) {
    if (!Need(4, kMESH, at)) return;
    StepB3D s{OpB3D::kMesh};
    s.value = CheckedBrush(r_.I32Unchecked(), "MESH", at);
    m_.steps.push_back(s);
    have_mesh_ = true;
  }

  void Vertices(std::size_t at) {
    if (!Need(12, kVRTS, at)) return;
    const std::int32_t flags = r_.I32Unchecked();
    const std::int32_t sets = r_.I32Unchecked();
    const std::int32_t comps = r_.I32Unchecked();
    if (sets < 0 || sets > 8 || comps < 0 || comps > 4) {
      Problem([&] {
        return "VRTS chunk at offset " + Offset(at) + " has " + std::to_string(sets) + " sets of " +
               std::to_string(comps) + " texture coordinates (not read)";
      });
      return;
    }
    const bool normals = flags & 1, colors = flags & 2;
    PoolB3D pool;
    pool.record = static_cast<std::uint32_t>(12 + (normals ? 12 : 0) + (colors ? 16 : 0) +
                                             4 * static_cast<std::size_t>(sets * comps));
    pool.flags = flags;
    pool.sets = sets;
    pool.comps = comps;
    pool.offset = r_.Pos();
    // The records stay in the bytes; every number is checked here, and read
    // the same way (non-finite as 0) when a surface takes the vertex.
    const std::uint8_t* const records = r_.Here();
    const auto count =
        static_cast<std::uint32_t>(Records(pool.record, kVRTS, at, [](const std::uint8_t*) {}));
    const std::size_t bad = CountNonFinite(records, std::size_t{count} * (pool.record / 4));
    non_finite_ += bad;
    pool.finite = bad == 0;
    pool.count = count;
    pool_ = static_cast<std::uint32_t>(m_.pools.size());
    pool_count_ = count;
    pool_normals_ = normals;
    m_.pools.push_back(pool);
    StepB3D s{OpB3D::kVertices, pool_, count};
    s.flag = flags;
    s.value = sets;
    m_.steps.push_back(s);
  }

  void Triangles(std::size_t at) {
    if (!Need(4, kTRIS, at)) return;
    const std::int32_t brush = CheckedBrush(r_.I32Unchecked(), "TRIS", at);
    const bool same_run = prev_tag_ == kTRIS && brush == prev_tris_brush_ && !m_.surfaces.empty();
    prev_tris_brush_ = brush;
    if (!same_run) {
      SurfaceB3D surf;
      surf.pool = pool_;
      surf.smooth = !pool_normals_;
      m_.surfaces.push_back(surf);
    }
    SurfaceB3D& surf = m_.surfaces.back();
    const auto first = static_cast<std::uint32_t>(m_.tris.size());
    Reserve(m_.tris, 12);
    std::size_t outside = 0, too_wide = 0;
    const auto count = static_cast<std::int64_t>(pool_count_);
    std::int32_t vmin = surf.vmin, vmax = surf.vmax;
    Records(12, kTRIS, at, [&](const std::uint8_t* p) {
      const std::array<std::int32_t, 3> t{I32At(p), I32At(p + 4), I32At(p + 8)};
      if (t[0] < 0 || t[0] >= count || t[1] < 0 || t[1] >= count || t[2] < 0 || t[2] >= count) {
        ++outside;
        return;
      }
      const std::int32_t lo = std::min({vmin, t[0], t[1], t[2]});
      const std::int32_t hi = std::max({vmax, t[0], t[1], t[2]});
      if (hi - lo >= kMaxSurfaceVertsB3D) {
        ++too_wide;
        return;
      }
      vmin = lo;
      vmax = hi;
      m_.tris.push_back(t);
    });
    surf.vmin = vmin;
    surf.vmax = vmax;
    if (outside > 0)
      Problem([&] {
        return "TRIS chunk at offset " + Offset(at) + ": " + std::to_string(outside) +
               " triangles use vertices outside the " + std::to_string(pool_count_) +
               " of their VRTS chunk (dropped)";
      });
    if (too_wide > 0)
      Problem([&] {
        return "TRIS chunk at offset " + Offset(at) + ": " + std::to_string(too_wide) +
               " triangles would stretch a surface past 65536 vertices (dropped)";
      });
    if (!have_mesh_) {
      Problem(
          [&] { return "TRIS chunk at offset " + Offset(at) + " is outside a mesh (ignored)"; });
      m_.tris.resize(first);
      return;
    }
    StepB3D s{OpB3D::kTriangles, first, static_cast<std::uint32_t>(m_.tris.size()) - first};
    s.value = brush;
    s.surface = static_cast<std::uint32_t>(m_.surfaces.size() - 1);
    s.flag = r_.PeekU32() == kTRIS ? 0 : 1;  // the run ends here
    m_.steps.push_back(s);
  }

  void Anim(std::size_t at) {
    if (!Need(12, kANIM, at)) return;
    r_.I32Unchecked();  // flags, not used
    std::int32_t frames = r_.I32Unchecked();
    r_.F32Unchecked();  // frames per second, not used
    if (frames < 0) {
      Problem([&] {
        return "ANIM chunk at offset " + Offset(at) + " has " + std::to_string(frames) +
               " frames (taken as 0)";
      });
      frames = 0;
    }
    anim_frames_ = frames;
    StepB3D s{OpB3D::kAnim};
    s.value = frames;
    m_.steps.push_back(s);
  }

  void Bone(std::size_t at) {
    key_slots_ += static_cast<std::int64_t>(anim_frames_) + 1;
    if (key_slots_ > kMaxKeySlotsB3D) {
      Problem([&] {
        return "BONE chunk at offset " + Offset(at) + ": the skeleton's key frames would need " +
               std::to_string(key_slots_) + " entries, more than " +
               std::to_string(kMaxKeySlotsB3D);
      });
      stop_ = true;
      return;
    }
    const auto first = static_cast<std::uint32_t>(m_.weights.size());
    Reserve(m_.weights, 8);
    std::size_t outside = 0;
    const auto count = static_cast<std::int64_t>(pool_count_);
    std::size_t bad = 0;  // non-finite weights (a local: the member would be stored every record)
    Records(8, kBONE, at, [&](const std::uint8_t* p) {
      const std::int32_t v = I32At(p);
      const std::uint32_t w = ChunkReader::U32Le(p + 4);
      if (v < 0 || v >= count) {
        ++outside;
        bad += NonFinite(p + 4);
        return;
      }
      // Only a finite weight above 0 can take one of a vertex's four slots
      // (they start at 0 and keep the largest; a non-finite one reads as 0),
      // so only those are kept: as bits, 1 .. 0x7F7FFFFF (the sign clear).
      if (w - 1 < 0x7F7FFFFFu) {
        m_.weights.push_back({v, std::bit_cast<float>(w)});
      } else {
        bad += NonFinite(p + 4);
      }
    });
    non_finite_ += bad;
    if (outside > 0)
      Problem([&] {
        return "BONE chunk at offset " + Offset(at) + ": " + std::to_string(outside) +
               " weights name vertices outside the pool of " + std::to_string(pool_count_) +
               " (dropped)";
      });
    bone_ = true;
    bone_frames_ = anim_frames_;
    StepB3D s{OpB3D::kBone, first, static_cast<std::uint32_t>(m_.weights.size()) - first};
    s.flag = r_.PeekU32() == kKEYS ? 0 : 1;
    m_.steps.push_back(s);
  }

  void Keys(std::size_t at) {
    if (!Need(4, kKEYS, at)) return;
    const std::int32_t flags = r_.I32Unchecked();
    const std::size_t record =
        4 + ((flags & 1) ? 12 : 0) + ((flags & 2) ? 12 : 0) + ((flags & 4) ? 16 : 0);
    const auto first = static_cast<std::uint32_t>(m_.keys.size());
    if (bone_) Reserve(m_.keys, record);
    std::size_t outside = 0;
    std::int32_t worst = 0;
    const std::uint8_t* const base = r_.Here() - r_.Pos();
    const std::uint8_t* const records = r_.Here();
    std::size_t bad_frames = 0;  // frame numbers whose bits look like a non-finite float
    const std::size_t read = Records(record, kKEYS, at, [&](const std::uint8_t* p) {
      const std::int32_t frame = I32At(p);
      bad_frames += NonFinite(p);
      // A key that is not kept is still read (its numbers checked); keys of a
      // node that made no bone have nothing to drive.
      if (bone_) {
        const std::int64_t at_frame = KeyFrameB3D(frame);
        if (at_frame < 0 || at_frame > bone_frames_) {
          if (outside++ == 0) worst = frame;
        } else {
          m_.keys.push_back(static_cast<std::size_t>(p - base));
        }
      }
    });
    // The numbers of every record read, less the frame numbers.
    const std::size_t bad = CountNonFinite(records, read * (record / 4)) - bad_frames;
    non_finite_ += bad;
    if (outside > 0)
      Problem([&] {
        return "KEYS chunk at offset " + Offset(at) + ": " + std::to_string(outside) +
               " keys lie outside frames 1.." + std::to_string(std::int64_t{bone_frames_} + 1) +
               " (first at " +
               std::to_string(worst) + "; dropped)";
      });
    if (!bone_) return;
    StepB3D s{OpB3D::kKeys, first, static_cast<std::uint32_t>(m_.keys.size()) - first};
    s.value = flags;
    s.flag = r_.PeekU32() == kKEYS ? 0 : 1;
    s.finite = bad == 0;
    m_.steps.push_back(s);
  }

  ChunkReader r_;
  ModelB3D& m_;
  bool stop_ = false;
  std::uint32_t prev_tag_ = 0;  // the last chunk read; 0 after skipped bytes
  std::size_t skipped_ = 0;
  std::size_t non_finite_ = 0;
  std::uint32_t chunk_size_ = 0;  // the size field of the chunk being read
  // Nesting: level of the current node (-1 before the first) and where each
  // enclosing node ends.
  int level_ = -1;
  std::int64_t node_end_[kMaxNodeDepthB3D] = {};
  int node_change_ = 0;
  int top_nodes_ = 0;
  bool have_mesh_ = false;
  // The current vertex pool.
  std::uint32_t pool_ = 0, pool_count_ = 0;
  bool pool_normals_ = false;
  std::int32_t prev_tris_brush_ = -1;
  std::int32_t anim_frames_ = 0;
  bool bone_ = false;  // the current node made a bone
  std::int32_t bone_frames_ = 0;
  std::int64_t key_slots_ = 0;
};

}  // namespace

std::size_t ModelB3D::CountSteps(OpB3D op) const {
  return static_cast<std::size_t>(
      std::count_if(steps.begin(), steps.end(), [op](const StepB3D& s) { return s.op == op; }));
}

std::size_t ModelB3D::CountVertices() const {
  std::size_t n = 0;
  for (const PoolB3D& p : pools) n += p.count;
  return n;
}

ParseB3DResult ParseB3D(std::span<const std::uint8_t> bytes, ModelB3D& model) {
  model = ModelB3D{};
  model.bytes = bytes;
  return WalkerB3D(bytes, model).Run();
}

}  // namespace corvane
