// libFuzzer entry for the 3DS parser: any bytes must parse without a crash,
// an out-of-range read or unbounded allocation, into a model whose steps only
// reference data that exists and whose faces only use their object's vertices.
#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

#include "engine/loaders/model_3ds.h"

using corvane::Model3DS;
using corvane::Op3DS;

namespace {

void Check(bool ok) {
  if (!ok) std::abort();
}

void CheckModel(const Model3DS& m, std::size_t input_size) {
  // Everything kept comes out of the input: no more records than bytes allow.
  Check(m.vertices.size() * 12 <= input_size);
  Check(m.faces.size() * 8 <= input_size);
  Check(m.uvs.size() * 8 <= input_size);
  Check(m.problems.size() <= m.problem_count);
  std::uint64_t verts = 0;
  bool object = false;
  for (const auto& s : m.steps) {
    switch (s.op) {
      case Op3DS::kObject:
        object = true;
        verts = 0;
        break;
      case Op3DS::kVertices:
        Check(object && s.first + std::uint64_t{s.count} <= m.vertices.size());
        verts += s.count;
        break;
      case Op3DS::kFaces:
        Check(object && s.first + std::uint64_t{s.count} <= m.faces.size());
        break;
      case Op3DS::kTexCoords:
        Check(object && s.first + std::uint64_t{s.count} <= m.uvs.size() && s.count <= verts);
        break;
      case Op3DS::kFaceMaterial:
      case Op3DS::kMaterialName:
      case Op3DS::kMapFile:
        Check(s.first < m.names.size() && m.names[s.first].size() <= corvane::kMaxName3DS);
        break;
      default:
        break;
    }
  }
  // Face corners stay inside their object's final vertex list.
  std::vector<std::uint64_t> counts;
  for (const auto& s : m.steps) {
    if (s.op == Op3DS::kObject) counts.push_back(0);
    if (s.op == Op3DS::kVertices) counts.back() += s.count;
  }
  std::size_t object_index = 0;
  bool seen = false;
  for (const auto& s : m.steps) {
    if (s.op == Op3DS::kObject) {
      if (seen) ++object_index;
      seen = true;
    }
    if (s.op != Op3DS::kFaces) continue;
    for (std::uint32_t i = s.first; i < s.first + s.count; ++i)
      for (std::uint16_t c : m.faces[i]) Check(c < counts[object_index]);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Model3DS model;
  if (corvane::Parse3DS(std::span<const std::uint8_t>(data, size), model)) CheckModel(model, size);
  // Most mutations change the length, which the main chunk must state: parse
  // once more with the main chunk's size patched, so the walk gets deep.
  if (size >= 6) {
    std::vector<std::uint8_t> patched(data, data + size);
    for (int i = 0; i < 4; ++i) patched[2 + i] = static_cast<std::uint8_t>(size >> (8 * i));
    if (corvane::Parse3DS(patched, model)) CheckModel(model, size);
  }
  return 0;
}
