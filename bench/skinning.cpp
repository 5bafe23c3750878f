// Skinned animation against Irrlicht 1.8, file by file: every B3D file of
// the corpus with a skinned mesh. One step is one frame of animation:
//   Corvane   TAnimation::AnimateMesh (key search, bone poses, position
//             skinning of the animated surfaces)
//   Irrlicht  ISkinnedMesh::animateMesh + skinMesh, software skinning of
//             positions only (updateNormalsWhenAnimating(false): ours leaves
//             normals alone too)
// Both step through every frame of the whole animation at a half-frame
// offset, so every step interpolates between keys; the sides take turns,
// round after round (CPU time of this thread), and the table gives each
// side's median time per step. "pose/bone" is our posing alone, per bone:
// (AnimateMesh - VertexDeform on the same frames) / bones.
// Before timing, the two sides' poses are compared vertex by vertex at frames
// across the animation (the animation tests' Irrlicht oracle,
// tests/animation/pose_oracle.h, which says how frames, axes and vertices are
// matched); "disagreement" is the largest distance as a fraction of the
// model's size. Files whose animation has no frames are left out.
// "pose checksum" hashes what our poses leave behind over every frame (the
// skinned positions, each bone's matrices and local angles, also after the
// model is turned): two builds that pose alike print the same.
// Options: --rounds=N (default 7), --filter=TEXT (files whose name has it).
// The ratios are printed last.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <filesystem>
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
#include "tests/animation/pose_oracle.h"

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

// Every skinned mesh of a loaded hierarchy.
void Meshes(corvane::TEntity* e, std::vector<corvane::TMesh*>& skinned) {
  if (auto* mesh = dynamic_cast<corvane::TMesh*>(e); mesh && mesh->anim && !mesh->bones.empty())
    skinned.push_back(mesh);
  for (corvane::TEntity* c : e->child_list) Meshes(c, skinned);
}

double ThreadSeconds() {
  timespec ts{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

// FNV-1a over bytes.
void Mix(std::uint64_t& h, const void* data, std::size_t size) {
  const auto* p = static_cast<const unsigned char*>(data);
  for (std::size_t i = 0; i < size; ++i) h = (h ^ p[i]) * 1099511628211ull;
}

// Everything a pose leaves behind: the skinned positions, every bone's
// matrices and its local angles as the getters give them.
void MixPose(std::uint64_t& h, const std::vector<corvane::TMesh*>& skinned) {
  for (corvane::TMesh* mesh : skinned) {
    for (const auto& a : mesh->anim_surf_list)
      Mix(h, a->vert_coords.data(), a->vert_coords.size() * sizeof(float));
    for (corvane::TBone* bone : mesh->bones) {
      if (!bone) continue;
      Mix(h, bone->mat.grid, sizeof bone->mat.grid);
      Mix(h, bone->mat2.grid, sizeof bone->mat2.grid);
      Mix(h, bone->tform_mat.grid, sizeof bone->tform_mat.grid);
      const float angles[3] = {bone->EntityPitch(0), bone->EntityYaw(0), bone->EntityRoll(0)};
      Mix(h, angles, sizeof angles);
    }
  }
}

struct Row {
  std::string file;
  int bones = 0;
  long vertices = 0;
  int frames = 0;
  double ours = 0, irr = 0, deform = 0;  // median ns per step
  double disagreement = 0;               // fraction of the model's size
  std::uint64_t checksum = 14695981039346656037ull;  // of every frame's pose
  double PosePerBone() const { return (ours - deform) / bones; }
};

bool Compare(const std::string& path, int rounds, Row& row) {
  const Bytes bytes = ReadAll(path);
  corvane::TMesh* root = Load(bytes, path);
  std::vector<corvane::TMesh*> skinned;
  if (root) Meshes(root, skinned);
  irrpeer::IrrlichtB3D irr;
  if (irr.Ready()) irr.SetFile(bytes.data(), bytes.size(), path.c_str());
  const bool ok = !skinned.empty() && irr.Ready() && irr.KeepSkinned();
  if (!ok) {
    if (root) root->FreeEntity();
    return false;
  }
  irr.PositionsOnly();
  int last = 0;
  for (corvane::TMesh* mesh : skinned) {
    last = std::max(last, mesh->anim_seqs_last[0]);
    row.bones += static_cast<int>(mesh->bones.size());
    for (const auto& a : mesh->anim_surf_list) row.vertices += a->no_verts;
  }
  if (last < 1) {  // nothing to play: Irrlicht does not pose it at all
    root->FreeEntity();
    return false;
  }
  row.frames = last;

  // Frames f + 0.5 for f = 0 .. last - 1 on both sides: both number frames
  // from 0 at the file's first key frame. Irrlicht poses every skinned mesh of
  // the file in one call, so ours does each of them.
  auto ours_pose = [&](float frame) {
    for (corvane::TMesh* mesh : skinned) corvane::TAnimation::AnimateMesh(mesh, frame, 0, last);
  };
  auto ours_pass = [&] {
    for (int f = 0; f < row.frames; ++f) ours_pose(static_cast<float>(f) + 0.5f);
  };
  auto irr_pass = [&] {
    for (int f = 0; f < row.frames; ++f) irr.Animate(static_cast<float>(f) + 0.5f);
  };
  auto deform_pass = [&] {
    for (int f = 0; f < row.frames; ++f)
      for (corvane::TMesh* mesh : skinned) corvane::TAnimation::VertexDeform(mesh);
  };

  const poseoracle::Agreement agreement = poseoracle::Compare(root, irr, 0.0f);
  row.disagreement = agreement.compared ? agreement.worst : 1.0;

  // The checksum: every frame posed once, then a frame between two others
  // that moves the whole mesh (what hangs below the bones follows it).
  for (int f = 0; f < row.frames; ++f) {
    ours_pose(static_cast<float>(f) + 0.5f);
    MixPose(row.checksum, skinned);
  }
  root->TurnEntity(10, 20, 30, 0);
  ours_pose(0.25f);
  MixPose(row.checksum, skinned);

  // About 10 ms per side and round.
  const double start = ThreadSeconds();
  ours_pass();
  const double once = std::max(ThreadSeconds() - start, 1e-7);
  const int passes = std::max(1, static_cast<int>(0.01 / once));
  auto time = [&](auto&& pass) {
    const double t0 = ThreadSeconds();
    for (int p = 0; p < passes; ++p) pass();
    return (ThreadSeconds() - t0) * 1e9 / (static_cast<double>(passes) * row.frames);
  };
  std::vector<double> t_ours, t_irr, t_deform;
  for (int r = 0; r < rounds; ++r) {
    t_ours.push_back(time(ours_pass));
    t_irr.push_back(time(irr_pass));
    t_deform.push_back(time(deform_pass));
  }
  row.ours = Median(t_ours);
  row.irr = Median(t_irr);
  row.deform = Median(t_deform);
  root->FreeEntity();
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  int rounds = 7;
  std::string filter;
  for (int i = 1; i < argc; ++i) {
    if (std::strncmp(argv[i], "--rounds=", 9) == 0) rounds = std::max(1, std::atoi(argv[i] + 9));
    if (std::strncmp(argv[i], "--filter=", 9) == 0) filter = argv[i] + 9;
  }
  platform::SetErrorHook([](const std::string&) {});
  std::vector<std::string> files;
  for (const auto& e : fs::recursive_directory_iterator(fs::path(ModelsDir()) / "b3d")) {
    if (!e.is_regular_file() || e.path().extension() != ".b3d") continue;
    if (!filter.empty() && e.path().filename().string().find(filter) == std::string::npos) continue;
    files.push_back(e.path().string());
  }
  std::sort(files.begin(), files.end());

  std::vector<Row> rows;
  std::printf("One frame of skinned animation: median ns per frame over %d rounds\n", rounds);
  std::printf("%-28s %5s %7s %10s %10s %10s %10s %12s  %s\n", "file", "bones", "verts",
              "Corvane", "Irrlicht", "skin only", "pose/bone", "disagreement", "pose checksum");
  for (const std::string& path : files) {
    Row row;
    row.file = fs::path(path).filename().string();
    if (!Compare(path, rounds, row)) continue;
    rows.push_back(row);
    std::printf("%-28s %5d %7ld %10.0f %10.0f %10.0f %10.1f %12.2g  %016llx\n", row.file.c_str(),
                row.bones, row.vertices, row.ours, row.irr, row.deform, row.PosePerBone(),
                row.disagreement, static_cast<unsigned long long>(row.checksum));
    std::fflush(stdout);
  }
  if (rows.empty()) {
    std::fprintf(stderr, "bench_skinning: no skinned B3D file in the corpus\n");
    return 1;
  }
  bool agree = true;
  double log_sum = 0, worst_ratio = 1e30, worst_pose = 0;
  for (const Row& r : rows) {
    agree = agree && r.disagreement < 0.005;
    log_sum += std::log(r.irr / r.ours);
    worst_ratio = std::min(worst_ratio, r.irr / r.ours);
    worst_pose = std::max(worst_pose, r.PosePerBone());
  }
  if (!agree) std::printf("the sides' poses DISAGREE (more than 0.5 %% of the size)\n");
  std::printf("\nratios (Irrlicht / Corvane time per frame):\n");
  for (const Row& r : rows) std::printf("  %-28s %.2fx\n", r.file.c_str(), r.irr / r.ours);
  std::printf("  slowest file %.2fx, geometric mean %.2fx; posing at most %.1f ns per bone\n",
              worst_ratio, std::exp(log_sum / static_cast<double>(rows.size())), worst_pose);
  return agree ? 0 : 1;
}
