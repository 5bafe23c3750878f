// Load time of every 3DS file of the model corpus, ours against assimp's 3DS
// importer on the same bytes in memory (no post-processing):
//   Parse/<file>     the pure parser (bytes -> Model3DS)
//   Engine/<file>    parse + engine mesh (surfaces, brushes, smoothed normals),
//                    no texture files (run in an empty directory)
//   Textured/<file>  the whole T3DSLoader::Load from disk with textures
//                    (needs a display; cached textures after the first pass)
//   Assimp/<file>    Assimp::Importer::ReadFileFromMemory, flags 0
// Then, per file, Engine against Irrlicht 1.8's 3DS loader on the same bytes
// in memory (null video driver, so no texture is made; Irrlicht also builds
// smoothed normals), interleaved round by round, CPU time per load (median
// of 5 rounds), with both meshes' triangle counts; the geometric mean of the
// ratios last. --benchmark_filter=none skips straight to that table.
// The corpus is found through CORVANE_TESTDATA (default tests/data in the source tree).
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <assimp/Importer.hpp>
#include <assimp/scene.h>
#include <time.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "bench/corpus.h"
#include "bench/peers/irrlicht_load.h"
#include "bench/timing.h"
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

// Runs in an empty directory while it lives, so no texture file is found.
class EmptyDir {
 public:
  EmptyDir()
      : cwd_(platform::CurrentDir()),
        dir_(fs::temp_directory_path() / ("bench_load_3ds_" + std::to_string(getpid()))) {
    fs::create_directories(dir_);
    // An old directory, as model folders are: its listing can be reused.
    fs::last_write_time(dir_, fs::file_time_type::clock::now() - std::chrono::hours(1));
    platform::ChangeDir(dir_.string());
  }
  ~EmptyDir() {
    platform::ChangeDir(cwd_);
    fs::remove_all(dir_);
  }
  EmptyDir(const EmptyDir&) = delete;
  EmptyDir& operator=(const EmptyDir&) = delete;

 private:
  std::string cwd_;
  fs::path dir_;
};

// Parse and build the engine mesh; its triangle count.
int EngineLoad(const Bytes& bytes, const std::string& name) {
  corvane::Model3DS model;
  corvane::Parse3DS(bytes, model);
  corvane::TMesh* mesh = corvane::T3DSLoader::Build(model, name);
  benchmark::DoNotOptimize(mesh);
  const int tris = mesh->CountTriangles();
  mesh->FreeEntity();
  return tris;
}

void Engine(benchmark::State& state, const Bytes& bytes, const std::string& name) {
  EmptyDir empty;
  QuietStdout quiet;
  for (auto _ : state) EngineLoad(bytes, name);
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}

double CpuUs() {
  return benchtiming::CpuNs() / 1e3;
}

// Engine against Irrlicht's loader, file by file, interleaved.
void AgainstIrrlicht(const std::vector<std::string>& files, const std::vector<Bytes>& contents) {
  irrpeer::IrrlichtLoad irr("3ds");
  if (!irr.Ready()) {
    std::printf("Irrlicht has no 3DS loader: no peer table\n");
    return;
  }
  EmptyDir empty;
  std::printf("\n%-30s %10s %10s %7s  %s\n", "file (us per load)", "corvane", "irrlicht", "ratio",
              "triangles corvane / irrlicht");
  double log_sum = 0;
  int counted = 0;
  for (std::size_t i = 0; i < files.size(); ++i) {
    const std::string name = fs::path(files[i]).filename().string();
    const Bytes& bytes = contents[i];
    irr.SetFile(bytes.data(), bytes.size(), name.c_str());
    int ours_tris = 0;
    {
      QuietStdout quiet;
      ours_tris = EngineLoad(bytes, files[i]);
    }
    const long irr_tris = irr.LoadOnce();
    if (irr_tris < 0) {
      std::printf("%-30.30s Irrlicht cannot load it\n", name.c_str());
      continue;
    }
    // Enough loads per round for about 20 ms of our time.
    const double t0 = CpuUs();
    {
      QuietStdout quiet;
      EngineLoad(bytes, files[i]);
    }
    const int reps = std::clamp(static_cast<int>(20000 / std::max(1.0, CpuUs() - t0)), 1, 2000);
    std::vector<double> ours, theirs;
    for (int r = 0; r < 5; ++r) {
      double a = CpuUs();
      {
        QuietStdout quiet;
        for (int k = 0; k < reps; ++k) EngineLoad(bytes, files[i]);
      }
      double b = CpuUs();
      for (int k = 0; k < reps; ++k) irr.LoadOnce();
      double c = CpuUs();
      ours.push_back((b - a) / reps);
      theirs.push_back((c - b) / reps);
    }
    const double a = benchtiming::Median(ours), b = benchtiming::Median(theirs);
    const double ratio = b / a;
    // Only equal work counts: the same triangles made on both sides.
    const bool equal = ours_tris == irr_tris;
    if (equal) {
      log_sum += std::log(ratio);
      ++counted;
    }
    std::printf("%-30.30s %10.1f %10.1f %7.2f  %d / %ld%s\n", name.c_str(), a, b, ratio, ours_tris,
                irr_tris, equal ? "" : " (not counted)");
  }
  if (counted > 0)
    std::printf("\nratio load speed corvane/irrlicht, geometric mean over %d files: %.2f\n",
                counted, std::exp(log_sum / counted));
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
  AgainstIrrlicht(files, contents);
  return 0;
}
