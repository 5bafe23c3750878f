// Every B3D file of the model corpus loads into a hierarchy whose triangle,
// surface, bone and animation figures match an independent walk of the file
// (MANIFEST.tsv), whose bind-pose bounds match the other importer's where it
// read the file, and whose animation plays through its whole length. Needs
// the engine display (textures live in GL).
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <string>

#include "engine/bone.h"
#include "engine/corvane.h"
#include "engine/geometry/animation.h"
#include "engine/global.h"
#include "support/b3d_fixture.h"
#include "platform/files.h"
#include "support/error_capture.h"
#include "support/gl_fixture.h"

using namespace b3dtest;
using corvane::TBone;
using corvane::TEntity;
using corvane::TMesh;

namespace {

struct Figures {
  int meshes = 0, surfaces = 0, tris = 0, bones = 0, animated = 0;
  float min[3] = {1e30f, 1e30f, 1e30f}, max[3] = {-1e30f, -1e30f, -1e30f};
  std::vector<TMesh*> skinned;
};

// Totals over the hierarchy; bounds of the bind pose in world space, in the
// application's axes (z as the file has it).
void Gather(TEntity* e, Figures& f) {
  if (auto* mesh = dynamic_cast<TMesh*>(e)) {
    ++f.meshes;
    f.surfaces += mesh->CountSurfaces();
    f.tris += mesh->CountTriangles();
    if (mesh->anim) {
      ++f.animated;
      f.skinned.push_back(mesh);
    }
    const auto& g = mesh->mat.grid;
    for (const auto& s : mesh->surf_list) {
      for (int v = 0; v < s->no_verts; ++v) {
        const float* p = &s->vert_coords[static_cast<std::size_t>(v) * 3];
        const float w[3] = {p[0] * g[0][0] + p[1] * g[1][0] + p[2] * g[2][0] + g[3][0],
                            p[0] * g[0][1] + p[1] * g[1][1] + p[2] * g[2][1] + g[3][1],
                            -(p[0] * g[0][2] + p[1] * g[1][2] + p[2] * g[2][2] + g[3][2])};
        for (int k = 0; k < 3; ++k) {
          f.min[k] = std::min(f.min[k], w[k]);
          f.max[k] = std::max(f.max[k], w[k]);
        }
      }
    }
  }
  if (dynamic_cast<TBone*>(e)) ++f.bones;
  for (TEntity* c : e->child_list) Gather(c, f);
}

bool AllFinite(const TMesh* mesh) {
  for (const auto& a : mesh->anim_surf_list)
    for (int i = 0; i < a->no_verts * 3; ++i)
      if (!std::isfinite(a->vert_coords[static_cast<std::size_t>(i)])) return false;
  return true;
}

}  // namespace

TEST(LoadB3DCorpus, EveryFileLoadsWithTheFiguresOfItsChunks) {
  ASSERT_TRUE(testsupport::OpenEngineDisplay());
  const auto corpus = CorpusB3D();
  ASSERT_EQ(corpus.size(), 22u);
  // Animation lengths (ANIM frame counts) as the files state them.
  const std::map<std::string, int> lengths = {
      {"ninja.b3d", 300},         {"carts_cart.b3d", 3},
      {"character.b3d", 220},     {"mobs_bee.b3d", 71},
      {"mobs_rat.b3d", 1},        {"mobs_mese_monster.b3d", 189},
      {"swatter_anim2.b3d", 40},  {"thunderbird.b3d", 710},
      {"mobs_mc_dragon.b3d", 20}, {"mobs_mc_illusioner.b3d", 520},
      {"wuson.b3d", 30}};
  // Files whose root node holds no mesh of its own: it loads as an empty mesh
  // above the file's meshes.
  const std::set<std::string> bare_root = {"gplose.b3d",
                                           "thunderbird.b3d",
                                           "extra_mobs_salmon.b3d",
                                           "mcl_minecarts_minecart_block.b3d",
                                           "mobs_mc_enderman.b3d",
                                           "mobs_mc_horse.b3d"};
  // ninja.b3d's two triangle chunks follow each other with the same brush:
  // one run, one surface. Every other chunk starts a surface.
  const std::map<std::string, int> runs = {{"ninja.b3d", 1}};
  const std::string cwd = platform::CurrentDir();
  for (const CorpusFile& c : corpus) {
    SCOPED_TRACE(c.path);
    ErrorCapture errors;
    TMesh* root = corvane::LoadAnimMesh(ModelsDir() + "/" + c.path, nullptr);
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(platform::CurrentDir(), cwd);
    EXPECT_LE(errors.lines.size(), 1u);  // at most one line about the file's quirks
    Figures f;
    Gather(root, f);
    EXPECT_EQ(f.tris, c.tris);
    EXPECT_EQ(f.bones, c.bones);
    const std::string name = platform::StripDir(c.path);
    EXPECT_EQ(f.meshes, c.meshes + static_cast<int>(bare_root.count(name)));
    EXPECT_EQ(f.surfaces, runs.count(name) ? runs.at(name) : c.tris_chunks);
    if (c.assimp_ok) {
      EXPECT_EQ(f.tris, c.assimp_faces);
      // That importer turns the file's left-handed space right-handed by
      // negating z: its z range is ours mirrored.
      const float other_min[3] = {c.assimp_min[0], c.assimp_min[1], -c.assimp_max[2]};
      const float other_max[3] = {c.assimp_max[0], c.assimp_max[1], -c.assimp_min[2]};
      for (int k = 0; k < 3; ++k) {
        const float tol = 1e-3f * std::max(1.0f, other_max[k] - other_min[k]);
        EXPECT_NEAR(f.min[k], other_min[k], tol) << "axis " << k;
        EXPECT_NEAR(f.max[k], other_max[k], tol) << "axis " << k;
      }
    }
    if (lengths.count(name) && c.bones > 0) {
      ASSERT_FALSE(f.skinned.empty());
      EXPECT_EQ(corvane::AnimLength(f.skinned.front()), lengths.at(name));
    }
    // Every skinned mesh plays its whole length, a frame per update.
    for (TMesh* mesh : f.skinned) {
      const int length = corvane::AnimLength(mesh);
      corvane::Animate(mesh, 1, 1.0f, 0, 0);
      for (int frame = 0; frame <= length + 1; ++frame) corvane::UpdateWorld(1.0f);
      EXPECT_TRUE(AllFinite(mesh));
      EXPECT_EQ(mesh->anim_render, 1);
    }
    corvane::FreeEntity(root);
  }
}
