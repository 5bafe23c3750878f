// Loading 3DS files into engine meshes: the real corpus (surfaces, triangles,
// bounds, texture maps found), the damaged corpus files, and small hand-made
// files for materials, texture coordinates, painting, diagnostics and the
// directory switch. Needs the engine display (textures live in GL).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "engine/corvane.h"
#include "engine/entity.h"
#include "engine/geometry/mesh.h"
#include "engine/loaders/loader_3ds.h"
#include "loaders/corpus_3ds.h"
#include "platform/files.h"
#include "platform/log.h"
#include "support/gl_fixture.h"
#include "support/test_support.h"

using namespace l3dstest;
using corvane::T3DSLoader;
using corvane::TMesh;
using corvane::TSurface;
using corvane::TTexture;

namespace {

class Load3DS : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(testsupport::OpenEngineDisplay());
    platform::SetErrorHook([this](const std::string& l) { errors_.push_back(l); });
  }
  void TearDown() override { platform::SetErrorHook({}); }

  // Writes `bytes` as `name` into a fresh directory and returns the path.
  std::string WriteModel(const Bytes& bytes, const std::string& name = "model.3ds") {
    dir_ = testsupport::MakeTempDir("l3ds");
    const std::string path = dir_ + "/" + name;
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    return path;
  }
  // A small PNG beside the model.
  void WriteTexture(const std::string& name) {
    const std::string src = ModelsDir() + "/3ds/assimp/uvtransform/UVTRANSF.PNG";
    std::filesystem::copy_file(src, dir_ + "/" + name);
  }

  // Loads `path` capturing the loader's trace lines (the log's trace level),
  // each without its "3DS <path>: " label and ended by a line feed.
  TMesh* LoadCapturing(const std::string& path, std::string& out) {
    return Tracing([&] { return T3DSLoader::Load(path); }, out);
  }
  template <typename Load>
  TMesh* Tracing(Load load, std::string& out) {
    out.clear();
    const int level = platform::SetLogLevel(platform::LOG_TRACE);
    platform::SetLogHook([&out](const std::string& line) {
      const std::string::size_type label = line.find(".3ds: ");
      EXPECT_EQ(line.rfind("3DS ", 0), 0u) << line;
      out += (label == std::string::npos ? line : line.substr(label + 6)) + "\n";
    });
    TMesh* mesh = load();
    platform::SetLogHook({});
    platform::SetLogLevel(level);
    return mesh;
  }

  std::vector<std::string> errors_;
  std::string dir_;
};

TTexture* Layer(TSurface* s, int i) {
  return s->brush.tex[i].get();
}

bool EndsWith(const std::string& s, const std::string& tail) {
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

}  // namespace

TEST_F(Load3DS, CorpusFilesBuildOneSurfacePerObjectWithTheirMaps) {
  // The texture the first surface ends up with ("" = none): maps are found
  // beside the model, also when the file names them in another letter case;
  // maps of other kinds (specular, reflection) and missing files give none.
  const std::map<std::string, std::string> maps = {
      {"jeep1.3ds", "jeep1.jpg"},    {"mar_rifle.3ds", "m_rifl.bmp"},
      {"mp5_sil.3ds", "mp5sil.bmp"}, {"cube_with_diffuse_texture.3DS", "test.png"},
      {"test1.3ds", "IMAGE1.jpg"},   {"UVTransform_Normal.3DS", "UVTRANSF.PNG"},
  };
  const auto corpus = Corpus3DS();
  ASSERT_EQ(corpus.size(), 18u);
  const std::string cwd = platform::CurrentDir();
  for (const CorpusFile& c : corpus) {
    SCOPED_TRACE(c.path);
    const std::string base = c.path.substr(c.path.rfind('/') + 1);
    std::string out;
    TMesh* mesh = LoadCapturing(ModelsDir() + "/" + c.path, out);
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(platform::CurrentDir(), cwd);
    EXPECT_EQ(mesh->CountTriangles(), c.faces);
    EXPECT_EQ(mesh->CountVertices(), c.vertices);
    EXPECT_EQ(mesh->CountSurfaces(), c.meshes);
    TSurface* first = mesh->GetSurface(1);
    const auto it = maps.find(base);
    if (it != maps.end()) {
      ASSERT_NE(Layer(first, 0), nullptr);
      EXPECT_TRUE(EndsWith(Layer(first, 0)->TextureName(), "/" + it->second))
          << Layer(first, 0)->TextureName();
      EXPECT_TRUE(Layer(first, 0)->flags & TTexture::kMasked);
    } else if (base.rfind("UVTransform", 0) != 0) {
      EXPECT_EQ(Layer(first, 0), nullptr);
    }
    for (int s = 1; s <= mesh->CountSurfaces(); ++s) {
      const auto& b = mesh->GetSurface(s)->brush;  // material colours are not read
      EXPECT_EQ(b.red + b.green + b.blue + b.alpha, 4.0f);
    }
    EXPECT_TRUE(errors_.empty()) << errors_.front();
    mesh->FreeEntity();
  }
}

TEST_F(Load3DS, MapParametersAreStoredAsRead) {
  std::string out;
  TMesh* mesh = LoadCapturing(
      ModelsDir() + "/3ds/assimp/uvtransform/UVTransform_OffsetU0.56V0.5_ScaleU10V2_Rotate45.3DS",
      out);
  ASSERT_NE(mesh, nullptr);
  TTexture* t = Layer(mesh->GetSurface(1), 0);
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->u_scale, 10.0f);  // the file's u scale tiles u ten times
  EXPECT_EQ(t->v_scale, 2.0f);
  EXPECT_EQ(t->u_pos, 0.56f);
  EXPECT_EQ(t->v_pos, -0.5f);
  EXPECT_EQ(t->angle, -45.0f);
  mesh->FreeEntity();
}

TEST_F(Load3DS, BoundsAreTheFilePositions) {
  std::string out;
  TMesh* mesh = LoadCapturing(ModelsDir() + "/3ds/assimp-nonbsd/jeep1.3ds", out);
  ASSERT_NE(mesh, nullptr);
  mesh->GetBounds();
  // Another importer's box for this file, in the file's z-up axes.
  EXPECT_NEAR(mesh->min_x, -5.529237f, 1e-4);
  EXPECT_NEAR(mesh->max_x, 5.529237f, 1e-4);
  EXPECT_NEAR(mesh->min_y, -4.347863f, 1e-4);
  EXPECT_NEAR(mesh->max_y, 12.298016f, 1e-4);
  EXPECT_NEAR(mesh->min_z, -0.026048f, 1e-4);
  EXPECT_NEAR(mesh->max_z, 7.613540f, 1e-4);
  mesh->FreeEntity();
}

TEST_F(Load3DS, BrokenCorpusFiles) {
  struct Case {
    const char* file;
    bool loads;
    int triangles;
    const char* stdout_has;
  };
  const Case cases[] = {
      {"jeep1_truncated_half.3ds", false, 0, "No 3DS File\n"},
      {"test1_mainlen_plus1.3ds", false, 0, "No 3DS File\n"},
      {"fels_vertexcount_lies.3ds", true, 768, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    errors_.clear();
    std::string out;
    TMesh* mesh = LoadCapturing(ModelsDir() + "/broken/" + c.file, out);
    EXPECT_EQ(mesh != nullptr, c.loads);
    EXPECT_NE(out.find(c.stdout_has), std::string::npos) << out;
    ASSERT_EQ(errors_.size(), 1u);  // one line, naming the file
    EXPECT_NE(errors_[0].find(c.file), std::string::npos) << errors_[0];
    if (mesh) {
      EXPECT_EQ(mesh->CountTriangles(), c.triangles);
      mesh->FreeEntity();
    }
  }
}

TEST_F(Load3DS, ObjectsMaterialsAndCoordinates) {
  Bytes map;
  PutStr(map, "wall.png");
  Bytes missing;
  PutStr(missing, "gone.png");
  const auto facemat = [](const std::string& name) {
    Bytes b;
    PutStr(b, name);
    PutU16(b, 1);
    PutU16(b, 0);
    return Chunk(0x4130, b);
  };
  const Bytes red_diffuse = Chunk(0xA020, Chunk(0x0011, {255, 0, 0}));
  const Bytes tri = VertexList({0, 0, 0.5f, 1, 0, 0.5f, 0, 1, 0.5f});
  const Bytes file = File3DS(Cat({
      Material("walls", Cat({red_diffuse, Chunk(0xA33A, Chunk(0xA300, map))})),
      Material("ghost", Cat({red_diffuse, Chunk(0xA200, Chunk(0xA300, missing))})),
      Object("a", Cat({tri, FaceList({0, 1, 2}, facemat("nosuch")),
                       TexCoords({0, 0.25f, 1, 0.5f, 0.5f, 1})})),
      Object("b", Cat({tri, FaceList({0, 1, 2}, facemat("walls"))})),
      Object("c", Cat({tri, FaceList({0, 1, 2}, facemat("ghost"))})),
      Object("d", Cat({tri, FaceList({0, 1, 2})})),
  }));
  const std::string path = WriteModel(file);
  WriteTexture("wall.png");
  std::string out;
  TMesh* mesh = LoadCapturing(path, out);
  ASSERT_NE(mesh, nullptr);
  ASSERT_EQ(mesh->CountSurfaces(), 4);
  EXPECT_EQ(out,
            "wall.png\ngone.png\n"
            "map \"gone.png\" not found beside the model; the layer stays empty\n"
            "nosuch\nwalls\nghost\n2\n3\n");
  EXPECT_TRUE(errors_.empty());

  TSurface* a = mesh->GetSurface(1);
  EXPECT_EQ(a->VertexZ(0), 0.5f);  // positions as in the file
  for (int set = 0; set < 2; ++set) {
    EXPECT_EQ(a->VertexU(1, set), 1.0f);
    EXPECT_EQ(a->VertexV(0, set), -0.25f);  // v negated in both sets
    EXPECT_EQ(a->VertexV(2, set), -1.0f);
  }
  // Each object wears its own group's material: a names none there is, b
  // "walls" (its map in layer 1), c "ghost" (white, no texture: the map is
  // missing), d has no group.
  const char* names[] = {"", "walls", "ghost", ""};
  for (int s = 1; s <= 4; ++s) {
    const auto& b = mesh->GetSurface(s)->brush;
    EXPECT_EQ(b.name, names[s - 1]) << s;
    EXPECT_EQ(b.red, 1.0f);
    EXPECT_EQ(b.tex[0].get(), nullptr);
    EXPECT_EQ(b.tex[1].get() != nullptr, s == 2) << s;
  }
  // Smoothed normals: the flat triangle faces +z or -z.
  EXPECT_NEAR(std::abs(a->VertexNZ(0)), 1.0f, 1e-6);
  mesh->FreeEntity();
}

TEST_F(Load3DS, SecondMapGoesToLayerOne) {
  Bytes map;
  PutStr(map, "WALL.PNG");  // found as wall.png
  const auto facemat = [] {
    Bytes b;
    PutStr(b, "m");
    PutU16(b, 1);  // the group lists the one face
    PutU16(b, 0);
    return Chunk(0x4130, b);
  }();
  const Bytes file = File3DS(Cat({
      Material("m", Chunk(0xA33A, Chunk(0xA300, map))),
      Object("a", Cat({VertexList({0, 0, 0, 1, 0, 0, 0, 1, 0}), FaceList({0, 1, 2}, facemat)})),
  }));
  const std::string path = WriteModel(file);
  WriteTexture("wall.png");
  std::string out;
  TMesh* mesh = LoadCapturing(path, out);
  ASSERT_NE(mesh, nullptr);
  const auto& b = mesh->GetSurface(1)->brush;
  EXPECT_EQ(b.tex[0].get(), nullptr);
  ASSERT_NE(b.tex[1].get(), nullptr);
  EXPECT_EQ(b.no_texs, 2);
  EXPECT_TRUE(EndsWith(b.tex[1]->TextureName(), "/wall.png"));
  mesh->FreeEntity();
}

TEST_F(Load3DS, DamagedFileKeepsGoodGeometryAndNamesTheFile) {
  const Bytes file = File3DS(Cat({
      Object("a", Cat({VertexList({0, 0, 0, 1, 0, 0, 0, 1, 0}), FaceList({0, 1, 2, 0, 1, 9})})),
      ChunkSized(0x4000, 3, {}),
  }));
  const std::string path = WriteModel(file);
  std::string out;
  TMesh* mesh = LoadCapturing(path, out);
  ASSERT_NE(mesh, nullptr);
  EXPECT_EQ(mesh->CountTriangles(), 1);
  ASSERT_EQ(errors_.size(), 1u);
  EXPECT_NE(errors_[0].find(path), std::string::npos);
  EXPECT_NE(errors_[0].find("1 more problem"), std::string::npos) << errors_[0];
  mesh->FreeEntity();
}

TEST_F(Load3DS, MissingOrForeignFiles) {
  const std::string cwd = platform::CurrentDir();
  const std::string dir = testsupport::MakeTempDir("l3ds");
  std::string out;
  // A 3DS path that does not exist: null, named on the error channel.
  EXPECT_EQ(LoadCapturing(dir + "/none.3ds", out), nullptr);
  ASSERT_EQ(errors_.size(), 1u);
  EXPECT_NE(errors_[0].find("none.3ds"), std::string::npos);
  // Another format that does not exist: the unit cube, and a line saying so.
  errors_.clear();
  TMesh* cube = corvane::LoadAnimMesh(dir + "/none.b3d", nullptr);
  ASSERT_NE(cube, nullptr);
  EXPECT_EQ(cube->CountVertices(), 24);
  ASSERT_EQ(errors_.size(), 1u);
  EXPECT_NE(errors_[0].find("none.b3d\": file not found"), std::string::npos) << errors_[0];
  cube->FreeEntity();
  // A file whose main chunk is one byte short.
  Bytes bytes = File3DS(Object("a", VertexList({0, 0, 0})));
  bytes[2] -= 1;
  std::string trace;
  const std::string path = WriteModel(bytes);
  EXPECT_EQ(Tracing([&] { return corvane::LoadMesh(path, nullptr); }, trace), nullptr);
  EXPECT_EQ(trace, "No 3DS File\n");
  EXPECT_EQ(platform::CurrentDir(), cwd);
}

TEST_F(Load3DS, LoadMeshGivesOneRegisteredMeshUnderTheParent) {
  const Bytes file = File3DS(Cat({
      Object("a", Cat({VertexList({0, 0, 0, 1, 0, 0, 0, 1, 0}), FaceList({0, 1, 2})})),
      Object("b", Cat({VertexList({0, 0, 1, 1, 0, 1, 0, 1, 1}), FaceList({0, 1, 2})})),
  }));
  const std::string path = WriteModel(file);
  TMesh* parent = TMesh::CreateMesh(nullptr);
  const std::size_t before = corvane::TEntity::entity_list.size();
  // The loader's trace is off at the log's default level: nothing on standard output.
  testing::internal::CaptureStdout();
  TMesh* mesh = corvane::LoadMesh(path, parent);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  ASSERT_NE(mesh, nullptr);
  EXPECT_EQ(corvane::TEntity::entity_list.size(), before + 1);  // the loaded copy is freed
  EXPECT_EQ(mesh->parent, parent);
  EXPECT_EQ(mesh->class_name, "Mesh");
  EXPECT_EQ(mesh->hide, 0);
  // Surfaces made by one merge are not merged with each other.
  EXPECT_EQ(mesh->CountSurfaces(), 2);
  EXPECT_EQ(mesh->CountTriangles(), 2);
  parent->FreeEntity();
}

TEST_F(Load3DS, UndecodableMapLeavesTheLayerEmpty) {
  Bytes map;
  PutStr(map, "bad.png");
  Bytes scale;
  PutF32(scale, 4);
  Bytes facemat;
  PutStr(facemat, "m");
  PutU16(facemat, 1);
  PutU16(facemat, 0);
  const Bytes file = File3DS(Cat({
      Material("m", Chunk(0xA200, Cat({Chunk(0xA300, map), Chunk(0xA354, scale)}))),
      Object("a", Cat({VertexList({0, 0, 0, 1, 0, 0, 0, 1, 0}),
                       FaceList({0, 1, 2}, Chunk(0x4130, facemat))})),
  }));
  const std::string path = WriteModel(file);
  std::ofstream(dir_ + "/bad.png") << "not a picture";
  std::string out;
  TMesh* mesh = LoadCapturing(path, out);
  ASSERT_NE(mesh, nullptr);
  EXPECT_EQ(mesh->GetSurface(1)->brush.tex[0].get(), nullptr);
  // Named as the material names it, looked for beside the model.
  EXPECT_EQ(
      errors_,
      std::vector<std::string>{
          "Cannot load image \"bad.png\": not a PNG, JPEG, BMP, TGA, PCX or WebP image"});
  mesh->FreeEntity();
}

// One object, three faces in three material groups with a PNG, a TGA and a
// BMP map: three surfaces, each with its face, the vertices it uses and its
// own texture.
TEST_F(Load3DS, MaterialGroupsKeepTheirOwnTextures) {
  const auto map = [](const std::string& file) {
    Bytes b;
    PutStr(b, file);
    return Chunk(0xA200, Chunk(0xA300, b));
  };
  const auto group = [](const std::string& name, std::uint16_t face) {
    Bytes b;
    PutStr(b, name);
    PutU16(b, 1);
    PutU16(b, face);
    return Chunk(0x4130, b);
  };
  const Bytes file = File3DS(Cat({
      Material("paint", map("paint.png")),
      Material("glass", map("glass.tga")),
      Material("tyre", map("tyre.bmp")),
      Object("car", Cat({VertexList({0, 0, 0, 1, 0, 0, 0, 1, 0, 1, 1, 0, 2, 0, 0, 2, 1, 0}),
                         FaceList({0, 1, 2, 1, 3, 2, 1, 4, 3},
                                  Cat({group("glass", 1), group("tyre", 2), group("paint", 0)}))})),
  }));
  const std::string path = WriteModel(file);
  WriteTexture("paint.png");
  std::filesystem::copy_file(ModelsDir() + "/3ds/assimp-nonbsd/mp5sil.bmp", dir_ + "/tyre.bmp");
  // A 2 x 1 TGA (raw, 24 bits): blue, red.
  const Bytes tga = {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 0, 1, 0, 24, 0, 255, 0, 0, 0, 0, 255};
  std::ofstream(dir_ + "/glass.tga", std::ios::binary)
      .write(reinterpret_cast<const char*>(tga.data()), static_cast<std::streamsize>(tga.size()));
  std::string out;
  TMesh* mesh = LoadCapturing(path, out);
  ASSERT_NE(mesh, nullptr);
  EXPECT_TRUE(errors_.empty()) << errors_.front();
  ASSERT_EQ(mesh->CountSurfaces(), 3);
  EXPECT_EQ(mesh->CountTriangles(), 3);
  const char* want[][2] = {{"glass", "/glass.tga"}, {"tyre", "/tyre.bmp"}, {"paint", "/paint.png"}};
  for (int s = 1; s <= 3; ++s) {
    TSurface* surf = mesh->GetSurface(s);
    SCOPED_TRACE(want[s - 1][0]);
    EXPECT_EQ(surf->brush.name, want[s - 1][0]);
    ASSERT_NE(Layer(surf, 0), nullptr);
    EXPECT_TRUE(EndsWith(Layer(surf, 0)->TextureName(), want[s - 1][1]));
    EXPECT_EQ(surf->CountTriangles(), 1);
    EXPECT_EQ(surf->CountVertices(), 3);
  }
  EXPECT_EQ(Layer(mesh->GetSurface(1), 0)->width, 2);  // the TGA decoded
  // The glass face (file face 1: corners 1, 3, 2) keeps its corners.
  TSurface* glass = mesh->GetSurface(1);
  EXPECT_EQ(glass->VertexX(glass->TriangleVertex(0, 0)), 1.0f);
  EXPECT_EQ(glass->VertexY(glass->TriangleVertex(0, 1)), 1.0f);
  EXPECT_EQ(glass->VertexX(glass->TriangleVertex(0, 2)), 0.0f);
  mesh->FreeEntity();
}

// The reader is chosen by what the file holds: upper-case names and names
// that belie the content load all the same.
TEST_F(Load3DS, ReaderChosenByContentWhateverTheName) {
  const Bytes model3ds =
      File3DS(Object("a", Cat({VertexList({0, 0, 0, 1, 0, 0, 0, 1, 0}), FaceList({0, 1, 2})})));
  // A B3D file that names no texture (nothing to miss beside the copy).
  const Bytes model_b3d = ReadBytes(ModelsDir() + "/b3d/minetest_game/character.b3d");
  struct Case {
    const char* name;
    const Bytes* bytes;
    int triangles;
  };
  const Case cases[] = {{"plane.3DS", &model3ds, 1},
                        {"plane.b3d", &model3ds, 1},
                        {"character.B3D", &model_b3d, 84},
                        {"character.3ds", &model_b3d, 84}};
  testing::internal::CaptureStdout();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    errors_.clear();
    TMesh* mesh = corvane::LoadAnimMesh(WriteModel(*c.bytes, c.name), nullptr);
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(mesh->CountTriangles(), c.triangles);
    EXPECT_TRUE(errors_.empty()) << errors_.front();
    mesh->FreeEntity();
  }
  // Neither: the name decides which reader says what is wrong.
  errors_.clear();
  EXPECT_EQ(corvane::LoadAnimMesh(WriteModel(Bytes(64, 7), "junk.3DS"), nullptr), nullptr);
  EXPECT_EQ(corvane::LoadAnimMesh(WriteModel(Bytes(64, 7), "junk.b3d"), nullptr), nullptr);
  testing::internal::GetCapturedStdout();
  ASSERT_EQ(errors_.size(), 2u);
  EXPECT_NE(errors_[0].find("Not a 3DS file"), std::string::npos) << errors_[0];
  EXPECT_NE(errors_[1].find("Invalid b3d file"), std::string::npos) << errors_[1];
}
