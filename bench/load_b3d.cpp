// Load time of every B3D file of the model corpus, ours against two peers on
// the same bytes in memory, in the same run:
//   Parse/<file>     the pure parser (bytes -> ModelB3D)
//   Engine/<file>    parse + the engine hierarchy (entities, surfaces, bones,
//                    keys, smoothed normals), no texture files (empty directory)
//   Assimp/<file>    Assimp::Importer::ReadFileFromMemory, flags 0 (no post-processing)
//   Irrlicht/<file>  Irrlicht 1.8's B3D loader (null video driver) on a memory
//                    read file, same empty directory (no texture files)
// Engine, Assimp and Irrlicht each turn the file into the importer's full
// in-memory model; the figure to compare is Engine against the peers.
// The corpus is found through CORVANE_TESTDATA (default tests/data in the source tree).
#include <benchmark/benchmark.h>

#include <assimp/Importer.hpp>
#include <assimp/scene.h>
#include <unistd.h>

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
#include "engine/geometry/mesh.h"
#include "engine/loaders/loader_b3d.h"
#include "engine/loaders/model_b3d.h"
#include "platform/files.h"
#include "platform/log.h"

namespace {

namespace fs = std::filesystem;
using benchcorpus::Bytes;
using benchcorpus::ModelsDir;
using benchcorpus::ReadAll;

void Parse(benchmark::State& state, const Bytes& bytes) {
  corvane::ModelB3D model;
  for (auto _ : state) {
    benchmark::DoNotOptimize(corvane::ParseB3D(bytes, model));
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}

void Engine(benchmark::State& state, const Bytes& bytes, const std::string& name) {
  for (auto _ : state) {
    corvane::ModelB3D model;
    corvane::ParseB3D(bytes, model);
    corvane::TMesh* mesh = corvane::TModel::Build(model, name, nullptr);
    benchmark::DoNotOptimize(mesh);
    if (mesh) mesh->FreeEntity();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}

void AssimpImport(benchmark::State& state, const Bytes& bytes) {
  Assimp::Importer importer;
  for (auto _ : state) {
    const aiScene* scene = importer.ReadFileFromMemory(bytes.data(), bytes.size(), 0, "b3d");
    benchmark::DoNotOptimize(scene);
    if (!scene) {
      state.SkipWithError(importer.GetErrorString());
      break;
    }
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}

void IrrlichtImport(benchmark::State& state, const Bytes& bytes, const std::string& name) {
  static irrpeer::IrrlichtB3D irr;
  if (!irr.Ready()) {
    state.SkipWithError("no Irrlicht B3D loader");
    return;
  }
  irr.SetFile(bytes.data(), bytes.size(), name.c_str());
  for (auto _ : state) {
    if (!irr.LoadOnce()) {
      state.SkipWithError("Irrlicht could not load the file");
      break;
    }
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> files;
  const fs::path root = fs::path(ModelsDir()) / "b3d";
  std::error_code ec;
  for (const auto& e : fs::recursive_directory_iterator(root, ec))
    if (e.is_regular_file() && e.path().extension() == ".b3d") files.push_back(e.path().string());
  std::sort(files.begin(), files.end());
  if (files.empty()) {
    std::fprintf(stderr, "bench_load_b3d: no B3D files under %s\n", root.string().c_str());
    return 1;
  }
  static std::vector<Bytes> contents;  // outlive the registered lambdas
  contents.reserve(files.size());
  for (const std::string& f : files) contents.push_back(ReadAll(f));

  // Every importer runs in an empty directory: no texture file is found, so
  // the figures are the model's own work.
  const fs::path empty = fs::temp_directory_path() / ("bench_load_b3d_" + std::to_string(getpid()));
  fs::create_directories(empty);
  const std::string cwd = platform::CurrentDir();
  platform::ChangeDir(empty.string());
  platform::SetErrorHook([](const std::string&) {});  // the corpus's quirks, once per load
  platform::SetDiagnosticLogHook([](const std::string&) {});

  // With --benchmark_repetitions=N each row also reports the fastest
  // repetition ("_min"), the figure least disturbed by other work on the machine.
  auto min = [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); };
  for (std::size_t i = 0; i < files.size(); ++i) {
    const std::string name = fs::path(files[i]).filename().string();
    const Bytes& bytes = contents[i];
    benchmark::RegisterBenchmark(("Parse/" + name).c_str(), Parse, std::cref(bytes))
        ->ComputeStatistics("min", min);
    benchmark::RegisterBenchmark(("Engine/" + name).c_str(), Engine, std::cref(bytes), name)
        ->ComputeStatistics("min", min);
    benchmark::RegisterBenchmark(("Assimp/" + name).c_str(), AssimpImport, std::cref(bytes))
        ->ComputeStatistics("min", min);
    benchmark::RegisterBenchmark(("Irrlicht/" + name).c_str(), IrrlichtImport, std::cref(bytes),
                                 name)
        ->ComputeStatistics("min", min);
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  platform::ChangeDir(cwd);
  fs::remove_all(empty);
  return 0;
}
