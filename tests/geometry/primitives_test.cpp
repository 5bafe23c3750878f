// Mesh primitives: vertex/triangle counts per surface, rejected segment counts,
// outward-facing triangles (winding), the cube's fixed layout and the welded
// sphere normals.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <vector>

#include "engine/geometry/mesh.h"

namespace corvane {
namespace {

// Deleter for MeshPtr. It releases a mesh through FreeEntity rather than delete, so each mesh a
// test builds leaves the entity list when its pointer goes out of scope.
struct FreeMesh {
  void operator()(TMesh* m) const { m->FreeEntity(); }
};
using MeshPtr = std::unique_ptr<TMesh, FreeMesh>;

// Expected vertex and triangle totals for one surface. They are listed in surface order, starting
// with surface 1.
struct Counts {
  int verts, tris;
};

// One creator under test. The name labels failure messages, and make builds a fresh mesh on every
// call.
struct PrimitiveCase {
  const char* name;
  std::function<TMesh*()> make;
  std::vector<Counts> surfaces;  // empty: the creator must return null
};

// Builds the table anew on each call, and each test frees every mesh it makes. Worked example for
// cylinders with n segments: the side has 2(n+1) vertices, because the seam repeats the first
// position, and 2n triangles. Solid cylinders add a cap surface of 2n vertices and 2(n-2)
// triangles. So n = 8 gives 18/16 and 16/12, and n = 3 gives 8/6 and 6/2.
std::vector<PrimitiveCase> Cases() {
  return {
      {"cube", [] { return TMesh::CreateCube(nullptr); }, {{24, 12}}},
      {"sphere 1", [] { return TMesh::CreateSphere(1, nullptr); }, {}},
      {"sphere 101", [] { return TMesh::CreateSphere(101, nullptr); }, {}},
      {"sphere 2", [] { return TMesh::CreateSphere(2, nullptr); }, {{16, 8}}},
      // n = 8: caps 2n x 6 vertices and 4n triangles; bands 2n(n-2) quads.
      {"sphere 8", [] { return TMesh::CreateSphere(8, nullptr); }, {{96 + 384, 32 + 192}}},
      {"sphere 90",
       [] { return TMesh::CreateSphere(90, nullptr); },
       {{1080 + 180 * 88 * 4, 360 + 180 * 88 * 2}}},
      {"cylinder 2", [] { return TMesh::CreateCylinder(2, 1, nullptr); }, {}},
      {"cylinder 101", [] { return TMesh::CreateCylinder(101, 0, nullptr); }, {}},
      {"cylinder 8 open", [] { return TMesh::CreateCylinder(8, 0, nullptr); }, {{18, 16}}},
      {"cylinder 8 solid",
       [] { return TMesh::CreateCylinder(8, 1, nullptr); },
       {{18, 16}, {16, 12}}},
      {"cylinder 3 solid", [] { return TMesh::CreateCylinder(3, 1, nullptr); }, {{8, 6}, {6, 2}}},
      {"cone 2", [] { return TMesh::CreateCone(2, 0, nullptr); }, {}},
      {"cone 3 open", [] { return TMesh::CreateCone(3, 0, nullptr); }, {{7, 3}}},
      {"cone 8 solid", [] { return TMesh::CreateCone(8, 1, nullptr); }, {{17, 8}, {9, 7}}},
  };
}

TEST(Primitives, SurfaceCountsAndRejectedSegments) {
  // Records the entity count first, so the test can show that rejected creators add no entity and
  // that every mesh it built has been freed by the end.
  const size_t entities_before = TEntity::entity_list.size();
  for (const PrimitiveCase& c : Cases()) {
    // Built inside the loop, so the mesh is freed at the end of each pass, including on continue.
    MeshPtr mesh(c.make());
    if (c.surfaces.empty()) {
      EXPECT_EQ(mesh, nullptr) << c.name;
      // A rejected segment count must fail before any entity is registered, not just return null.
      EXPECT_EQ(TEntity::entity_list.size(), entities_before) << c.name << " created an entity";
      continue;
    }
    // ASSERT rather than EXPECT, so a null mesh stops the test before it is dereferenced.
    ASSERT_NE(mesh, nullptr) << c.name;
    EXPECT_EQ(mesh->EntityClass(), "Mesh");
    // ASSERT so the loop below never asks for a surface past the last one.
    ASSERT_EQ(mesh->CountSurfaces(), int(c.surfaces.size())) << c.name;
    for (size_t i = 0; i < c.surfaces.size(); ++i) {
      // Surfaces are numbered from 1, while the table is indexed from 0.
      EXPECT_EQ(mesh->GetSurface(int(i) + 1)->CountVertices(), c.surfaces[i].verts)
          << c.name << " surface " << i + 1;
      EXPECT_EQ(mesh->GetSurface(int(i) + 1)->CountTriangles(), c.surfaces[i].tris)
          << c.name << " surface " << i + 1;
    }
  }
  // Every MeshPtr has been freed by now, so the list must be back to its starting size.
  EXPECT_EQ(TEntity::entity_list.size(), entities_before);
}

// Every non-degenerate triangle faces away from the centre, and every vertex
// lies in the -1..1 box.
TEST(Primitives, TrianglesFaceOutward) {
  for (const PrimitiveCase& c : Cases()) {
    MeshPtr mesh(c.make());
    // Creators that reject their segment count return null and have nothing to check.
    if (!mesh) continue;
    for (int si = 1; si <= mesh->CountSurfaces(); ++si) {
      const TSurface* s = mesh->GetSurface(si);
      for (int v = 0; v < s->CountVertices(); ++v) {
        // The 1e-4 margin allows for float rounding on shapes that reach exactly 1.
        EXPECT_LE(std::fabs(s->VertexX(v)), 1.0001f);
        EXPECT_LE(std::fabs(s->VertexY(v)), 1.0001f);
        EXPECT_LE(std::fabs(s->VertexZ(v)), 1.0001f);
      }
      for (int t = 0; t < s->CountTriangles(); ++t) {
        const float nx = s->TriangleNX(t), ny = s->TriangleNY(t), nz = s->TriangleNZ(t);
        if (nx * nx + ny * ny + nz * nz < 1e-10f) continue;  // the cone's closing base triangle
        // Sums the three corners instead of averaging them; scaling by 3 does not change the sign
        // of the dot product below.
        float cx = 0, cy = 0, cz = 0;
        for (int k = 0; k < 3; ++k) {
          const int v = s->TriangleVertex(t, k);
          cx += s->VertexX(v);
          cy += s->VertexY(v);
          cz += s->VertexZ(v);
        }
        // A positive dot product of the face normal with the centroid means the face points away
        // from the origin. This only works because every shape surrounds the origin.
        EXPECT_GT(nx * cx + ny * cy + nz * cz, 0.0f)
            << c.name << " surface " << si << " triangle " << t;
      }
    }
  }
}

// 100 segments need 79,600 vertices: more than 16-bit indices reach. The
// geometry continues in a second surface rather than wrapping indices.
TEST(Primitives, LargeSphereSplitsInsteadOfWrappingIndices) {
  // 100 segments is accepted, while 101 is rejected in the table above.
  MeshPtr sphere(TMesh::CreateSphere(100, nullptr));
  ASSERT_EQ(sphere->CountSurfaces(), 2);
  // With n = 100, the caps need 2n x 6 = 1200 vertices and the bands 200 x 98 quads x 4 = 78,400.
  // That totals 79,600, which is past the 65,536 that 16-bit indices can address.
  EXPECT_EQ(sphere->CountVertices(), 1200 + 200 * 98 * 4);
  EXPECT_EQ(sphere->CountTriangles(), 400 + 200 * 98 * 2);
  for (int si = 1; si <= 2; ++si) {
    const TSurface* s = sphere->GetSurface(si);
    // Each surface on its own stays within the 16-bit range.
    EXPECT_LE(s->CountVertices(), 65536);
    // Indices count from the start of their own surface, so each one stays below that surface's
    // vertex count.
    for (int t = 0; t < s->CountTriangles(); ++t)
      for (int k = 0; k < 3; ++k) ASSERT_LT(s->TriangleVertex(t, k), s->CountVertices());
  }
}

TEST(Primitives, CubeLayout) {
  MeshPtr cube(TMesh::CreateCube(nullptr));
  const TSurface* s = cube->GetSurface(1);
  struct V {
    int index;
    float x, y, z, nx, ny, nz, u, v;
  };
  // Each row gives an index, a position, a normal, the u of set 0 and the v of set 1. For example,
  // vertex 0 at (-1,-1,-1) carries the -z face normal, and vertex 18 at (1,1,1) carries +x.
  for (const V& e : {V{0, -1, -1, -1, 0, 0, -1, 0, 1}, V{6, 1, 1, 1, 0, 0, 1, 0, 0},
                     V{9, -1, 1, 1, 0, 1, 0, 0, 0}, V{15, 1, -1, -1, 0, -1, 0, 1, 0},
                     V{18, 1, 1, 1, 1, 0, 0, 1, 0}, V{21, -1, 1, -1, -1, 0, 0, 1, 0}}) {
    EXPECT_FLOAT_EQ(s->VertexX(e.index), e.x) << e.index;
    EXPECT_FLOAT_EQ(s->VertexY(e.index), e.y) << e.index;
    EXPECT_FLOAT_EQ(s->VertexZ(e.index), e.z) << e.index;
    EXPECT_FLOAT_EQ(s->VertexNX(e.index), e.nx) << e.index;
    EXPECT_FLOAT_EQ(s->VertexNY(e.index), e.ny) << e.index;
    EXPECT_FLOAT_EQ(s->VertexNZ(e.index), e.nz) << e.index;
    EXPECT_FLOAT_EQ(s->VertexU(e.index, 0), e.u) << e.index;
    EXPECT_FLOAT_EQ(s->VertexV(e.index, 1), e.v) << e.index;  // set 1 = set 0
  }
  // Pins the vertex order and winding of triangles 4 and 11, so any reordering of the cube's
  // vertices shows up here.
  EXPECT_EQ(s->TriangleVertex(4, 0), 14);
  EXPECT_EQ(s->TriangleVertex(4, 2), 9);
  EXPECT_EQ(s->TriangleVertex(11, 1), 21);
}

// Sphere vertices carry smooth normals along the radius, not per-face normals.
TEST(Primitives, SphereNormalsAreWeldedAndPointOutward) {
  MeshPtr sphere(TMesh::CreateSphere(8, nullptr));
  const TSurface* s = sphere->GetSurface(1);
  for (int v = 0; v < s->CountVertices(); ++v) {
    const float nx = s->VertexNX(v), ny = s->VertexNY(v), nz = s->VertexNZ(v);
    // Normals have unit length.
    EXPECT_NEAR(nx * nx + ny * ny + nz * nz, 1.0f, 1e-4f) << v;
    // Positions lie on the unit sphere, so a dot product above 0.99 means the normal nearly
    // matches the radius direction.
    EXPECT_GT(nx * s->VertexX(v) + ny * s->VertexY(v) + nz * s->VertexZ(v), 0.99f) << v;
  }
  // The poles are shared by 2n separate fan triangles; all get (0, +-1, 0).
  EXPECT_NEAR(s->VertexNY(0), 1.0f, 1e-5f);
  // Vertex 0 is the top pole and vertex 1 the bottom pole.
  EXPECT_NEAR(s->VertexNY(1), -1.0f, 1e-5f);
}

TEST(Primitives, CylinderSeamRepeatsTheFirstPosition) {
  // With 6 segments, vertex 6 closes the first ring of n + 1 vertices at the same place as vertex
  // 0.
  MeshPtr cyl(TMesh::CreateCylinder(6, 0, nullptr));
  const TSurface* s = cyl->GetSurface(1);
  EXPECT_NEAR(s->VertexX(0), s->VertexX(6), 1e-5f);
  EXPECT_NEAR(s->VertexZ(0), s->VertexZ(6), 1e-5f);
  // u runs from 1 at the first vertex to 0 at the repeat, so the texture wraps exactly once around
  // the side.
  EXPECT_FLOAT_EQ(s->VertexU(0, 0), 1.0f);
  EXPECT_NEAR(s->VertexU(6, 0), 0.0f, 1e-5f);
  EXPECT_FLOAT_EQ(s->VertexZ(0), 1.0f);  // longitude 90 is straight ahead
  // Welded: both seam vertices carry one smooth normal.
  EXPECT_NEAR(s->VertexNX(0), s->VertexNX(6), 1e-5f);
  // The seam normal follows its position at (0, y, 1), pointing out along +z.
  EXPECT_GT(s->VertexNZ(0), 0.95f);
}

}  // namespace
}  // namespace corvane
