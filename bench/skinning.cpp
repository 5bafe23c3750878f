// Skinned animation cost, in nanoseconds per vertex per frame, for the
// largest skinned model of the corpus (by vertex count), ours against
// Irrlicht 1.8's skinned mesh on the same file in the same run:
//   Corvane/<file>   TAnimation::AnimateMesh (key search, bone poses,
//                    position skinning of the animated surfaces)
//   Irrlicht/<file>  ISkinnedMesh::animateMesh + skinMesh (software skinning,
//                    as its animated scene node does each frame)
// Both step through the whole animation a frame at a time with a fractional
// offset, so every frame interpolates between keys.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "bench/corpus.h"
#include "bench/peers/irrlicht_b3d.h"
#include "engine/bone.h"
#include "engine/geometry/animation.h"
#include "engine/geometry/mesh.h"
#include "engine/loaders/loader_b3d.h"
#include "engine/loaders/model_b3d.h"
#include "platform/log.h"

namespace {

namespace fs = std::filesystem;
using benchcorpus::Bytes;
using benchcorpus::ModelsDir;
using benchcorpus::ReadAll;

corvane::TMesh* Load(const Bytes& bytes, const std::string& name) {
  corvane::ModelB3D model;
  if (corvane::ParseB3D(bytes, model) != corvane::ParseB3DResult::kOk) return nullptr;
  return corvane::TModel::Build(model, name, nullptr);
}

// The skinned mesh of a loaded hierarchy and its skinned vertex count.
corvane::TMesh* SkinnedMesh(corvane::TEntity* e, long& verts) {
  if (auto* mesh = dynamic_cast<corvane::TMesh*>(e); mesh && mesh->anim && !mesh->bones.empty()) {
    verts = 0;
    for (const auto& a : mesh->anim_surf_list) verts += a->no_verts;
    return mesh;
  }
  for (corvane::TEntity* c : e->child_list)
    if (corvane::TMesh* m = SkinnedMesh(c, verts)) return m;
  return nullptr;
}

// Time per vertex per frame (the benchmark's time per iteration / vertices).
void PerVertex(benchmark::State& state, long verts) {
  state.counters["ns_per_vertex"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * static_cast<double>(verts),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["vertices"] = static_cast<double>(verts);
}

void Corvane(benchmark::State& state, const Bytes& bytes, const std::string& name) {
  corvane::TMesh* root = Load(bytes, name);
  long verts = 0;
  corvane::TMesh* mesh = root ? SkinnedMesh(root, verts) : nullptr;
  if (!mesh || verts == 0) {
    state.SkipWithError("no skinned mesh");
    return;
  }
  const int last = mesh->anim_seqs_last[0];
  int frame = 0;
  for (auto _ : state) {
    corvane::TAnimation::AnimateMesh(mesh, static_cast<float>(frame) + 0.5f, 0, last);
    benchmark::ClobberMemory();
    frame = frame + 1 >= last ? 0 : frame + 1;
  }
  PerVertex(state, verts);
  root->FreeEntity();
}

void Irrlicht(benchmark::State& state, const Bytes& bytes, const std::string& name) {
  irrpeer::IrrlichtB3D irr;
  if (irr.Ready()) irr.SetFile(bytes.data(), bytes.size(), name.c_str());
  if (!irr.Ready() || !irr.KeepSkinned()) {
    state.SkipWithError("Irrlicht has no skinned mesh for the file");
    return;
  }
  const int last = irr.SkinnedFrames() - 1;
  int frame = 0;
  for (auto _ : state) {
    irr.Animate(static_cast<float>(frame) + 0.5f);
    benchmark::ClobberMemory();
    frame = frame + 1 >= last ? 0 : frame + 1;
  }
  PerVertex(state, irr.SkinnedVertices());
}

}  // namespace

int main(int argc, char** argv) {
  // The largest skinned model: the most vertices in a file with bones.
  std::string best;
  long best_verts = -1;
  static Bytes best_bytes;
  platform::SetErrorHook([](const std::string&) {});
  for (const auto& e : fs::recursive_directory_iterator(fs::path(ModelsDir()) / "b3d")) {
    if (!e.is_regular_file() || e.path().extension() != ".b3d") continue;
    Bytes bytes = ReadAll(e.path().string());
    corvane::TMesh* root = Load(bytes, e.path().string());
    if (!root) continue;
    long verts = 0;
    if (SkinnedMesh(root, verts) && verts > best_verts) {
      best_verts = verts;
      best = e.path().filename().string();
      best_bytes = std::move(bytes);
    }
    root->FreeEntity();
  }
  if (best.empty()) {
    std::fprintf(stderr, "bench_skinning: no skinned B3D file in the corpus\n");
    return 1;
  }
  benchmark::RegisterBenchmark(("Corvane/" + best).c_str(), Corvane, std::cref(best_bytes), best);
  benchmark::RegisterBenchmark(("Irrlicht/" + best).c_str(), Irrlicht, std::cref(best_bytes), best);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
