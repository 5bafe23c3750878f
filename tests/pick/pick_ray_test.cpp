// The picks' ray walk against the collision core's own tree walk: for the
// same tree, ray and placement both must leave exactly the same hit (time,
// normal, surface, triangle), including rays through shared edges and
// vertices and through stacks of coincident triangles (several triangles met
// at the same time), and rays that start just behind a face.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <vector>

#include "engine/collision/col_tree.h"
#include "engine/collision/core/ray_tree.h"
#include "engine/collision/pick_ray.h"
#include "engine/corvane.h"
#include "engine/geometry/mesh.h"

using namespace corvane;

namespace {

// A bumpy grid of 24 x 24 quads in x-z (y up), two surfaces, front faces up,
// and a closed box around part of it so rays meet several layers.
TMesh* Terrain() {
  TMesh* m = CreateMesh(nullptr);
  for (int part = 0; part < 2; ++part) {
    TSurface* s = CreateSurface(m, nullptr);
    const int n = 24;
    for (int z = 0; z <= n; ++z) {
      for (int x = 0; x <= n; ++x) {
        const float h = ((x * 7 + z * 3) % 5 == 0) ? 0.25f : 0.0f;
        AddVertex(s, static_cast<float>(x) - n / 2.0f, h + static_cast<float>(part) * 2.0f,
                  static_cast<float>(z) - n / 2.0f, 0, 0, 0);
      }
    }
    for (int z = 0; z < n; ++z) {
      for (int x = 0; x < n; ++x) {
        const int a = z * (n + 1) + x, b = a + 1, c = a + n + 1, d = c + 1;
        AddTriangle(s, a, c, d);
        AddTriangle(s, a, d, b);
      }
    }
  }
  return m;
}

// 48 triangles around one centre, in two surfaces: 16 copies of one large
// triangle, 16 copies of it turned away, and 16 of the same shape scaled
// about the centre. Every centre is the same, so the ray layout cannot sort
// them, and a ray meets up to 32 of them at exactly the same time.
TMesh* Coincident() {
  TMesh* m = CreateMesh(nullptr);
  for (int part = 0; part < 2; ++part) {
    TSurface* s = CreateSurface(m, nullptr);
    for (int i = 0; i < 24; ++i) {
      const int kind = (part * 24 + i) % 3;  // 0 copy, 1 turned away, 2 scaled
      const float k = kind == 2 ? 1.0f + static_cast<float>(i) / 8 : 1.0f;
      const int a = AddVertex(s, -12 * k, 1, -12 * k, 0, 0, 0);
      const int b = AddVertex(s, 12 * k, 1, -12 * k, 0, 0, 0);
      const int c = AddVertex(s, 0, 1, 24 * k, 0, 0, 0);
      if (kind == 1) {
        AddTriangle(s, a, b, c);
      } else {
        AddTriangle(s, a, c, b);
      }
    }
  }
  return m;
}

bool SameHit(const col::TColHit& a, const col::TColHit& b) {
  return std::memcmp(&a.time, &b.time, sizeof a.time) == 0 &&
         std::memcmp(&a.n, &b.n, sizeof a.n) == 0 && a.surface == b.surface &&
         a.triangle == b.triangle;
}

class PickRayTest : public ::testing::Test {
 protected:
  void TearDown() override { ClearWorld(1, 0, 0); }
};

TEST_F(PickRayTest, SameHitsAsTheCoreWalk) {
  const struct {
    const char* name;
    TMesh* (*make)();
    int rays;  // per placement
  } meshes[] = {{"terrain", Terrain, 3000}, {"coincident", Coincident, 1000}};
  const struct {
    const char* name;
    float x, y, z, pitch, yaw, roll, sx, sy, sz;
  } placements[] = {
      {"as built", 0, 0, 0, 0, 0, 0, 1, 1, 1},
      {"moved and turned", 3, -1, 2, 20, 35, -10, 1, 1, 1},
      {"scaled unevenly", 0, 0, 0, 0, 15, 0, 2, 0.5f, 3},
      {"mirrored", 1, 0, 0, 0, 0, 0, -1, 1, 1},
      {"tiny", 0, 0, 0, 0, 0, 0, 0.001f, 0.001f, 0.001f},
  };
  std::mt19937 rng(7);
  std::uniform_real_distribution<float> u(-14.0f, 14.0f);
  // Grid points: rays straight down through vertices and edges meet two to
  // six triangles at once.
  std::uniform_int_distribution<int> cell(-12, 12);
  for (const auto& made : meshes) {
    SCOPED_TRACE(made.name);
    TMesh* mesh = made.make();
    for (const auto& p : placements) {
      SCOPED_TRACE(p.name);
      PositionEntity(mesh, p.x, p.y, p.z, 0);
      RotateEntity(mesh, p.pitch, p.yaw, p.roll, 0);
      ScaleEntity(mesh, p.sx, p.sy, p.sz, 0);
      mesh->col_tree->TreeCheck(mesh);
      const col::TTriTree& tree = *mesh->col_tree->c_col_tree;
      EXPECT_TRUE(col::RayTreeOf(tree).CheckInvariants(tree));
      const col::TColTransform t = EntityColTransform(*mesh);
      int hits = 0;
      for (int i = 0; i < made.rays; ++i) {
        col::TColLine ray;
        if (i % 3 == 0) {
          // Down through a grid vertex or edge midpoint, in the mesh's space.
          const float gx = static_cast<float>(cell(rng)) + (i % 2 ? 0.5f : 0.0f);
          const float gz = static_cast<float>(cell(rng));
          const col::TColVector top = col::TransformPoint(t, {gx, 5, gz});
          const col::TColVector bottom = col::TransformPoint(t, {gx, -5, gz});
          ray = {top, bottom - top};
        } else {
          ray.o = {u(rng), u(rng) * 0.5f, u(rng)};
          ray.d = col::TColVector{u(rng), u(rng), u(rng)} - ray.o;
        }
        col::TColHit core, fast;
        if (i % 7 == 0) core.time = fast.time = 0.5f;  // an earlier entity's contact
        const bool a = col::SweepSphereTree(tree, ray, 0, t, core);
        const bool b = PickRayTree(tree, ray, t, fast);
        ASSERT_EQ(a, b) << "ray " << i;
        ASSERT_TRUE(SameHit(core, fast))
            << "ray " << i << ": core t " << core.time << " tri " << core.surface << "/"
            << core.triangle << ", fast t " << fast.time << " tri " << fast.surface << "/"
            << fast.triangle;
        hits += a;
      }
      EXPECT_GT(hits, made.rays / 10);  // the comparison covered plenty of contacts
    }
  }
}

// A ray starting 0.0005 behind a face (the core accepts contacts up to 0.001
// behind the start) and one starting deeper.
TEST_F(PickRayTest, StartsBehindAFace) {
  TMesh* mesh = Terrain();
  mesh->col_tree->TreeCheck(mesh);
  const col::TTriTree& tree = *mesh->col_tree->c_col_tree;
  const col::TColTransform t = EntityColTransform(*mesh);
  for (float start : {-0.0005f, -0.002f}) {
    SCOPED_TRACE(start);
    const col::TColLine ray{{0.3f, start, 0.6f}, {0, -1, 0}};
    col::TColHit core, fast;
    const bool a = col::SweepSphereTree(tree, ray, 0, t, core);
    EXPECT_EQ(a, PickRayTree(tree, ray, t, fast));
    EXPECT_TRUE(SameHit(core, fast));
  }
}

}  // namespace
