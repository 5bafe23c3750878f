// Whole-mesh operations: merging by brush, fitting, scaling/rotating/moving,
// flipping, normal smoothing, bounds and culling radius, the blended-pass
// classification, copies that share geometry, and flattening hierarchies.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/geometry/mesh.h"

namespace corvane {
namespace {

struct FreeMesh {
  void operator()(TMesh* m) const { m->FreeEntity(); }
};
using MeshPtr = std::unique_ptr<TMesh, FreeMesh>;

// A unit quad in the z = 0 plane: (0,0) (0,1) (1,1) (1,0), two triangles.
TSurface* AddQuad(TMesh* mesh, const TBrush* brush, float x0 = 0) {
  TSurface* s = mesh->CreateSurface(brush);
  s->AddVertex(x0, 0, 0);
  s->AddVertex(x0, 1, 0);
  s->AddVertex(x0 + 1, 1, 0);
  s->AddVertex(x0 + 1, 0, 0);
  s->AddTriangle(0, 1, 2);
  s->AddTriangle(0, 2, 3);
  return s;
}

// Source surfaces merge into target surfaces that existed before the call
// and have an interchangeable brush; surfaces made during the call are not
// merge candidates.
TEST(Mesh, AddMeshMergesIntoExistingSurfacesWithEqualBrushes) {
  TBrush red;
  red.green = 0;
  red.blue = 0;
  TBrush blue;
  blue.red = 0;
  blue.green = 0;
  struct Case {
    const char* name;
    std::vector<const TBrush*> target;
    std::vector<const TBrush*> source;
    std::vector<int> verts;
  };
  for (const Case& c :
       {Case{"into empty", {}, {&red, &red}, {4, 4}}, Case{"into equal", {&red}, {&red}, {8}},
        Case{"into different", {&red}, {&blue}, {4, 4}},
        Case{"both into the first equal", {&red, &red}, {&red, &red}, {12, 4}},
        Case{"mixed", {&blue, &red}, {&red, &blue, &blue}, {12, 8}}}) {
    MeshPtr target(TMesh::CreateMesh(nullptr));
    for (const TBrush* b : c.target) AddQuad(target.get(), b);
    MeshPtr src(TMesh::CreateMesh(nullptr));
    for (size_t i = 0; i < c.source.size(); ++i) AddQuad(src.get(), c.source[i], float(i) * 2);
    src->AddMesh(target.get());
    ASSERT_EQ(target->CountSurfaces(), int(c.verts.size())) << c.name;
    for (size_t i = 0; i < c.verts.size(); ++i)
      EXPECT_EQ(target->GetSurface(int(i) + 1)->CountVertices(), c.verts[i]) << c.name;
    EXPECT_EQ(target->CountTriangles(), int(c.target.size() + c.source.size()) * 2) << c.name;
  }
  // Merged triangles are shifted onto the appended vertices.
  MeshPtr target(TMesh::CreateMesh(nullptr));
  AddQuad(target.get(), &red);
  MeshPtr src(TMesh::CreateMesh(nullptr));
  AddQuad(src.get(), &red, 5);
  target->GetSurface(1)->reset_vbo = 0;
  src->AddMesh(target.get());
  const TSurface* s = target->GetSurface(1);
  EXPECT_EQ(s->TriangleVertex(2, 0), 4);
  EXPECT_EQ(s->TriangleVertex(3, 2), 7);
  EXPECT_FLOAT_EQ(s->VertexX(s->TriangleVertex(3, 2)), 6);
  EXPECT_EQ(s->reset_vbo, -1);
}

TEST(Mesh, CopyMeshDuplicatesGeometryWithBrushes) {
  TBrush red;
  red.green = 0;
  MeshPtr src(TMesh::CreateMesh(nullptr));
  AddQuad(src.get(), &red);
  MeshPtr copy(src->CopyMesh(nullptr));
  ASSERT_EQ(copy->CountSurfaces(), 1);
  EXPECT_NE(copy->GetSurface(1), src->GetSurface(1));
  EXPECT_FLOAT_EQ(copy->GetSurface(1)->brush.green, 0);
  copy->GetSurface(1)->VertexCoords(0, 9, 9, 9);
  EXPECT_FLOAT_EQ(src->GetSurface(1)->VertexX(0), 0);
}

TEST(Mesh, AddMeshIntoItselfDoublesOnce) {
  MeshPtr mesh(TMesh::CreateCube(nullptr));
  mesh->AddMesh(mesh.get());
  EXPECT_EQ(mesh->CountSurfaces(), 1);
  EXPECT_EQ(mesh->CountVertices(), 48);
  EXPECT_EQ(mesh->CountTriangles(), 24);
}

TEST(Mesh, AddMeshCopiesVertexAttributes) {
  MeshPtr src(TMesh::CreateMesh(nullptr));
  TSurface* s = AddQuad(src.get(), nullptr);
  s->VertexColor(1, 10, 20, 30, 0.25f);
  s->VertexNormal(1, 0, 0, -1);
  s->VertexTexCoords(1, 0.5f, 0.7f, 0, 1);
  MeshPtr target(TMesh::CreateMesh(nullptr));
  src->AddMesh(target.get());
  const TSurface* t = target->GetSurface(1);
  EXPECT_NEAR(t->VertexGreen(1), 20, 1e-3);
  EXPECT_FLOAT_EQ(t->VertexAlpha(1), 0.25f);
  EXPECT_FLOAT_EQ(t->VertexNZ(1), -1);
  EXPECT_FLOAT_EQ(t->VertexV(1, 1), 0.7f);
  EXPECT_EQ(target->reset_bounds, 1);
  EXPECT_EQ(target->col_tree->reset_col_tree, 1);
}

TEST(Mesh, FitMeshOnAFlatQuadKeepsZAtTheBoxFront) {
  MeshPtr mesh(TMesh::CreateMesh(nullptr));
  AddQuad(mesh.get(), nullptr);
  mesh->FitMesh(0, 0, 0, 2, 2, 2, 0);
  const TSurface* s = mesh->GetSurface(1);
  for (int v = 0; v < 4; ++v) {
    EXPECT_FLOAT_EQ(s->VertexZ(v), 0) << v;
    EXPECT_TRUE(std::isfinite(s->VertexNZ(v)));
  }
  EXPECT_FLOAT_EQ(s->VertexX(2), 2);
  EXPECT_FLOAT_EQ(s->VertexY(2), 2);
  EXPECT_FLOAT_EQ(mesh->MeshWidth(), 2);
}

TEST(Mesh, FitMeshUniformCentresTheShortAxes) {
  MeshPtr cube(TMesh::CreateCube(nullptr));
  cube->FitMesh(0, 0, 0, 4, 2, 2, 1);
  cube->GetBounds();
  EXPECT_FLOAT_EQ(cube->min_x, 1);
  EXPECT_FLOAT_EQ(cube->max_x, 3);
  EXPECT_FLOAT_EQ(cube->min_y, 0);
  EXPECT_FLOAT_EQ(cube->max_z, 2);
}

TEST(Mesh, ScaleRotatePositionWorkInTheCallersSpace) {
  MeshPtr mesh(TMesh::CreateMesh(nullptr));
  TSurface* s = mesh->CreateSurface(nullptr);
  s->AddVertex(0, 0, 1);
  s->VertexNormal(0, 0, 0, 1);
  mesh->RotateMesh(0, 90, 0);  // positive yaw turns forward toward -x
  EXPECT_NEAR(s->VertexX(0), -1, 1e-6);
  EXPECT_NEAR(s->VertexZ(0), 0, 1e-6);
  EXPECT_NEAR(s->VertexNX(0), -1, 1e-6);
  mesh->RotateMesh(90, 0, 0);  // positive pitch tilts downward; (-1,0,0) stays
  EXPECT_NEAR(s->VertexX(0), -1, 1e-6);
  mesh->PositionMesh(1, 2, 3);
  EXPECT_NEAR(s->VertexX(0), 0, 1e-6);
  EXPECT_NEAR(s->VertexY(0), 2, 1e-6);
  EXPECT_NEAR(s->VertexZ(0), 3, 1e-6);
  mesh->ScaleMesh(2, 3, 4);
  EXPECT_NEAR(s->VertexY(0), 6, 1e-6);
  EXPECT_NEAR(s->VertexZ(0), 12, 1e-6);
  EXPECT_EQ(s->reset_vbo & 5, 5);
  EXPECT_FLOAT_EQ(mesh->MeshDepth(), 0);
}

TEST(Mesh, RotateMeshPitchTiltsForwardDown) {
  MeshPtr mesh(TMesh::CreateMesh(nullptr));
  TSurface* s = mesh->CreateSurface(nullptr);
  s->AddVertex(0, 0, 1);
  mesh->RotateMesh(90, 0, 0);
  EXPECT_NEAR(s->VertexY(0), -1, 1e-6);
  EXPECT_NEAR(s->VertexZ(0), 0, 1e-6);
}

TEST(Mesh, FlipMeshReversesWindingAndNormals) {
  MeshPtr cube(TMesh::CreateCube(nullptr));
  const TSurface* s = cube->GetSurface(1);
  const float nz = s->TriangleNZ(0);
  cube->FlipMesh();
  EXPECT_FLOAT_EQ(s->TriangleNZ(0), -nz);
  EXPECT_EQ(s->TriangleVertex(0, 0), 2);
  EXPECT_EQ(s->TriangleVertex(0, 2), 0);
  EXPECT_FLOAT_EQ(s->VertexNZ(0), 1);
  EXPECT_EQ(cube->col_tree->reset_col_tree, 1);
}

TEST(Mesh, UpdateNormalsWeldsPositionsWithinTolerance) {
  // Two triangles folded along the x axis at a right angle, each with its own
  // vertices. The edge vertices share positions (one of them off by less than
  // the tolerance, one by more), so they get the averaged normal.
  struct Case {
    const char* name;
    float offset;
    bool welded;
  };
  for (const Case& c : {Case{"exact", 0, true}, Case{"within 1e-6", 5e-7f, true},
                        Case{"beyond 1e-6", 1e-4f, false}}) {
    MeshPtr mesh(TMesh::CreateMesh(nullptr));
    TSurface* s = mesh->CreateSurface(nullptr);
    s->AddVertex(0, 0, 0);  // floor triangle in y = 0
    s->AddVertex(1, 0, 0);
    s->AddVertex(0, 0, 1);
    s->AddTriangle(0, 2, 1);
    s->AddVertex(c.offset, 0, 0);  // wall triangle in z = 0
    s->AddVertex(1, 0, 0);
    s->AddVertex(0, 1, 0);
    s->AddTriangle(3, 4, 5);
    mesh->UpdateNormals();
    const float h = std::sqrt(0.5f);
    // Vertex 1 and 4 share (1, 0, 0) exactly: always welded.
    EXPECT_NEAR(s->VertexNY(1), h, 1e-5) << c.name;
    EXPECT_NEAR(s->VertexNZ(1), h, 1e-5) << c.name;
    EXPECT_NEAR(s->VertexNY(4), h, 1e-5) << c.name;
    // Vertex 2 belongs to the floor only.
    EXPECT_NEAR(s->VertexNY(2), 1, 1e-5) << c.name;
    EXPECT_NEAR(s->VertexNZ(5), 1, 1e-5) << c.name;
    EXPECT_NEAR(s->VertexNY(3), c.welded ? h : 0.0f, 1e-5) << c.name;
    EXPECT_NEAR(s->VertexNY(0), c.welded ? h : 1.0f, 1e-5) << c.name;
  }
}

TEST(Mesh, UpdateNormalsWeldsNearPositionsAmongManyOfTheSameX) {
  // A fold along the z axis: a floor triangle in y = 0 and a wall triangle in
  // x = 0 whose corner at the origin is 5e-7 higher. Many positions with
  // x = 0 that no face uses sort between the two near copies.
  MeshPtr mesh(TMesh::CreateMesh(nullptr));
  TSurface* s = mesh->CreateSurface(nullptr);
  for (int k = 1; k <= 50; ++k) {
    s->AddVertex(0, 0, static_cast<float>(-k));
    s->AddVertex(0, static_cast<float>(k), 0);
  }
  const int floor = s->AddVertex(0, 0, 0);
  s->AddVertex(0, 0, 1);
  s->AddVertex(1, 0, 0);
  s->AddTriangle(floor, floor + 1, floor + 2);
  const int wall = s->AddVertex(0, 5e-7f, 0);
  s->AddVertex(0, 1, 0);
  s->AddVertex(0, 0, 1);
  s->AddTriangle(wall, wall + 1, wall + 2);
  mesh->UpdateNormals();
  const float h = std::sqrt(0.5f);
  for (const int v : {floor, wall}) {
    EXPECT_NEAR(std::fabs(s->VertexNX(v)), h, 1e-5) << v;
    EXPECT_NEAR(std::fabs(s->VertexNY(v)), h, 1e-5) << v;
  }
  EXPECT_NEAR(std::fabs(s->VertexNY(floor + 2)), 1, 1e-5);  // the floor's own corner
}

TEST(Mesh, UpdateNormalsWeldsEachGroupOfNearCornersOnce) {
  // Three triangles facing +z, +y and +x (sizes 1, 2 and 3, so no other
  // corners meet), each with one corner at p[k]. A corner's normal is the sum
  // of the faces welded with it; `group` names which corners weld.
  struct Case {
    const char* name;
    float p[3][3];
    int group[3];
  };
  const Case cases[] = {
      {"exact copies", {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}}, {0, 0, 0}},
      {"all near on every axis",
       {{0, 0, 0}, {4e-7f, -3e-7f, 2e-7f}, {-5e-7f, 5e-7f, -4e-7f}},
       {0, 0, 0}},
      {"one beyond in z", {{0, 0, 0}, {0, 0, 2e-6f}, {0, 0, 0}}, {0, 1, 0}},
      // b is near a and c, a is not near c: the first two faces weld, the
      // third finds a's corner out of reach.
      {"a chain welds in face order", {{0, 0, 0}, {6e-7f, 0, 0}, {1.2e-6f, 0, 0}}, {0, 0, 1}},
      // A chain of x values whose positions lie far apart in y: nothing welds.
      {"near in x alone", {{0, 0, 0}, {6e-7f, 5, 0}, {1.2e-6f, 10, 0}}, {0, 1, 2}},
  };
  const float faces[3][3] = {{0, 0, 1}, {0, 1, 0}, {1, 0, 0}};
  for (const Case& c : cases) {
    MeshPtr mesh(TMesh::CreateMesh(nullptr));
    TSurface* s = mesh->CreateSurface(nullptr);
    int corner[3];
    for (int k = 0; k < 3; ++k) {
      const float* p = c.p[k];
      const auto d = static_cast<float>(k + 1);
      corner[k] = s->AddVertex(p[0], p[1], p[2]);
      if (k == 0) {
        s->AddVertex(p[0] + d, p[1], p[2]);
        s->AddVertex(p[0], p[1] + d, p[2]);
      } else if (k == 1) {
        s->AddVertex(p[0], p[1], p[2] + d);
        s->AddVertex(p[0] + d, p[1], p[2]);
      } else {
        s->AddVertex(p[0], p[1] + d, p[2]);
        s->AddVertex(p[0], p[1], p[2] + d);
      }
      s->AddTriangle(corner[k], corner[k] + 1, corner[k] + 2);
    }
    mesh->UpdateNormals();
    for (int k = 0; k < 3; ++k) {
      float want[3] = {0, 0, 0};
      for (int l = 0; l < 3; ++l)
        if (c.group[l] == c.group[k])
          for (int a = 0; a < 3; ++a) want[a] += faces[l][a];
      const float len = std::sqrt(want[0] * want[0] + want[1] * want[1] + want[2] * want[2]);
      EXPECT_NEAR(s->VertexNX(corner[k]), want[0] / len, 1e-5) << c.name << " corner " << k;
      EXPECT_NEAR(s->VertexNY(corner[k]), want[1] / len, 1e-5) << c.name << " corner " << k;
      EXPECT_NEAR(s->VertexNZ(corner[k]), want[2] / len, 1e-5) << c.name << " corner " << k;
    }
  }
}

// Normals of `s` from the classes of near positions found by comparing every
// pair (connected sets of positions within 1e-6 per axis), each face added in
// triangle order, as the smoothing adds them.
std::vector<float> PairwiseSmoothedNormals(const TSurface* s) {
  const int n = s->no_verts;
  const float* c = s->vert_coords.data();
  auto near = [&](int i, int j) {
    for (int a = 0; a < 3; ++a)
      if (!(std::fabs(c[i * 3 + a] - c[j * 3 + a]) <= 1e-6f)) return false;
    return true;
  };
  std::vector<int> cls(static_cast<size_t>(n), -1);
  for (int i = 0; i < n; ++i) {
    if (cls[i] >= 0) continue;
    cls[i] = i;
    for (std::vector<int> open{i}; !open.empty();) {
      const int x = open.back();
      open.pop_back();
      for (int j = 0; j < n; ++j)
        if (cls[j] < 0 && near(x, j)) open.push_back(j), cls[j] = i;
    }
  }
  std::vector<float> acc(static_cast<size_t>(n) * 3, 0.0f);
  for (int t = 0; t < s->no_tris; ++t) {
    const int k[3] = {s->tris[t * 3], s->tris[t * 3 + 1], s->tris[t * 3 + 2]};
    const float *p0 = c + k[0] * 3, *p1 = c + k[1] * 3, *p2 = c + k[2] * 3;
    const float ax = p1[0] - p0[0], ay = p1[1] - p0[1], az = p1[2] - p0[2];
    const float bx = p2[0] - p1[0], by = p2[1] - p1[1], bz = p2[2] - p1[2];
    float f[3] = {ay * bz - az * by, az * bx - ax * bz, ax * by - ay * bx};
    const float len = std::sqrt(f[0] * f[0] + f[1] * f[1] + f[2] * f[2]);
    if (len == 0.0f) continue;
    for (int v : k)
      for (int a = 0; a < 3; ++a) acc[cls[v] * 3 + a] += f[a] / len;
  }
  std::vector<float> out(s->vert_norm.begin(), s->vert_norm.begin() + n * 3);
  for (int v = 0; v < n; ++v) {
    const float* a = &acc[cls[v] * 3];
    const float len = std::sqrt(a[0] * a[0] + a[1] * a[1] + a[2] * a[2]);
    if (len == 0.0f) continue;
    for (int k = 0; k < 3; ++k) out[v * 3 + k] = a[k] / len;
  }
  return out;
}

TEST(Mesh, UpdateNormalsWeldsLikeComparingEveryPair) {
  // Corners on a lattice of 1/16 steps (round coordinates, as modelled parts
  // have), each with copies moved by less than half the tolerance on every
  // axis, so near positions form clear groups wherever they fall; triangles
  // join random corners. At a scale of 1e-4 the whole model spans a few
  // tolerance widths per cell; at 1e5 the copies round to the corner itself.
  for (const float scale : {1.0f, 3.7f, 1e-4f, 1e5f}) {
    std::uint32_t seed = 12345;
    auto next = [&seed](std::uint32_t m) {
      seed = seed * 1664525u + 1013904223u;
      return (seed >> 8) % m;
    };
    auto jitter = [&] { return (static_cast<float>(next(2001)) - 1000.0f) * 4e-10f; };
    MeshPtr mesh(TMesh::CreateMesh(nullptr));
    TSurface* s = mesh->CreateSurface(nullptr);
    std::vector<float> corner;
    for (int i = 0; i < 400; ++i) {
      float p[3];
      for (float& x : p) x = (static_cast<float>(next(33)) - 16.0f) / 16.0f * scale;
      corner.insert(corner.end(), p, p + 3);
      for (int copies = 1 + static_cast<int>(next(4)); copies > 0; --copies)
        s->AddVertex(p[0] + jitter(), p[1] + jitter(), p[2] + jitter());
    }
    for (int t = 0; t < 600; ++t) {
      const int n = s->no_verts;
      s->AddTriangle(static_cast<int>(next(static_cast<std::uint32_t>(n))),
                     static_cast<int>(next(static_cast<std::uint32_t>(n))),
                     static_cast<int>(next(static_cast<std::uint32_t>(n))));
    }
    const std::vector<float> want = PairwiseSmoothedNormals(s);
    mesh->UpdateNormals();
    int differ = 0;
    for (int i = 0; i < s->no_verts * 3; ++i) differ += s->vert_norm[i] != want[i];
    EXPECT_EQ(differ, 0) << "scale " << scale;
  }
}

TEST(Mesh, UpdateNormalsNeverCrossesSurfaces) {
  MeshPtr mesh(TMesh::CreateMesh(nullptr));
  TSurface* floor = mesh->CreateSurface(nullptr);
  floor->AddVertex(0, 0, 0);
  floor->AddVertex(0, 0, 1);
  floor->AddVertex(1, 0, 0);
  floor->AddTriangle(0, 1, 2);
  TSurface* wall = mesh->CreateSurface(nullptr);
  wall->AddVertex(0, 0, 0);
  wall->AddVertex(1, 0, 0);
  wall->AddVertex(0, 1, 0);
  wall->AddTriangle(0, 1, 2);
  mesh->UpdateNormals();
  EXPECT_NEAR(floor->VertexNY(0), 1, 1e-6);
  EXPECT_NEAR(wall->VertexNZ(0), 1, 1e-6);
  EXPECT_EQ(floor->reset_vbo & 4, 4);
}

TEST(Mesh, GetBoundsAndCullRadius) {
  MeshPtr empty(TMesh::CreateMesh(nullptr));
  empty->GetBounds();
  EXPECT_FLOAT_EQ(empty->min_x, 1000000000.0f);
  EXPECT_FLOAT_EQ(empty->max_y, -1000000000.0f);

  MeshPtr point(TMesh::CreateMesh(nullptr));
  point->CreateSurface(nullptr)->AddVertex(1, 2, 3);
  point->GetBounds();
  EXPECT_FLOAT_EQ(point->min_x, 1);
  EXPECT_FLOAT_EQ(point->max_x, 1);
  EXPECT_FLOAT_EQ(point->min_z, 3);
  EXPECT_FLOAT_EQ(point->max_z, 3);
  EXPECT_FLOAT_EQ(point->cull_radius, 0);

  MeshPtr box(TMesh::CreateCube(nullptr));
  box->ScaleMesh(1, 3, 1);  // tallest extent 6 -> r = 3
  box->GetBounds();
  EXPECT_FLOAT_EQ(box->cull_radius, std::sqrt(27.0f));
  EXPECT_EQ(box->reset_bounds, 0);

  MeshPtr fixed(TMesh::CreateCube(nullptr));
  fixed->MeshCullRadius(5);
  fixed->GetBounds();
  EXPECT_FLOAT_EQ(fixed->cull_radius, -5);
  EXPECT_FLOAT_EQ(fixed->max_x, 1);
}

TEST(Mesh, AlphaMarksTheNeedySurfaceAndEveryLaterOne) {
  struct Case {
    const char* name;
    float entity_alpha;
    float fade;
    int needy_surface;  // 0-based, -1 none
    int needy_kind;     // 0 alpha, 1 blend 2, 2 blend 3, 3 fx 32
    std::vector<int> expect;
    int result;
  };
  const std::vector<Case> cases = {
      {"opaque", 1, 0, -1, 0, {0, 0, 0}, 0},        {"entity alpha", 0.5f, 0, -1, 0, {1, 1, 1}, 1},
      {"fade", 1, 0.2f, -1, 0, {1, 1, 1}, 1},       {"second blend 3", 1, 0, 1, 2, {0, 1, 1}, 1},
      {"second blend 2", 1, 0, 1, 1, {0, 1, 1}, 1}, {"last alpha", 1, 0, 2, 0, {0, 0, 1}, 1},
      {"first fx 32", 1, 0, 0, 3, {1, 1, 1}, 1},
  };
  for (const Case& c : cases) {
    MeshPtr mesh(TMesh::CreateMesh(nullptr));
    for (int i = 0; i < 3; ++i) AddQuad(mesh.get(), nullptr);
    mesh->brush.alpha = c.entity_alpha;
    mesh->fade_alpha = c.fade;
    if (c.needy_surface >= 0) {
      TBrush& b = mesh->GetSurface(c.needy_surface + 1)->brush;
      if (c.needy_kind == 0) b.alpha = 0.9f;
      if (c.needy_kind == 1) b.blend = 2;
      if (c.needy_kind == 2) b.blend = 3;
      if (c.needy_kind == 3) b.fx = 32;
    }
    mesh->GetSurface(1)->alpha_enable = 1;  // stale value from an earlier render
    EXPECT_EQ(mesh->Alpha(), c.result) << c.name;
    for (int i = 0; i < 3; ++i)
      EXPECT_EQ(mesh->GetSurface(i + 1)->alpha_enable, c.expect[i]) << c.name << " surface " << i;
  }
}

TEST(Mesh, CopyEntitySharesGeometryAndOutlivesTheSource) {
  TMesh* src = TMesh::CreateCube(nullptr);
  src->PositionEntity(1, 2, 3, 0);
  src->EntityColor(255, 0, 0);
  MeshPtr copy(src->CopyEntity(nullptr));
  EXPECT_EQ(copy->GetSurface(1), src->GetSurface(1));
  EXPECT_EQ(copy->col_tree.get(), src->col_tree.get());
  EXPECT_EQ(copy->CountSurfaces(), 1);
  EXPECT_FLOAT_EQ(copy->EntityZ(0), 3);
  EXPECT_FLOAT_EQ(copy->brush.green, 0);
  copy->brush.green = 1;
  EXPECT_FLOAT_EQ(src->brush.green, 0);  // the entity brush is the copy's own
  src->FreeEntity();
  EXPECT_EQ(copy->CountVertices(), 24);  // surfaces live on with the copy
  EXPECT_FLOAT_EQ(copy->MeshWidth(), 2);
}

TEST(Mesh, GetSurfaceOutOfRangeIsNull) {
  MeshPtr cube(TMesh::CreateCube(nullptr));
  EXPECT_EQ(cube->GetSurface(0), nullptr);
  EXPECT_EQ(cube->GetSurface(2), nullptr);
  EXPECT_NE(cube->GetSurface(1), nullptr);
  TBrush b;
  EXPECT_EQ(cube->FindSurface(&b), cube->GetSurface(1));
  b.red = 0.5f;
  EXPECT_EQ(cube->FindSurface(&b), nullptr);
}

TEST(Mesh, EntityBlendReachesTheSurfaces) {
  MeshPtr cube(TMesh::CreateCube(nullptr));
  cube->EntityBlend(3);
  EXPECT_EQ(cube->brush.blend, 3);
  EXPECT_EQ(cube->GetSurface(1)->brush.blend, 3);
}

TEST(Mesh, CollapseMovesChildrenIntoWorldSpace) {
  TMesh* root = TMesh::CreateCube(nullptr);
  root->PositionEntity(10, 0, 0, 0);
  TMesh* child = TMesh::CreateCube(root);
  child->PositionEntity(0, 5, 0, 0);
  MeshPtr flat(root->CollapseAnimMesh(nullptr));
  root->FreeEntity();
  EXPECT_EQ(flat->CountSurfaces(), 1);  // same default brush: merged
  EXPECT_EQ(flat->CountVertices(), 48);
  flat->GetBounds();
  EXPECT_FLOAT_EQ(flat->min_x, 9);
  EXPECT_FLOAT_EQ(flat->max_x, 11);
  EXPECT_FLOAT_EQ(flat->max_y, 6);
  EXPECT_FLOAT_EQ(flat->min_y, -1);
}

}  // namespace
}  // namespace corvane
