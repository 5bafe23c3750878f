// The pure B3D parser: header checks, nesting, runs of triangle chunks, and a
// table of damaged inputs that must parse into a consistent model plus a
// named problem. No display needed.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <span>

#include "engine/loaders/model_b3d.h"
#include "support/b3d_fixture.h"

using namespace b3dtest;
using corvane::ModelB3D;
using corvane::OpB3D;
using corvane::ParseB3D;
using corvane::ParseB3DResult;

namespace {

ParseB3DResult Parse(const Bytes& b, ModelB3D& m) {
  return ParseB3D(std::span<const std::uint8_t>(b.data(), b.size()), m);
}

std::vector<corvane::StepB3D> StepsOf(const ModelB3D& m, OpB3D op) {
  std::vector<corvane::StepB3D> out;
  for (const auto& s : m.steps)
    if (s.op == op) out.push_back(s);
  return out;
}

}  // namespace

TEST(ParseB3D, HeaderVersionAndTag) {
  ModelB3D m;
  EXPECT_EQ(Parse(File(QuadMesh(), 1), m), ParseB3DResult::kOk);
  EXPECT_EQ(Parse(File(QuadMesh(), 99), m), ParseB3DResult::kOk);
  EXPECT_EQ(Parse(File(QuadMesh(), 100), m), ParseB3DResult::kBadVersion);
  Bytes wrong = File(QuadMesh());
  wrong[0] = 'X';
  EXPECT_EQ(Parse(wrong, m), ParseB3DResult::kNotB3D);
  EXPECT_EQ(Parse(Bytes{'B', 'B', '3', 'D', 0}, m), ParseB3DResult::kNotB3D);
  EXPECT_EQ(Parse(Bytes{}, m), ParseB3DResult::kNotB3D);
}

TEST(ParseB3D, NestingComesFromNodeSizes) {
  // root { a { b } c } : levels 0 1 2 1, the last one falling back.
  const Bytes file = File(Node(
      "root", {0, 0, 0},
      Cat({QuadMesh(), Node("a", {0, 0, 0}, Node("b", {0, 0, 0}, {})), Node("c", {0, 0, 0}, {})})));
  ModelB3D m;
  ASSERT_EQ(Parse(file, m), ParseB3DResult::kOk);
  const auto nodes = StepsOf(m, OpB3D::kNode);
  ASSERT_EQ(nodes.size(), 4u);
  EXPECT_EQ(nodes[0].level, 0);
  EXPECT_EQ(nodes[1].level, 1);
  EXPECT_EQ(nodes[1].change, 1);
  EXPECT_EQ(nodes[2].level, 2);
  EXPECT_EQ(nodes[3].level, 1);
  EXPECT_EQ(nodes[3].change, -1);
  // A node followed by another node (child or sibling) makes an empty entity
  // at once; the last one, followed by nothing, makes none.
  EXPECT_EQ(nodes[1].flag, 1);
  EXPECT_EQ(nodes[2].flag, 1);
  EXPECT_EQ(nodes[3].flag, 0);
  EXPECT_EQ(m.problem_count, 0u);
}

TEST(ParseB3D, TriangleRunsShareASurfaceOnlyWithTheSameBrush) {
  const Bytes vrts = Vrts({0, 0, 0, 1, 0, 0, 0, 1, 0, 5, 5, 0, 6, 5, 0, 5, 6, 0});
  const Bytes brus = Brus({{"a", -1}, {"b", -1}});
  ModelB3D m;
  ASSERT_EQ(
      Parse(File(Cat({brus, Mesh(-1, Cat({vrts, Tris(0, {0, 1, 2}), Tris(1, {3, 4, 5})}))})), m),
      ParseB3DResult::kOk);
  ASSERT_EQ(m.surfaces.size(), 2u);
  EXPECT_EQ(m.surfaces[0].vmin, 0);
  EXPECT_EQ(m.surfaces[0].vmax, 2);
  EXPECT_EQ(m.surfaces[1].vmin, 3);
  EXPECT_EQ(m.surfaces[1].vmax, 5);
  ASSERT_EQ(
      Parse(File(Cat({brus, Mesh(-1, Cat({vrts, Tris(1, {0, 1, 2}), Tris(1, {3, 4, 5})}))})), m),
      ParseB3DResult::kOk);
  ASSERT_EQ(m.surfaces.size(), 1u);
  EXPECT_EQ(m.surfaces[0].vmin, 0);
  EXPECT_EQ(m.surfaces[0].vmax, 5);
}

// Numbers that are infinite or NaN read as 0 and are counted as damage; a
// chunk without any reads every number as written, down to the bits (-0,
// subnormals, the largest float). One vertex with normal, colour and one
// texture set, and one key with position and rotation.
TEST(ParseB3D, NonFiniteNumbersReadAsZeroAndTheRestAsWritten) {
  const float inf = std::numeric_limits<float>::infinity();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float tiny = std::numeric_limits<float>::denorm_min();
  const float big = std::numeric_limits<float>::max();
  const struct {
    const char* name;
    std::vector<float> vertex;  // x y z, nx ny nz, r g b a, u v
    std::vector<float> key;     // x y z, w x y z
    std::size_t problems;
  } cases[] = {
      {"all finite",
       {1, -0.0f, tiny, big, -big, 0.5f, 0.25f, 1, 0, 0.75f, 3, -4},
       {1, 2, -3, 1, -0.0f, tiny, -big},
       0},
      {"non-finite in both",
       {nan, 2, 3, -inf, 0.5f, inf, 1, nan, 0, 1, -nan, 7},
       {inf, 2, 3, 1, nan, 0, -inf},
       2},
      {"non-finite in the key only",
       {1, 2, 3, 0, 1, 0, 1, 1, 1, 1, 0, 0},
       {1, 2, 3, nan, 0, 0, 1},
       1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Bytes vertex, key = Ints({5, 1});  // KEYS flags: position and rotation; file frame 1
    for (float x : c.vertex) vertex = Cat({vertex, Floats({x})});
    for (float x : c.key) key = Cat({key, Floats({x})});
    const Bytes vrts = Chunk("VRTS", Cat({Ints({3, 1, 2}), vertex}));  // normals, colours, 1 set
    const Bytes file =
        File(Node("r", {0, 0, 0},
                  Cat({Mesh(-1, Cat({vrts, Tris(-1, {0, 0, 0})})), Anim(1),
                       Node("b", {0, 0, 0}, Cat({Bone({{0, 1.0f}}), Chunk("KEYS", key)}))})));
    ModelB3D m;
    ASSERT_EQ(Parse(file, m), ParseB3DResult::kOk);
    EXPECT_EQ(m.problem_count, c.problems);
    ASSERT_EQ(m.pools.size(), 1u);
    ASSERT_EQ(m.keys.size(), 1u);
    const auto keys = StepsOf(m, OpB3D::kKeys);
    ASSERT_EQ(keys.size(), 1u);
    auto expect = [](const std::vector<float>& written, std::span<const float> read) {
      ASSERT_EQ(written.size(), read.size());
      for (std::size_t i = 0; i < read.size(); ++i) {
        const float want = std::isfinite(written[i]) ? written[i] : 0.0f;
        EXPECT_EQ(std::bit_cast<std::uint32_t>(read[i]), std::bit_cast<std::uint32_t>(want))
            << "number " << i;
      }
    };
    corvane::VertexB3D v;
    m.ReadVertex(m.pools[0], 0, v);
    std::vector<float> vertex_read;
    for (std::span<const float> part :
         {std::span<const float>(v.position), {v.normal}, {v.color}, {v.uv0}})
      vertex_read.insert(vertex_read.end(), part.begin(), part.end());
    expect(c.vertex, vertex_read);
    EXPECT_EQ(v.uv1[0], 0.0f);  // the pool has one set
    float position[3], scale[3], rotation[4];
    m.ReadKey(m.keys[0], keys[0], position, scale, rotation);
    EXPECT_EQ(m.KeyFrame(m.keys[0]), 0);  // file frame 1 is the first frame
    std::vector<float> key_read(position, position + 3);
    key_read.insert(key_read.end(), rotation, rotation + 4);
    expect(c.key, key_read);
    EXPECT_EQ(scale[0], 0.0f);  // the chunk has no scale
  }
}

// Damaged input: each must parse (not crash, not read out of range) and name
// what was wrong; `kept` checks what survives.
struct DamageCase {
  const char* name;
  Bytes bytes;
  const char* problem;  // a phrase of the first problem
  std::size_t tris, keys;
};

std::vector<DamageCase> DamageCases() {
  const Bytes quad_pool = Vrts({0, 0, 0, 0, 1, 0, 1, 1, 0, 1, 0, 0});
  const Bytes skinned = Cat({quad_pool, Tris(-1, {0, 1, 2})});
  Bytes deep;
  for (int i = 0; i < 120; ++i) deep = Node("n", {0, 0, 0}, deep);
  Bytes garbage(100000, 0xAB);
  Bytes cut = File(Node("root", {0, 0, 0}, QuadMesh()));
  cut.resize(cut.size() - 5);
  Bytes open_name = File(Chunk("TEXS", Bytes{'a', 'b', 'c'}));
  return {
      {"triangle corner past the pool",
       File(Node("r", {0, 0, 0}, Mesh(-1, Cat({quad_pool, Tris(-1, {0, 1, 4, 0, 2, 3})})))),
       "outside the 4", 1, 0},
      {"negative triangle corner",
       File(Node("r", {0, 0, 0}, Mesh(-1, Cat({quad_pool, Tris(-1, {-1, 1, 2})})))),
       "outside the 4", 0, 0},
      // Keys of an ANIM of 10 frames lie at file frames 1..11: 0 and 12 are outside.
      {"key frame past the animation",
       File(Node("r", {0, 0, 0},
                 Cat({Mesh(-1, skinned), Anim(10),
                      Node("b", {0, 0, 0},
                           Cat({Bone({{0, 1.0f}}), PosKeys({{12, 0, 0, 0}, {11, 1, 1, 1},
                                                            {1, 1, 1, 1}, {0, 0, 0, 0}})}))}))),
       "2 keys lie outside frames 1..11 (first at 12", 1, 2},
      {"bone weight past the pool",
       File(Node(
           "r", {0, 0, 0},
           Cat({Mesh(-1, skinned), Anim(1), Node("b", {0, 0, 0}, Bone({{9, 1.0f}, {0, 1.0f}}))}))),
       "outside the pool", 1, 0},
      {"nesting deeper than 100", File(Cat({deep})), "deeper than 100", 0, 0},
      {"record cut by the end", cut, "cut by the end", 1, 0},
      {"name without an end", open_name, "has no end", 0, 0},
      {"garbage between chunks", File(Cat({garbage, Node("r", {0, 0, 0}, QuadMesh())})),
       "belong to no known chunk", 2, 0},
      {"negative frame count", File(Node("r", {0, 0, 0}, Cat({QuadMesh(), Anim(-5)}))),
       "taken as 0", 2, 0},
      {"absurd brush texture count", File(Chunk("BRUS", Ints({1000000}))), "textures per brush", 0,
       0},
      {"too many coordinate sets", File(Mesh(-1, Chunk("VRTS", Ints({0, 1000, 4})))), "sets of", 0,
       0},
      {"brush index that names nothing", File(Node("r", {0, 0, 0}, QuadMesh(7))), "names brush 7",
       2, 0},
      {"huge animation",
       File(Node(
           "r", {0, 0, 0},
           Cat({Mesh(-1, skinned), Anim(2000000000), Node("b", {0, 0, 0}, Bone({{0, 1.0f}}))}))),
       "key frames would need", 1, 0},
  };
}

TEST(ParseB3D, DamagedInputParsesIntoAConsistentModelAndNamesTheDamage) {
  for (const DamageCase& c : DamageCases()) {
    SCOPED_TRACE(c.name);
    ModelB3D m;
    ASSERT_EQ(Parse(c.bytes, m), ParseB3DResult::kOk);
    ASSERT_GE(m.problem_count, 1u);
    ASSERT_FALSE(m.problems.empty());
    EXPECT_NE(m.problems.front().find(c.problem), std::string::npos) << m.problems.front();
    EXPECT_EQ(m.tris.size(), c.tris);
    EXPECT_EQ(m.keys.size(), c.keys);
    // Everything kept points at data that exists.
    for (const auto& s : m.steps) {
      if (s.op == OpB3D::kTriangles) {
        ASSERT_LE(s.first + s.count, m.tris.size());
        ASSERT_LT(s.surface, m.surfaces.size());
      }
      if (s.op == OpB3D::kNode) {
        ASSERT_LT(s.first, m.nodes.size());
      }
    }
  }
}
