// Load time of every 3DS file of the model corpus, ours against assimp's 3DS
// importer on the same bytes in memory (no post-processing):
//   Parse/<file>     the pure parser (bytes -> Model3DS)
//   Engine/<file>    parse + engine mesh (surfaces, brushes, smoothed normals),
//                    no texture files (run in an empty directory)
//   Textured/<file>  the whole T3DSLoader::Load from disk with textures
//                    (needs a display; cached textures after the first pass)
//   Assimp/<file>    Assimp::Importer::ReadFileFromMemory, flags 0
// The corpus is found through CORVANE_TESTDATA (default tests/data in the source tree).
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <assimp/Importer.hpp>
#include <assimp/scene.h>
#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "bench/corpus.h"
#include "engine/global.h"
#include "engine/loaders/loader_3ds.h"
#include "engine/loaders/model_3ds.h"
#include "platform/display.h"
#include "platform/files.h"

namespace {

namespace fs = std::filesystem;
using benchcorpus::Bytes;
using benchcorpus::ModelsDir;
using benchcorpus::ReadAll;

// The reader writes its diagnostic lines to standard output; keep them out of
// the report while a benchmark runs.
class QuietStdout {
 public:
  QuietStdout() : saved_(dup(1)) {
    std::fflush(stdout);
    const int null = open("/dev/null", O_WRONLY);
    dup2(null, 1);
    close(null);
  }
  ~QuietStdout() {
    std::fflush(stdout);
    dup2(saved_, 1);
    close(saved_);
  }
  QuietStdout(const QuietStdout&) = delete;
  QuietStdout& operator=(const QuietStdout&) = delete;

 private:
  int saved_;
};

void Parse(benchmark::State& state, const Bytes& bytes) {
  corvane::Model3DS model;
  for (auto _ : state) {
    benchmark::DoNotOptimize(corvane::Parse3DS(bytes, model));
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}

void Engine(benchmark::State& state, const Bytes& bytes, const std::string& name) {
  const std::string cwd = platform::CurrentDir();
  const fs::path empty = fs::temp_directory_path() / ("bench_load_3ds_" + std::to_string(getpid()));
  fs::create_directories(empty);
  // An old directory, as model folders are: its listing can be reused.
  fs::last_write_time(empty, fs::file_time_type::clock::now() - std::chrono::hours(1));
  platform::ChangeDir(empty.string());
  {
    QuietStdout quiet;
    for (auto _ : state) {
      corvane::Model3DS model;
      corvane::Parse3DS(bytes, model);
      corvane::TMesh* mesh = corvane::T3DSLoader::Build(model, name);
      benchmark::DoNotOptimize(mesh);
      mesh->FreeEntity();
    }
  }
  platform::ChangeDir(cwd);
  fs::remove_all(empty);
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}

void Textured(benchmark::State& state, const std::string& path, std::size_t size) {
  QuietStdout quiet;
  for (auto _ : state) {
    corvane::TMesh* mesh = corvane::T3DSLoader::Load(path);
    benchmark::DoNotOptimize(mesh);
    if (mesh) mesh->FreeEntity();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * size));
}

void AssimpImport(benchmark::State& state, const Bytes& bytes) {
  Assimp::Importer importer;
  for (auto _ : state) {
    const aiScene* scene = importer.ReadFileFromMemory(bytes.data(), bytes.size(), 0, "3ds");
    if (!scene) state.SkipWithError(importer.GetErrorString());
    benchmark::DoNotOptimize(scene);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> files;
  const fs::path root = fs::path(ModelsDir()) / "3ds";
  std::error_code ec;
  for (const auto& e : fs::recursive_directory_iterator(root, ec)) {
    std::string ext = e.path().extension().string();
    for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (e.is_regular_file() && ext == ".3ds") files.push_back(e.path().string());
  }
  std::sort(files.begin(), files.end());
  if (files.empty()) {
    std::fprintf(stderr, "bench_load_3ds: no 3DS files under %s\n", root.string().c_str());
    return 1;
  }
  // Textures need GL: only with a display (e.g. under xvfb-run).
  bool gl = false;
  if (std::getenv("DISPLAY")) {
    platform::ForceWindowed(true);
    corvane::TGlobal::Graphics3D(64, 64, 0, 2, 60);
    gl = platform::DisplayIsOpen();
  }
  static std::vector<Bytes> contents;  // outlive the registered lambdas
  contents.reserve(files.size());
  for (const std::string& f : files) contents.push_back(ReadAll(f));
  for (std::size_t i = 0; i < files.size(); ++i) {
    const std::string name = fs::path(files[i]).filename().string();
    const Bytes& bytes = contents[i];
    benchmark::RegisterBenchmark(("Parse/" + name).c_str(), Parse, std::cref(bytes));
    benchmark::RegisterBenchmark(("Engine/" + name).c_str(), Engine, std::cref(bytes), files[i]);
    if (gl)
      benchmark::RegisterBenchmark(("Textured/" + name).c_str(), Textured, files[i], bytes.size());
    benchmark::RegisterBenchmark(("Assimp/" + name).c_str(), AssimpImport, std::cref(bytes));
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
