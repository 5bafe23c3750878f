// The pure 3DS parser: the real corpus against the independent chunk walk and
// another importer's bounds, the damaged corpus files, and hand-made fixtures
// for each kind of damage.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <sstream>

#include "engine/loaders/model_3ds.h"
#include "loaders/corpus_3ds.h"

using namespace l3dstest;
using corvane::Model3DS;
using corvane::Op3DS;
using corvane::Parse3DS;

namespace {

// True when any recorded problem contains text as a substring, so cases can match the variable
// part of a message (for example "impossible size 0") without spelling out the whole line.
bool HasProblem(const Model3DS& m, const std::string& text) {
  return std::any_of(m.problems.begin(), m.problems.end(),
                     [&](const std::string& p) { return p.find(text) != std::string::npos; });
}

// When path has no '/', rfind gives npos and npos + 1 wraps to 0, so the whole string comes back:
// "a.3ds" stays "a.3ds" and "3ds/x/a.3ds" gives "a.3ds".
std::string Base(const std::string& path) {
  return path.substr(path.rfind('/') + 1);
}

}  // namespace

TEST(Parse3DSCorpus, CountsMatchTheIndependentChunkWalk) {
  // Named objects that hold a camera or lights rather than a triangle mesh.
  const std::map<std::string, int> non_mesh = {
      {"pyramob.3DS", 4}, {"CameraRollAnimWithChildObject.3ds", 1}, {"TargetCameraAnim.3ds", 1}};
  const auto corpus = Corpus3DS();
  ASSERT_EQ(corpus.size(), 18u) << "model corpus not found under " << ModelsDir();
  for (const CorpusFile& c : corpus) {
    SCOPED_TRACE(c.path);
    Model3DS m;
    ASSERT_TRUE(Parse3DS(ReadBytes(ModelsDir() + "/" + c.path), m));
    // The non_mesh table is keyed by bare file name, so the corpus path is cut to its last
    // component before lookup.
    const auto it = non_mesh.find(Base(c.path));
    const int extra = it == non_mesh.end() ? 0 : it->second;
    // The parser records a kObject step only for objects holding a mesh, while the manifest counts
    // every named object. The offset closes that gap: pyramob.3DS needs kObject steps + 4 to equal
    // its manifest count.
    EXPECT_EQ(m.CountSteps(Op3DS::kObject) + extra, static_cast<std::size_t>(c.objects));
    EXPECT_EQ(m.vertices.size(), static_cast<std::size_t>(c.vertices));
    EXPECT_EQ(m.faces.size(), static_cast<std::size_t>(c.faces));
    EXPECT_EQ(m.CountSteps(Op3DS::kMaterial), static_cast<std::size_t>(c.materials));
    EXPECT_EQ(m.problem_count, 0u) << (m.problems.empty() ? "" : m.problems[0]);
  }
}

// Only the three listed files are compared, since elsewhere a node transform would move the other
// importer's box away from the raw vertices.
TEST(Parse3DSCorpus, BoundsMatchAnotherImporterWhereNoNodeTransformApplies) {
  // The other importer turns z-up into y-up: its box is (x, z, -y) of ours.
  std::map<std::string, std::pair<std::string, std::string>> boxes;
  std::ifstream f(ModelsDir() + "/ASSIMP_DETAILS.tsv");
  for (std::string line; std::getline(f, line);) {
    std::vector<std::string> cols;
    std::stringstream ss(line);
    for (std::string c; std::getline(ss, c, '\t');) cols.push_back(c);
    // Only rows with at least 16 columns and "raw" in column 1 are kept. Columns 14 and 15 hold
    // the minimum and maximum corners as space-separated triples, keyed by the corpus path in
    // column 0.
    if (cols.size() > 15 && cols[1] == "raw") boxes[cols[0]] = {cols[14], cols[15]};
  }
  for (const char* path :
       {"3ds/assimp-nonbsd/jeep1.3ds", "3ds/assimp-nonbsd/mp5_sil.3ds", "3ds/assimp/fels.3ds"}) {
    SCOPED_TRACE(path);
    ASSERT_TRUE(boxes.count(path));
    float lo[3], hi[3];
    std::stringstream(boxes[path].first) >> lo[0] >> lo[1] >> lo[2];
    std::stringstream(boxes[path].second) >> hi[0] >> hi[1] >> hi[2];
    Model3DS m;
    ASSERT_TRUE(Parse3DS(ReadBytes(ModelsDir() + "/" + path), m));
    float mn[3] = {1e30f, 1e30f, 1e30f}, mx[3] = {-1e30f, -1e30f, -1e30f};
    for (const auto& v : m.vertices) {
      // Each raw vertex is mapped into the other importer's axes before taking bounds, so (1, 2,
      // 3) compares as (1, 3, -2).
      const float t[3] = {v[0], v[2], -v[1]};
      for (int k = 0; k < 3; ++k) mn[k] = std::min(mn[k], t[k]), mx[k] = std::max(mx[k], t[k]);
    }
    for (int k = 0; k < 3; ++k) {
      // The tolerance is an absolute 1e-3 per axis, not scaled by the size of the box.
      EXPECT_NEAR(mn[k], lo[k], 1e-3) << "axis " << k;
      EXPECT_NEAR(mx[k], hi[k], 1e-3) << "axis " << k;
    }
  }
}

TEST(Parse3DSCorpus, MapParametersAreKeptInFileOrder) {
  using Params = std::vector<std::pair<std::uint16_t, float>>;
  const std::vector<std::pair<std::string, Params>> cases = {
      {"3ds/assimp/uvtransform/UVTransform_OffsetU0.56V0.5_ScaleU10V2_Rotate45.3DS",
       {{0xA354, 10}, {0xA356, 2}, {0xA358, 0.56f}, {0xA35A, -0.5f}, {0xA35C, -45}}},
      {"3ds/assimp/uvtransform/UVTransform_ScaleUV2x.3DS", {{0xA354, 2}, {0xA356, 2}}},
      // Exporter quirk: the u offset twice, no v offset.
      {"3ds/assimp-nonbsd/mp5_sil.3ds", {{0xA354, 1}, {0xA356, 1}, {0xA358, 0}, {0xA358, 0}}},
  };
  for (const auto& [path, want] : cases) {
    SCOPED_TRACE(path);
    Model3DS m;
    ASSERT_TRUE(Parse3DS(ReadBytes(ModelsDir() + "/" + path), m));
    Params got;
    // Parameters are collected in step order and duplicates are kept, which is how mp5_sil's
    // repeated chunk shows up twice in want.
    for (const auto& s : m.steps)
      if (s.op == Op3DS::kMapParam) got.push_back({s.chunk, s.value});
    EXPECT_EQ(got, want);
  }
}

TEST(Parse3DSCorpus, BrokenFiles) {
  struct Case {
    const char* file;
    bool parses;
    std::size_t vertices, faces;
    const char* problem;
  };
  // A parse that fails reports zero vertices and faces. fels still parses, with its vertex count
  // held to the 386 entries the chunk can hold.
  const Case cases[] = {
      {"jeep1_truncated_half.3ds", false, 0, 0, ""},  // main chunk states the full size
      {"test1_mainlen_plus1.3ds", false, 0, 0, ""},
      {"fels_vertexcount_lies.3ds", true, 386, 768, "claims 65535 entries, its chunk holds 386"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    Model3DS m;
    EXPECT_EQ(Parse3DS(ReadBytes(ModelsDir() + "/broken/" + c.file), m), c.parses);
    EXPECT_EQ(m.vertices.size(), c.vertices);
    EXPECT_EQ(m.faces.size(), c.faces);
    // An empty problem string means the problem text is not checked for that case.
    if (*c.problem) {
      EXPECT_TRUE(HasProblem(m, c.problem)) << m.problems.size();
    }
  }
}

TEST(Parse3DS, StepsFollowTheFileInOrder) {
  Bytes map;
  PutStr(map, "wall.png");
  Bytes scale;
  PutF32(scale, 2);
  Bytes facemat;
  PutStr(facemat, "red");
  PutU16(facemat, 1);
  PutU16(facemat, 0);
  // Builds one material with a texture map and two objects, so every step kind appears once in a
  // known order.
  const Bytes file = File3DS(Cat({
      Material("red", Cat({Chunk(0xA020, Chunk(0x0011, {255, 0, 0})),
                           Chunk(0xA200, Cat({Chunk(0xA300, map), Chunk(0xA356, scale)}))})),
      Object("a", Cat({VertexList({0, 0, 0, 1, 0, 0, 0, 1, 0}),
                       FaceList({0, 1, 2}, Chunk(0x4130, facemat)),
                       TexCoords({0, 0.25f, 1, 0.5f, 0, 1})})),
      Object("b", VertexList({5, 5, 5})),
  }));
  Model3DS m;
  ASSERT_TRUE(Parse3DS(file, m));
  std::vector<Op3DS> ops;
  for (const auto& s : m.steps) ops.push_back(s.op);
  const std::vector<Op3DS> want = {Op3DS::kMaterial,  Op3DS::kMaterialName, Op3DS::kTextureMap,
                                   Op3DS::kMapFile,   Op3DS::kMapParam,     Op3DS::kObject,
                                   Op3DS::kVertices,  Op3DS::kFaces,        Op3DS::kFaceMaterial,
                                   Op3DS::kTexCoords, Op3DS::kObject,       Op3DS::kVertices};
  EXPECT_EQ(ops, want);
  // A step's first field indexes m.names for the steps that carry a name.
  EXPECT_EQ(m.names[m.steps[1].first], "red");
  EXPECT_EQ(m.names[m.steps[3].first], "wall.png");
  EXPECT_EQ(m.steps[4].chunk, 0xA356);
  EXPECT_EQ(m.steps[4].value, 2.0f);
  EXPECT_EQ(m.uvs[0][1], 0.25f);  // as in the file; the builder negates v
  // Vertices from both objects go into one pool: 3 from "a" plus 1 from "b".
  EXPECT_EQ(m.vertices.size(), 4u);
  EXPECT_EQ(m.problem_count, 0u);
}

// Each family of damage: what survives and the problem reported.
TEST(Parse3DS, DamagedInputKeepsTheGoodPartAndSaysWhy) {
  const Bytes tri = VertexList({0, 0, 0, 1, 0, 0, 0, 1, 0});
  Bytes lying_count = VertexList({0, 0, 0, 1, 0, 0});
  // The count field sits right after the six-byte chunk header (id and size), so byte 6 is its low
  // byte.
  lying_count[6] = 200;  // count field: 200 vertices in a chunk holding 2
  Bytes long_name(2000, 'x');
  long_name.push_back(0);
  const std::uint8_t minus0[] = {0, 0, 0xC0, 0x7F};  // a NaN
  Bytes nan_vertex = VertexList({1, 2, 3});
  // Overwrites one coordinate of the single vertex with the NaN bytes.
  std::copy(minus0, minus0 + 4, nan_vertex.begin() + 12);
  Bytes ok_first = Object("ok", Cat({tri, FaceList({0, 1, 2})}));

  struct Case {
    const char* name;
    Bytes bytes;
    std::size_t objects, vertices, faces, uvs;
    const char* problem;  // "" = none
  };
  const std::vector<Case> cases = {
      {"zero-size chunk ends the walk", File3DS(Cat({ok_first, ChunkSized(0x4000, 0, {})})), 1, 3,
       1, 0, "impossible size 0"},
      {"chunk runs past the end",
       [&] {
         Bytes b = File3DS(Cat({ok_first, Chunk(0x4000, Cat({{'c', 0}, Chunk(0x4100, tri)}))}));
         b.erase(b.end() - 20, b.end());
         // Rewrites the main chunk's size, bytes 2 to 5 little-endian, to the shortened length.
         // The main chunk stays consistent, so only the inner chunk overruns. Without this, the
         // file would be rejected outright like the truncated corpus files.
         for (int i = 0; i < 4; ++i) b[2 + i] = static_cast<std::uint8_t>(b.size() >> (8 * i));
         return b;
       }(),
       2, 4, 1, 0, "runs past the end"},
      {"count larger than its chunk", File3DS(Object("o", lying_count)), 1, 2, 0, 0,
       "claims 200 entries, its chunk holds 2"},
      {"face past the vertex list", File3DS(Object("o", Cat({tri, FaceList({0, 1, 2, 0, 1, 3})}))),
       1, 3, 1, 0, "1 faces use vertices past"},
      {"more texture coordinates than vertices",
       File3DS(Object("o", Cat({tri, TexCoords({0, 0, 1, 0, 0, 1, 1, 1})}))), 1, 3, 0, 3,
       "4 entries for 3 vertices"},
      {"vertex list outside an object", File3DS(Cat({tri, ok_first})), 1, 3, 1, 0,
       "outside an object"},
      {"unterminated long name", File3DS(Cat({ok_first, Chunk(0xAFFF, Chunk(0xA000, long_name))})),
       1, 3, 1, 0, "not terminated"},
      {"non-finite coordinate", File3DS(Object("o", nan_vertex)), 1, 1, 0, 0, "non-finite"},
      {"stray bytes after the last chunk", File3DS(Cat({ok_first, Bytes{1, 2, 3}})), 1, 3, 1, 0,
       "3 stray bytes"},
      {"map parameter before any map", File3DS(Cat({Chunk(0xA354, {0, 0, 0x80, 0x3F}), ok_first})),
       1, 3, 1, 0, "outside a texture map"},
      {"no editor chunk", Chunk(0x4D4D, Chunk(0xB000, {})), 0, 0, 0, 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Model3DS m;
    // Unlike NotA3DSFile, every damaged input still parses; damage shows up only as problems and
    // shorter lists.
    ASSERT_TRUE(Parse3DS(c.bytes, m));
    EXPECT_EQ(m.CountSteps(Op3DS::kObject), c.objects);
    EXPECT_EQ(m.vertices.size(), c.vertices);
    EXPECT_EQ(m.faces.size(), c.faces);
    EXPECT_EQ(m.uvs.size(), c.uvs);
    if (*c.problem) {
      EXPECT_TRUE(HasProblem(m, c.problem)) << (m.problems.empty() ? "(none)" : m.problems[0]);
    } else {
      EXPECT_EQ(m.problem_count, 0u);
    }
    // The non-finite case still keeps its one vertex, so this loop checks that no NaN survives
    // into the pool.
    for (const auto& v : m.vertices)
      for (float x : v) EXPECT_TRUE(std::isfinite(x));
  }
}

TEST(Parse3DS, NotA3DSFile) {
  const Bytes good = File3DS(Object("o", VertexList({0, 0, 0})));
  Bytes short_by_one = good;
  // Only the low byte of the main size is lowered, which makes the stated size one byte less than
  // the file.
  short_by_one[2] -= 1;  // main size one byte short of the file
  Bytes other_id = good;
  other_id[0] = 0x4E;
  // The inputs are: empty, too short for a chunk header, a main size that disagrees with the
  // length, and a wrong main chunk id.
  const Bytes cases[] = {{}, {0x4D, 0x4D, 6}, short_by_one, other_id};
  for (const Bytes& b : cases) {
    Model3DS m;
    EXPECT_FALSE(Parse3DS(b, m)) << b.size();
    // A rejected file leaves no steps behind.
    EXPECT_TRUE(m.steps.empty());
  }
  Model3DS m;
  // The unedited file parses, so each rejection above comes from its own edit alone.
  EXPECT_TRUE(Parse3DS(good, m));
}
