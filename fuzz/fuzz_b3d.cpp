// libFuzzer entry for the B3D parser: any bytes must parse without a crash,
// an out-of-range read, a hang or unbounded allocation, into a model whose
// steps only reference data that exists, whose triangles stay inside their
// pool and surface range, and whose key frames stay inside 0..frames.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

#include "engine/loaders/model_b3d.h"

using corvane::ModelB3D;
using corvane::OpB3D;

namespace {

void Check(bool ok) {
  if (!ok) std::abort();
}

// Every value read from the records is finite: the reads turn the others
// into 0, with or without the check (a chunk marked finite skips it).
void CheckFinite(std::span<const float> values) {
  for (float x : values) Check(std::isfinite(x));
}

void CheckModel(const ModelB3D& m, std::size_t input_size) {
  // Everything kept comes out of the input: no more records than bytes allow.
  Check(m.CountVertices() * 12 <= input_size);
  Check(m.tris.size() * 12 <= input_size);
  Check(m.weights.size() * 8 <= input_size);
  Check(m.keys.size() * 4 <= input_size);
  Check(m.problems.size() <= m.problem_count);
  // Keys belong to the bone before them, sized by the frame count when it was
  // made (a later ANIM chunk does not resize it).
  std::int64_t key_slots = 0, frames = 0, bone_frames = 0;
  std::uint64_t pool = 0, pool_count = 0;
  for (const auto& s : m.steps) {
    switch (s.op) {
      case OpB3D::kTextures:
        Check(s.first + std::uint64_t{s.count} <= m.textures.size());
        break;
      case OpB3D::kBrushes:
        Check(s.first + std::uint64_t{s.count} <= m.brushes.size());
        for (std::uint32_t i = s.first; i < s.first + s.count; ++i) {
          const auto& b = m.brushes[i];
          Check(b.texture_count >= 0 && b.texture_count <= 8);
          for (std::int32_t t : b.tex)
            Check(t >= -1 && t < static_cast<std::int64_t>(m.textures.size()));
        }
        break;
      case OpB3D::kNode:
        Check(s.first < m.nodes.size() && s.level >= 0 && s.level < corvane::kMaxNodeDepthB3D);
        Check(m.nodes[s.first].name.size() <= corvane::kMaxNameB3D);
        break;
      case OpB3D::kVertices:
        Check(s.first < m.pools.size() && m.pools[s.first].count == s.count &&
              m.pools[s.first].offset + std::uint64_t{s.count} * m.pools[s.first].record <=
                  input_size);
        pool = s.first;
        pool_count = s.count;
        for (std::uint32_t i = 0; i < s.count; ++i) {  // decoded in place: inside, finite
          corvane::VertexB3D v;
          m.ReadVertex(m.pools[s.first], i, v);
          CheckFinite(v.position);
          CheckFinite(v.normal);
          CheckFinite(v.color);
          CheckFinite(v.uv0);
          CheckFinite(v.uv1);
        }
        break;
      case OpB3D::kTriangles: {
        Check(s.first + std::uint64_t{s.count} <= m.tris.size() && s.surface < m.surfaces.size());
        const auto& surf = m.surfaces[s.surface];
        Check(surf.pool == pool);
        for (std::uint32_t i = s.first; i < s.first + s.count; ++i)
          for (std::int32_t c : m.tris[i])
            Check(c >= 0 && static_cast<std::uint64_t>(c) < pool_count && c >= surf.vmin &&
                  c <= surf.vmax);
        Check(surf.vmin > surf.vmax || surf.vmax - surf.vmin < corvane::kMaxSurfaceVertsB3D);
        break;
      }
      case OpB3D::kMesh:
        Check(s.value >= -1 && s.value < static_cast<std::int64_t>(m.brushes.size()));
        break;
      case OpB3D::kAnim:
        Check(s.value >= 0);
        frames = s.value;
        break;
      case OpB3D::kBone:
        Check(s.first + std::uint64_t{s.count} <= m.weights.size());
        for (std::uint32_t i = s.first; i < s.first + s.count; ++i)
          Check(m.weights[i].vertex >= 0 &&
                static_cast<std::uint64_t>(m.weights[i].vertex) < pool_count);
        key_slots += frames + 1;
        Check(key_slots <= corvane::kMaxKeySlotsB3D);
        bone_frames = frames;
        break;
      case OpB3D::kKeys: {
        Check(s.first + std::uint64_t{s.count} <= m.keys.size());
        const std::uint64_t record =
            4 + ((s.value & 1) ? 12 : 0) + ((s.value & 2) ? 12 : 0) + ((s.value & 4) ? 16 : 0);
        for (std::uint32_t i = s.first; i < s.first + s.count; ++i) {
          Check(m.keys[i] + record <= input_size);
          const std::int64_t frame = m.KeyFrame(m.keys[i]);
          Check(frame >= 0 && frame <= bone_frames);
          float position[3], scale[3], rotation[4];
          m.ReadKey(m.keys[i], s, position, scale, rotation);
          CheckFinite(position);
          CheckFinite(scale);
          CheckFinite(rotation);
        }
        break;
      }
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  ModelB3D model;
  if (corvane::ParseB3D(std::span<const std::uint8_t>(data, size), model) ==
      corvane::ParseB3DResult::kOk)
    CheckModel(model, size);
  return 0;
}
