// Loading B3D files into engine hierarchies: surfaces trimmed to the range
// their triangles use, brushes and texture flags, smoothed normals, pivots,
// the damaged corpus files, and the failures that give null with one line
// naming the file while the current directory is restored. Needs the engine
// display (textures live in GL).
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/corvane.h"
#include "engine/geometry/texture.h"
#include "support/b3d_fixture.h"
#include "platform/files.h"
#include "support/error_capture.h"
#include "support/gl_fixture.h"
#include "support/test_support.h"

using namespace b3dtest;
using corvane::TEntity;
using corvane::TMesh;
using corvane::TSurface;

namespace {

class LoadB3D : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(testsupport::OpenEngineDisplay());
    cwd_ = platform::CurrentDir();
  }
  void TearDown() override {
    EXPECT_EQ(platform::CurrentDir(), cwd_);  // restored on every path out
    corvane::ClearWorld(1, 0, 0);
  }
  std::string Write(const Bytes& bytes, const std::string& name = "model.b3d") {
    if (dir_.empty()) dir_ = testsupport::MakeTempDir("lb3d");
    const std::string path = dir_ + "/" + name;
    WriteBytes(path, bytes);
    return path;
  }
  std::string cwd_, dir_;
};

}  // namespace

TEST_F(LoadB3D, TriangleRunsBecomeSurfacesHoldingOnlyTheirVertexRange) {
  const Bytes vrts = Vrts({0, 0, 0, 1, 0, 0, 0, 1, 0, 5, 5, 5, 6, 5, 5, 5, 6, 5});
  const Bytes brus = Brus({{"red", -1}, {"blue", -1}});
  TMesh* two = corvane::LoadAnimMesh(
      Write(File(Cat({brus, Mesh(-1, Cat({vrts, Tris(0, {0, 1, 2}), Tris(1, {3, 4, 5})}))}))),
      nullptr);
  ASSERT_NE(two, nullptr);
  ASSERT_EQ(corvane::CountSurfaces(two), 2);
  TSurface* second = corvane::GetSurface(two, 2);
  EXPECT_EQ(corvane::CountVertices(second), 3);
  EXPECT_EQ(corvane::TriangleVertex(second, 0, 0), 0);  // rebased from 3
  EXPECT_EQ(corvane::VertexX(second, 0), 5.0f);
  EXPECT_EQ(corvane::VertexZ(second, 0), 5.0f);
  EXPECT_EQ(second->brush.name, "blue");
  EXPECT_EQ(corvane::GetSurface(two, 1)->brush.name, "red");

  TMesh* one = corvane::LoadAnimMesh(
      Write(File(Cat({brus, Mesh(-1, Cat({vrts, Tris(1, {0, 1, 2}), Tris(1, {3, 4, 5})}))})),
            "one.b3d"),
      nullptr);
  ASSERT_NE(one, nullptr);
  ASSERT_EQ(corvane::CountSurfaces(one), 1);
  EXPECT_EQ(corvane::CountTriangles(corvane::GetSurface(one, 1)), 2);
  EXPECT_EQ(corvane::CountVertices(corvane::GetSurface(one, 1)), 6);
}

TEST_F(LoadB3D, TextureFlagBit65536ChoosesTheSecondCoordinateSet) {
  Write({}, "unused");
  std::filesystem::copy_file(ModelsDir() + "/b3d/stk/cake.png", dir_ + "/skin.png");
  const Bytes file = File(Cat({Texs("D:/art/textures/skin.png", 65536 + 9, 2), Brus({{"skin", 0}}),
                               Node("root", {0, 0, 0}, QuadMesh(0))}));
  TMesh* mesh = corvane::LoadAnimMesh(Write(file), nullptr);
  ASSERT_NE(mesh, nullptr);
  corvane::TTexture* tex = mesh->brush.tex[0].get();
  ASSERT_NE(tex, nullptr);   // found beside the model under its bare name
  EXPECT_EQ(tex->flags, 9);  // bit 65536 only chose the coordinate set
  EXPECT_EQ(tex->coords, 1);
}

TEST_F(LoadB3D, PoolsWithoutNormalsGetSmoothedNormals) {
  TMesh* mesh = corvane::LoadAnimMesh(Write(File(Node("r", {0, 0, 0}, QuadMesh()))), nullptr);
  ASSERT_NE(mesh, nullptr);
  TSurface* s = corvane::GetSurface(mesh, 1);
  for (int v = 0; v < 4; ++v) {
    EXPECT_NEAR(std::fabs(corvane::VertexNZ(s, v)), 1.0f, 1e-5f);
    EXPECT_NEAR(corvane::VertexNX(s, v), 0.0f, 1e-5f);
  }
}

TEST_F(LoadB3D, APivotNodeBecomesAnEmptyMeshInTheHierarchy) {
  const Bytes file =
      File(Node("root", {0, 0, 0},
                Cat({QuadMesh(), Node("pivot", {1, 0, 0}, Node("leaf", {0, 2, 0}, QuadMesh()))})));
  TMesh* root = corvane::LoadAnimMesh(Write(file), nullptr);
  ASSERT_NE(root, nullptr);
  auto* pivot = dynamic_cast<TMesh*>(corvane::FindChild(root, "pivot"));
  ASSERT_NE(pivot, nullptr);
  EXPECT_EQ(corvane::CountSurfaces(pivot), 0);
  EXPECT_EQ(corvane::EntityClass(pivot), "Mesh");
  TEntity* leaf = corvane::FindChild(pivot, "leaf");
  ASSERT_NE(leaf, nullptr);
  EXPECT_NEAR(corvane::EntityX(leaf, 1), 1.0f, 1e-5f);
  EXPECT_NEAR(corvane::EntityY(leaf, 1), 2.0f, 1e-5f);
  // LoadMesh flattens the whole hierarchy into one mesh.
  TMesh* flat = corvane::LoadMesh(dir_ + "/model.b3d", nullptr);
  ASSERT_NE(flat, nullptr);
  EXPECT_EQ(corvane::CountChildren(flat), 0);
  EXPECT_EQ(flat->CountTriangles(), 4);
}

TEST_F(LoadB3D, FailuresGiveNullAndOneLineNamingTheFile) {
  Write({}, "unused");
  std::filesystem::create_directory(dir_ + "/folder.b3d");
  const struct {
    const char* name;
    Bytes bytes;  // none: the folder made above
    const char* before;
    const char* after;  // the line is before + path + after
  } cases[] = {
      {"notb3d.b3d", Bytes{'N', 'O', 'P', 'E', 0, 0, 0, 0, 1, 0, 0, 0},
       "Invalid b3d file: ", " does not start with a BB3D chunk"},
      {"v100.b3d", File(QuadMesh(), 100),
       "Invalid b3d file version: ", " has version 100 (0..99 are read)"},
      {"boneroot.b3d", File(Node("b", {0, 0, 0}, Bone({}))), "B3D file ",
       " has no mesh at its root"},
      // A folder of that name cannot be read as a model either.
      {"folder.b3d", {}, "File not found: cannot read B3D file ", ""},
  };
  const std::size_t entities = corvane::TEntity::entity_list.size();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = c.bytes.empty() ? dir_ + "/" + c.name : Write(c.bytes, c.name);
    ErrorCapture errors;
    EXPECT_EQ(corvane::LoadAnimMesh(path, nullptr), nullptr);
    EXPECT_EQ(errors.lines, std::vector<std::string>{c.before + path + c.after});
    EXPECT_EQ(corvane::TEntity::entity_list.size(), entities);  // nothing left behind
  }
}

TEST_F(LoadB3D, DamagedCorpusFilesLoadWithOneLineAboutTheDamage) {
  const struct {
    const char* file;
    int tris;  // the intact file's (MANIFEST): the damage lies after the triangles
  } cases[] = {
      {"broken/ninja_truncated_half.b3d", 1007},
      {"broken/wuson_garbage_tail.b3d", 3732},
      {"broken/character_bb3dlen_minus1.b3d", 84},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    ErrorCapture errors;
    TMesh* mesh = corvane::LoadAnimMesh(ModelsDir() + "/" + c.file, nullptr);
    ASSERT_NE(mesh, nullptr);
    EXPECT_TRUE(errors.OneLineNaming(platform::StripDir(c.file)));
    EXPECT_EQ(mesh->CountTriangles(), c.tris);
  }
}
