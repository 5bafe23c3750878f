// The collision core on its own: space conversion, boxes, the swept tests'
// acceptance rules, and how triangle trees are built and rebuilt.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include "collision/collision_fixture.h"
#include "engine/collision/col_tree.h"
#include "engine/collision/core/col_move.h"
#include "engine/collision/core/sweep.h"
#include "engine/collision/core/tri_tree.h"

namespace corvane::testing_col {
namespace {

using col::TColBox;
using col::TColHit;
using col::TColLine;
using col::TColVector;

constexpr float kTol = 1e-5f;

void ExpectVec(TColVector v, float x, float y, float z, float tol = kTol) {
  EXPECT_NEAR(v.x, x, tol);
  EXPECT_NEAR(v.y, y, tol);
  EXPECT_NEAR(v.z, z, tol);
}

using CoreTest = CollisionWorld;

TEST_F(CoreTest, EntityMatrixBecomesCollisionSpace) {
  TPivot* p = CreatePivot(nullptr);
  PositionEntity(p, 1, 2, 3, 0);
  const col::TColTransform t = EntityColTransform(*p);
  ExpectVec(t.m.i, 1, 0, 0);
  ExpectVec(t.m.j, 0, 1, 0);
  ExpectVec(t.m.k, 0, 0, 1);
  ExpectVec(t.v, 1, 2, 3);

  // A turned and scaled entity maps its local points where TFormPoint does.
  RotateEntity(p, 20, 35, -10, 0);
  ScaleEntity(p, 2, 0.5f, 3, 0);
  const col::TColTransform r = EntityColTransform(*p);
  TFormPoint(0.3f, -1.2f, 2.5f, p, nullptr);
  ExpectVec(col::TransformPoint(r, {0.3f, -1.2f, 2.5f}), TFormedX(), TFormedY(), TFormedZ(), 1e-4f);
  col::TColTransform inv;
  ASSERT_TRUE(col::InverseTransform(r, inv));
  ExpectVec(col::TransformPoint(inv, col::TransformPoint(r, {1, 2, 3})), 1, 2, 3, 1e-4f);
}

TEST_F(CoreTest, MeshVertexEntersTreeInApplicationSpace) {
  TMesh* m = CreateMesh(nullptr);
  TSurface* s = m->CreateSurface(nullptr);
  s->AddVertex(0, 0, 5);  // stored as (0, 0, -5)
  s->AddVertex(1, 0, 5);
  s->AddVertex(0, 1, 5);
  s->AddTriangle(0, 1, 2);
  m->col_tree->TreeCheck(m);
  const col::TTriTree* tree = m->col_tree->c_col_tree;
  ASSERT_NE(tree, nullptr);
  ExpectVec(tree->verts[0], 0, 0, 5);
  // Corners come in the drawn order, so the face normal is the drawn front.
  const col::TTriRecord& t = tree->tris[0];
  const TColVector n = col::Cross(tree->verts[t.vert1] - tree->verts[t.vert0],
                                  tree->verts[t.vert2] - tree->verts[t.vert0]);
  EXPECT_GT(n.z, 0);  // (1,0,0) x (0,1,0) in the order AddTriangle was given
}

TEST(CoreBoxes, OverlapAndSweepBox) {
  const TColBox a{{0, 0, 0}, {1, 1, 1}};
  EXPECT_TRUE(col::BoxesOverlap(a, TColBox{{1, 0, 0}, {2, 1, 1}}));        // shared face
  EXPECT_FALSE(col::BoxesOverlap(a, TColBox{{1.001f, 0, 0}, {2, 1, 1}}));  // gap on x
  EXPECT_FALSE(col::BoxesOverlap(a, TColBox{{0, 0, -2}, {1, 1, -0.5f}}));  // gap on z
  const TColBox s = col::SweepBox(TColLine{{0, 0, 0}, {1, 0, 0}}, 0.5f);
  ExpectVec(s.min, -0.5f, -0.5f, -0.5f);
  ExpectVec(s.max, 1.5f, 0.5f, 0.5f);
}

// A box mapped by a transform must be the box of its eight mapped corners,
// value for value: the tree walks cull against it, so a box a rounding step
// too small would lose contacts.
TEST(CoreBoxes, MappedBoxIsTheBoxOfTheMappedCorners) {
  constexpr float kInf = std::numeric_limits<float>::infinity();
  const struct {
    const char* name;
    col::TColMatrix m;
    TColVector v;
  } placements[] = {
      {"identity", {}, {0, 0, 0}},
      {"turned and moved",
       {{0.8f, 0.36f, -0.48f}, {-0.6f, 0.48f, -0.64f}, {0, 0.8f, 0.6f}},
       {3, -1, 2}},
      {"mirrored and sheared", {{-1, 0, 0}, {0.3f, 1, 0}, {0, -0.7f, 2}}, {1e3f, 0, -7}},
      {"flattened", {{1, 0, 0}, {0, 0, 0}, {0, 0, 1}}, {0, 0, 0}},
      {"huge", {{3e37f, 0, 0}, {0, 1, 0}, {0, 3e37f, 1}}, {0, 0, 0}},
  };
  const TColBox boxes[] = {
      {{-1, -2, -3}, {4, 5, 6}},
      {{0.1f, 0.1f, 0.1f}, {0.1f, 0.1f, 0.1f}},  // a point
      {{-7e5f, 1e-3f, -2}, {-6.9e5f, 2e-3f, 30}},
      {{-kInf, 0, 0}, {kInf, 1, 1}},  // not finite: corners mapped one by one
  };
  for (const auto& p : placements) {
    for (const TColBox& box : boxes) {
      SCOPED_TRACE(p.name);
      const col::TColTransform t{p.m, p.v};
      TColBox corners;
      for (int c = 0; c < 8; ++c) corners.Add(col::TransformPoint(t, box.Corner(c)));
      const TColBox mapped = col::TransformBox(box, t);
      const float got[6] = {mapped.min.x, mapped.min.y, mapped.min.z,
                            mapped.max.x, mapped.max.y, mapped.max.z};
      const float want[6] = {corners.min.x, corners.min.y, corners.min.z,
                             corners.max.x, corners.max.y, corners.max.z};
      for (int i = 0; i < 6; ++i) EXPECT_EQ(got[i], want[i]) << "box value " << i;
    }
  }
}

// A unit triangle in the plane y = 0 facing up, large enough for every case.
constexpr TColVector kP0{-10, 0, -10}, kP1{-10, 0, 10}, kP2{10, 0, 10};

TEST(CoreSweeps, TriangleAcceptanceRules) {
  struct Case {
    const char* name;
    TColLine sweep;
    float r;
    bool hits;
    float time;
  };
  const Case cases[] = {
      {"touching and moving in hits at 0", {{0, 1, 0}, {0, -1, 0}}, 1, true, 0},
      {"falling from 5 to -5", {{0, 5, 0}, {0, -10, 0}}, 1, true, 0.4f},
      {"start 0.0005 inside still hits", {{0, 0.9995f, 0}, {0, -1, 0}}, 1, true, -0.0005f},
      {"start 0.01 inside passes", {{0, 0.99f, 0}, {0, -1, 0}}, 1, false, 0},
      {"moving away", {{0, 2, 0}, {0, 3, 0}}, 1, false, 0},
      {"moving along the plane", {{-5, 1, 0}, {10, 0, 0}}, 1, false, 0},
      {"against the back face", {{0, -5, 0}, {0, 10, 0}}, 1, false, 0},
      {"zero length", {{0, 1, 0}, {0, 0, 0}}, 1, false, 0},
      {"stopping short", {{0, 5, 0}, {0, -3, 0}}, 1, false, 0},
      {"ray through the hypotenuse edge", {{0, 5, 0}, {0, -10, 0}}, 0, true, 0.5f},
      {"ray beside the face", {{11, 5, 0}, {0, -10, 0}}, 0, false, 0},
      {"sphere meets the edge beyond the face",
       {{0, 5, 10.5f}, {0, -10, 0}},
       1,
       true,
       (5 - std::sqrt(0.75f)) / 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TColHit hit;
    EXPECT_EQ(col::SweepSphereTriangle(hit, c.sweep, c.r, kP0, kP1, kP2), c.hits);
    // A miss leaves the hit alone.
    EXPECT_NEAR(hit.time, c.hits ? c.time : 1.0f, 1e-4f);
  }
}

TEST(CoreSweeps, SpheresAndEdges) {
  TColHit hit;
  // Overlapping spheres moving together: the first root is behind the start.
  EXPECT_FALSE(col::SweepSphereSphere(hit, {{0, 0, 0}, {1, 0, 0}}, 1, {1, 0, 0}, 1));
  EXPECT_FALSE(col::SweepSphereSphere(hit, {{-5, 0, 0}, {0, 0, 0}}, 1, {1, 0, 0}, 1));
  EXPECT_TRUE(col::SweepSphereSphere(hit, {{-5, 0, 0}, {10, 0, 0}}, 1, {2, 0, 0}, 0.5f));
  EXPECT_NEAR(hit.time, 0.55f, kTol);  // centres 1.5 apart at x = 0.5
  ExpectVec(hit.n, -1, 0, 0);

  // Sliding along a segment parallel to it never meets that edge.
  const TColVector a{0, 0, 0}, b{10, 0, 0}, s{0, 0, 1}, n{0, 1, 0};
  TColHit along;
  EXPECT_FALSE(col::SweepSphereEdge(along, {{-5, 0.5f, 0}, {20, 0, 0}}, 1, a, b, s, n));
  // A contact past b is left to the next edge.
  TColHit past;
  EXPECT_FALSE(col::SweepSphereEdge(past, {{12, 5, 0}, {0, -10, 0}}, 1, a, b, s, n));
  // Before a, the cap sphere around a answers.
  TColHit cap;
  EXPECT_TRUE(col::SweepSphereEdge(cap, {{-0.5f, 5, 0}, {0, -10, 0}}, 1, a, b, s, n));
  EXPECT_NEAR(cap.time, (5 - std::sqrt(0.75f)) / 10, 1e-5f);
}

TEST(CoreSweeps, EqualTimesGoToTheLaterTestAndDegenerateFacesAreSkipped) {
  TColHit hit;
  const TColLine fall{{0, 5, 0}, {0, -10, 0}};
  ASSERT_TRUE(col::SweepSphereTriangle(hit, fall, 1, kP0, kP1, kP2));
  hit.surface = 7;
  // The same plane again: accepted (equal time) and so it replaces the first.
  EXPECT_TRUE(col::SweepSphereTriangle(hit, fall, 1, kP0, kP1, kP2));
  // A triangle of zero area (all corners on a line) is no face at all.
  TColHit flat;
  EXPECT_FALSE(col::SweepSphereTriangle(flat, fall, 1, {0, 0, 0}, {1, 0, 0}, {2, 0, 0}));
  EXPECT_EQ(flat.time, 1.0f);
  // A box flat on y (height 0): its side faces have no area and are skipped,
  // its top still stops a sphere from above.
  TColHit side;
  EXPECT_FALSE(col::SweepSphereBox(side, {{0, 0, -5}, {0, 0, 10}}, 0.5f, {{-1, 0, -1}, {1, 0, 1}}));
  EXPECT_EQ(side.time, 1.0f);
  TColHit top;
  EXPECT_TRUE(col::SweepSphereBox(top, {{0, 5, 0}, {0, -10, 0}}, 0.5f, {{-1, 0, -1}, {1, 0, 1}}));
  EXPECT_NEAR(top.time, 0.45f, kTol);
}

TEST(CoreSweeps, BoxFacesAndEdges) {
  const TColBox box{{-1, -1, -1}, {1, 1, 1}};
  struct Case {
    const char* name;
    TColLine sweep;
    float r;
    TColVector n;
    float time;
  };
  const Case cases[] = {
      {"min z face", {{0, 0, -5}, {0, 0, 10}}, 1, {0, 0, -1}, 0.3f},
      {"max x face", {{5, 0.5f, 0}, {-10, 0, 0}}, 0.5f, {1, 0, 0}, 0.35f},
      {"max y face by a ray", {{0.2f, 5, 0.2f}, {0, -10, 0}}, 0, {0, 1, 0}, 0.4f},
      {"top edge",
       {{0, 5, -1.5f}, {0, -10, 0}},
       1,
       {0, std::sqrt(0.75f), -0.5f},
       (4 - std::sqrt(0.75f)) / 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TColHit hit;
    ASSERT_TRUE(col::SweepSphereBox(hit, c.sweep, c.r, box));
    EXPECT_NEAR(hit.time, c.time, 1e-5f);
    ExpectVec(hit.n, c.n.x, c.n.y, c.n.z, 1e-4f);
  }
}

// A mesh of `count` thin triangles side by side along x.
TMesh* Strip(int count, float spacing = 1) {
  TMesh* m = CreateMesh(nullptr);
  TSurface* s = m->CreateSurface(nullptr);
  for (int i = 0; i < count; ++i) {
    const int a = s->AddVertex(i * spacing, 0, 0);
    const int b = s->AddVertex(i * spacing, 0, 1);
    const int c = s->AddVertex(i * spacing + 0.5f, 0, 0);
    s->AddTriangle(a, b, c);
  }
  return m;
}

const col::TTriTree& Tree(TMesh* m) {
  m->col_tree->TreeCheck(m);
  return *m->col_tree->c_col_tree;
}

TEST_F(CoreTest, TreeSplitsAtTheMedianAfterSixteen) {
  const col::TTriTree& t16 = Tree(Strip(16));
  ASSERT_EQ(t16.nodes.size(), 1u);
  EXPECT_EQ(t16.nodes[0].count, 16);

  const col::TTriTree& t17 = Tree(Strip(17));
  ASSERT_EQ(t17.nodes.size(), 3u);
  const col::TTriNode& root = t17.nodes[0];
  EXPECT_EQ(t17.nodes[static_cast<size_t>(root.left)].count, 8);
  EXPECT_EQ(t17.nodes[static_cast<size_t>(root.right)].count, 9);
  EXPECT_TRUE(t17.CheckInvariants());
  // Split along x (the strip's long axis): the left leaf has the first eight.
  const col::TTriNode& left = t17.nodes[static_cast<size_t>(root.left)];
  for (int i = 0; i < 8; ++i) EXPECT_EQ(t17.leaf_tris[left.first + i], i);
}

TEST_F(CoreTest, CubeBoxSplitsOnYAndEqualCentresKeepTheirOrder) {
  // 17 copies of one triangle spanning a cube: every centre equal, every
  // extent equal. The split is on y and keeps the list order.
  TMesh* m = CreateMesh(nullptr);
  TSurface* s = m->CreateSurface(nullptr);
  for (int i = 0; i < 17; ++i) {
    const int a = s->AddVertex(0, 0, 0), b = s->AddVertex(1, 1, 0), c = s->AddVertex(0.5f, 0, 1);
    s->AddTriangle(a, b, c);
  }
  const col::TTriTree& t = Tree(m);
  ASSERT_EQ(t.nodes.size(), 3u);
  const col::TTriNode& left = t.nodes[static_cast<size_t>(t.nodes[0].left)];
  const col::TTriNode& right = t.nodes[static_cast<size_t>(t.nodes[0].right)];
  for (int i = 0; i < 8; ++i) EXPECT_EQ(t.leaf_tris[left.first + i], i);
  for (int i = 0; i < 9; ++i) EXPECT_EQ(t.leaf_tris[right.first + i], 8 + i);
}

// The tree as a stable sort of every node's list by centre defines it (the
// straightforward build): leaf order and node shape, for the test below.
struct SortedTree {
  std::vector<int> leaf_tris;
  std::vector<std::array<int, 4>> nodes;  // left, right, first, count in build order
};

void SortedBuild(const col::TTriTree& t, std::vector<int> list, SortedTree& out) {
  const size_t index = out.nodes.size();
  out.nodes.push_back({-1, -1, 0, 0});
  col::TColBox box;
  for (int i : list)
    for (int v : {t.tris[i].vert0, t.tris[i].vert1, t.tris[i].vert2}) box.Add(t.verts[v]);
  const int n = static_cast<int>(list.size());
  if (n <= 16) {
    out.nodes[index][2] = static_cast<int>(out.leaf_tris.size());
    out.nodes[index][3] = n;
    out.leaf_tris.insert(out.leaf_tris.end(), list.begin(), list.end());
    return;
  }
  const float e[3] = {box.max.x - box.min.x, box.max.y - box.min.y, box.max.z - box.min.z};
  const float m = std::max({e[0], e[1], e[2]});
  const int axis = e[1] == m ? 1 : (e[2] == m ? 2 : 0);
  auto key = [&](int i) {
    const TColVector s =
        t.verts[t.tris[i].vert1] + t.verts[t.tris[i].vert0] + t.verts[t.tris[i].vert2];
    return (axis == 0 ? s.x : axis == 1 ? s.y : s.z) / 3;
  };
  std::stable_sort(list.begin(), list.end(), [&](int a, int b) { return key(a) < key(b); });
  out.nodes[index][0] = static_cast<int>(out.nodes.size());
  SortedBuild(t, std::vector<int>(list.begin(), list.begin() + n / 2), out);
  out.nodes[index][1] = static_cast<int>(out.nodes.size());
  SortedBuild(t, std::vector<int>(list.begin() + n / 2, list.end()), out);
}

TEST_F(CoreTest, TreeEqualsTheOneSortedAtEveryNode) {
  // Meshes full of equal centres along every axis (where the order of
  // earlier splits decides), shuffled, and a NaN corner.
  std::mt19937 rng(7);
  std::uniform_int_distribution<int> cell(0, 5);
  for (int mesh_case = 0; mesh_case < 4; ++mesh_case) {
    TMesh* m = CreateMesh(nullptr);
    TSurface* s = m->CreateSurface(nullptr);
    const int count = mesh_case == 0 ? 3000 : 700;
    for (int i = 0; i < count; ++i) {
      const float x = static_cast<float>(cell(rng)), y = static_cast<float>(cell(rng) / 2),
                  z = static_cast<float>(cell(rng));
      const float w = mesh_case == 2 ? 0.5f * static_cast<float>(cell(rng) + 1) : 1;
      const int a = s->AddVertex(x, y, z), b = s->AddVertex(x + w, y, z),
                c = s->AddVertex(x, y + (mesh_case == 1 ? 0 : w), z + w);
      s->AddTriangle(a, b, c);
    }
    if (mesh_case == 3) VertexCoords(s, 5, std::numeric_limits<float>::quiet_NaN(), 0, 0);
    const col::TTriTree& t = Tree(m);
    SortedTree want;
    std::vector<int> all(t.tris.size());
    for (size_t i = 0; i < all.size(); ++i) all[i] = static_cast<int>(i);
    SortedBuild(t, all, want);
    EXPECT_EQ(t.leaf_tris, want.leaf_tris) << "case " << mesh_case;
    ASSERT_EQ(t.nodes.size(), want.nodes.size()) << "case " << mesh_case;
    for (size_t i = 0; i < t.nodes.size(); ++i) {
      const std::array<int, 4> got{t.nodes[i].left, t.nodes[i].right, t.nodes[i].first,
                                   t.nodes[i].count};
      EXPECT_EQ(got, want.nodes[i]) << "case " << mesh_case << " node " << i;
    }
    EXPECT_TRUE(t.CheckInvariants());
  }
}

TEST_F(CoreTest, SurfacesAreNumberedAndOffset) {
  TMesh* m = CreateMesh(nullptr);
  TSurface* first = m->CreateSurface(nullptr);
  AddQuad(first, {0, 0, 0}, {0, 0, 1}, {1, 0, 0});  // 4 vertices
  TSurface* bare = m->CreateSurface(nullptr);
  bare->AddVertex(9, 9, 9);  // vertices but no triangles: skipped, number used up
  TSurface* third = m->CreateSurface(nullptr);
  AddQuad(third, {0, 1, 0}, {0, 0, 1}, {1, 0, 0});
  third->AddVertex(5, 5, 5);
  third->AddVertex(6, 5, 5);  // 6 vertices
  third->AddTriangle(4, 5, 0);
  const col::TTriTree& t = Tree(m);
  ASSERT_EQ(t.tris.size(), 5u);
  EXPECT_EQ(t.verts.size(), 10u);
  for (size_t i = 2; i < 5; ++i) {
    EXPECT_EQ(t.tris[i].surface, 3);
    EXPECT_EQ(t.tris[i].index, static_cast<int>(i) - 2);
    for (int v : {t.tris[i].vert0, t.tris[i].vert1, t.tris[i].vert2}) {
      EXPECT_GE(v, 4);
      EXPECT_LE(v, 9);
    }
  }
}

TEST_F(CoreTest, TreeIsRebuiltAfterMeshOperationsOnly) {
  TMesh* m = Floor(1);
  EXPECT_NEAR(Tree(m).nodes[0].box.max.x, 1, kTol);
  // Editing a surface directly does not mark the tree: it keeps the old shape.
  VertexCoords(GetSurface(m, 1), 0, -5, 0, -5);
  EXPECT_NEAR(Tree(m).nodes[0].box.min.x, -1, kTol);
  // A mesh operation does: the next use rebuilds from the current geometry.
  ScaleMesh(m, 2, 2, 2);
  EXPECT_NEAR(Tree(m).nodes[0].box.max.x, 2, kTol);
  EXPECT_NEAR(Tree(m).nodes[0].box.min.x, -10, kTol);
  // Copies share the one tree.
  TMesh* copy = static_cast<TMesh*>(CopyEntity(m, nullptr));
  EXPECT_EQ(copy->col_tree.get(), m->col_tree.get());
}

}  // namespace
}  // namespace corvane::testing_col
