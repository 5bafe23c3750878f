// The pure B3D parser: header checks, nesting, runs of triangle chunks, and a
// table of damaged inputs that must parse into a consistent model plus a
// named problem. No display needed.
#include <gtest/gtest.h>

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
      {"key frame past the animation",
       File(Node("r", {0, 0, 0},
                 Cat({Mesh(-1, skinned), Anim(10),
                      Node("b", {0, 0, 0},
                           Cat({Bone({{0, 1.0f}}),
                                PosKeys({{0, 0, 0, 0}, {11, 1, 1, 1}, {-3, 0, 0, 0}})}))}))),
       "outside frames 0..10", 1, 1},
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
