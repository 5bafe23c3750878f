// TSurface storage: the left-handed accessors over the stored GL form, growth,
// the buffer-upload bits each mutator raises, copying, and removing triangles
// and unused vertices.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/geometry/surface.h"

namespace corvane {
namespace {

TEST(Surface, AccessorsConvertToAndFromTheStoredForm) {
  TSurface s;
  // AddVertex returns the new vertex's 0-based index.
  const int v = s.AddVertex(1, 2, 3, 0.25f, 0.75f, 9);
  EXPECT_EQ(v, 0);
  EXPECT_FLOAT_EQ(s.VertexZ(0), 3);
  // vert_coords holds x, y, z per vertex with z negated, and the accessors flip it back, so
  // callers only ever see their own sign.
  EXPECT_FLOAT_EQ(s.vert_coords[2], -3);  // stored negated
  // A fresh vertex is white, opaque, with a zero normal.
  EXPECT_FLOAT_EQ(s.VertexRed(0), 255);
  // Colour channels run from 0 to 255, while alpha runs from 0 to 1.
  EXPECT_FLOAT_EQ(s.VertexAlpha(0), 1);
  EXPECT_FLOAT_EQ(s.VertexNX(0), 0);
  EXPECT_FLOAT_EQ(s.VertexU(0, 0), 0.25f);
  EXPECT_FLOAT_EQ(s.VertexV(0, 0), 0.75f);

  s.VertexColor(0, 255, 128, 0, 0.5f);
  EXPECT_FLOAT_EQ(s.VertexRed(0), 255);
  EXPECT_FLOAT_EQ(s.VertexGreen(0), 128);
  EXPECT_FLOAT_EQ(s.VertexBlue(0), 0);
  EXPECT_FLOAT_EQ(s.VertexAlpha(0), 0.5f);

  s.VertexNormal(0, 0.1f, 0.2f, 0.3f);
  EXPECT_FLOAT_EQ(s.VertexNZ(0), 0.3f);
  // Normals use the same stored form as positions, with z negated.
  EXPECT_FLOAT_EQ(s.vert_norm[2], -0.3f);

  s.VertexCoords(0, -4, 5, -6);
  EXPECT_FLOAT_EQ(s.VertexX(0), -4);
  EXPECT_FLOAT_EQ(s.VertexY(0), 5);
  EXPECT_FLOAT_EQ(s.VertexZ(0), -6);

  // The arguments are the vertex, then u, v, w, then the texture set.
  s.VertexTexCoords(0, 0.5f, 0.6f, 0, 1);
  EXPECT_FLOAT_EQ(s.VertexU(0, 1), 0.5f);
  EXPECT_FLOAT_EQ(s.VertexV(0, 1), 0.6f);
  // Only sets 0 and 1 exist. Reading set 2 below returns 0 rather than failing.
  s.VertexTexCoords(0, 7, 7, 0, 2);  // no such set: nothing changes
  EXPECT_FLOAT_EQ(s.VertexU(0, 0), 0.25f);
  EXPECT_FLOAT_EQ(s.VertexU(0, 1), 0.5f);
  EXPECT_FLOAT_EQ(s.VertexU(0, 2), 0);
  EXPECT_FLOAT_EQ(s.VertexW(0, 0), 0);
}

TEST(Surface, TrianglesAreStoredReversed) {
  TSurface s;
  for (int i = 0; i < 4; ++i) s.AddVertex(0, 0, 0);
  // AddTriangle returns 1 for the first triangle and 2 for the second.
  EXPECT_EQ(s.AddTriangle(0, 1, 2), 1);
  EXPECT_EQ(s.AddTriangle(1, 3, 2), 2);
  // The stored triple is reversed, which goes with the negated z. TriangleVertex reverses it back
  // into the caller's order.
  EXPECT_EQ(s.tris[0], 2);
  EXPECT_EQ(s.tris[1], 1);
  EXPECT_EQ(s.tris[2], 0);
  EXPECT_EQ(s.TriangleVertex(0, 0), 0);
  EXPECT_EQ(s.TriangleVertex(1, 0), 1);
  EXPECT_EQ(s.TriangleVertex(1, 1), 3);
  EXPECT_EQ(s.TriangleVertex(1, 2), 2);
  EXPECT_EQ(s.CountTriangles(), 2);
}

TEST(Surface, FaceNormalIsTheCallerSpaceCrossProduct) {
  TSurface s;
  s.AddVertex(0, 0, 0);
  s.AddVertex(0, 2, 0);
  s.AddVertex(2, 2, 0);
  s.AddTriangle(0, 1, 2);
  // A = (0, 2, 0), B = (2, 0, 0): A x B = (0, 0, -4), toward the viewer at -z.
  EXPECT_FLOAT_EQ(s.TriangleNX(0), 0);
  EXPECT_FLOAT_EQ(s.TriangleNY(0), 0);
  // The normal is not normalised. Its length, 4, is twice the area of this right triangle with
  // legs of 2, and the edges are taken as v1 - v0 and v2 - v1.
  EXPECT_FLOAT_EQ(s.TriangleNZ(0), -4);
}

// Capacity is the smallest power of two strictly above the vertex count. Every per-vertex array is
// sized as capacity times its number of components: 3 for coordinates, 4 for colour and 2 for
// texture coordinates.
TEST(Surface, CapacityDoublesAndStaysAboveTheCount) {
  struct Case {
    int vertices, capacity;
  };
  for (const Case c : {Case{1, 2}, {2, 4}, {3, 4}, {4, 8}, {7, 8}, {8, 16}, {9, 16}, {16, 32}}) {
    TSurface s;
    for (int i = 0; i < c.vertices; ++i) s.AddVertex(float(i), 0, 0);
    // For example, 3 vertices fit in 4, but 4 vertices need 8 because capacity must exceed the
    // count.
    EXPECT_EQ(s.vert_array_size, c.capacity) << c.vertices << " vertices";
    EXPECT_EQ(s.vert_coords.size(), size_t(c.capacity) * 3);
    EXPECT_EQ(s.vert_col.size(), size_t(c.capacity) * 4);
    EXPECT_EQ(s.vert_tex_coords1.size(), size_t(c.capacity) * 2);
    // Growth keeps what was there.
    EXPECT_FLOAT_EQ(s.VertexX(c.vertices - 1), float(c.vertices - 1));
    EXPECT_FLOAT_EQ(s.VertexX(0), 0);
  }
  TSurface s;
  for (int i = 0; i < 3; ++i) s.AddVertex(0, 0, 0);
  for (int i = 0; i < 5; ++i) s.AddTriangle(0, 1, 2);
  // Triangles grow the same way: 5 triangles need a capacity of 8, which means 24 indices.
  EXPECT_EQ(s.tri_array_size, 8);
  EXPECT_EQ(s.tris.size(), 24u);
}

// reset_vbo is a bit set. Coordinates raise 1, texture coordinates 2, normals 4 and colour 8.
// AddTriangle raises 19, which is 16 + 2 + 1, and AddVertex raises nothing. A texture set that
// does not exist, such as set 5, still raises 2.
TEST(Surface, MutatorsRaiseTheirUploadBits) {
  struct Case {
    const char* name;
    std::function<void(TSurface&)> op;
    int bits;
  };
  const std::vector<Case> cases = {
      {"AddVertex", [](TSurface& s) { s.AddVertex(1, 1, 1); }, 0},
      {"AddTriangle", [](TSurface& s) { s.AddTriangle(0, 1, 2); }, 19},
      {"VertexCoords", [](TSurface& s) { s.VertexCoords(0, 1, 1, 1); }, 1},
      {"VertexNormal", [](TSurface& s) { s.VertexNormal(0, 1, 1, 1); }, 4},
      {"VertexColor", [](TSurface& s) { s.VertexColor(0, 1, 1, 1, 1); }, 8},
      {"VertexTexCoords set 0", [](TSurface& s) { s.VertexTexCoords(0, 1, 1, 0, 0); }, 2},
      {"VertexTexCoords set 5", [](TSurface& s) { s.VertexTexCoords(0, 1, 1, 0, 5); }, 2},
  };
  for (const Case& c : cases) {
    TSurface s;
    for (int i = 0; i < 3; ++i) s.AddVertex(0, 0, 0);
    // Clears the bits raised during setup, so only the operation's own bits remain.
    s.reset_vbo = 0;
    c.op(s);
    EXPECT_EQ(s.reset_vbo, c.bits) << c.name;
  }
}

TEST(Surface, ClearSurfaceKeepsWhatIsNotCleared) {
  TSurface s;
  for (int i = 0; i < 3; ++i) s.AddVertex(float(i), 0, 0);
  s.AddTriangle(0, 1, 2);
  s.reset_vbo = 0;
  // Clearing triangles only keeps the vertices and their data, shrinks the triangle capacity to 1
  // and sets reset_vbo to -1, which raises every bit.
  s.ClearSurface(0, 1);
  EXPECT_EQ(s.CountVertices(), 3);
  EXPECT_EQ(s.CountTriangles(), 0);
  EXPECT_EQ(s.tri_array_size, 1);
  EXPECT_EQ(s.reset_vbo, -1);
  EXPECT_FLOAT_EQ(s.VertexX(2), 2);
  // Clearing vertices drops the vertex capacity to 1 as well, and numbering restarts at 0.
  s.ClearSurface(1, 0);
  EXPECT_EQ(s.CountVertices(), 0);
  EXPECT_EQ(s.vert_array_size, 1);
  EXPECT_EQ(s.AddVertex(5, 0, 0), 0);  // usable again after clearing
  EXPECT_FLOAT_EQ(s.VertexX(0), 5);
}

TEST(Surface, CopyIsDeepWithFreshBuffers) {
  Ref<TSurface> s(new TSurface);
  for (int i = 0; i < 3; ++i) s->AddVertex(float(i), 1, 2);
  s->AddTriangle(0, 1, 2);
  s->brush.red = 0.5f;
  s->alpha_enable = 1;
  s->reset_vbo = 0;
  // The copy takes the geometry and brush but not alpha_enable. It also gets no buffer ids and all
  // upload bits raised, so it will upload its own buffers.
  Ref<TSurface> c(s->Copy());
  EXPECT_EQ(c->CountVertices(), 3);
  EXPECT_EQ(c->TriangleVertex(0, 1), 1);
  EXPECT_FLOAT_EQ(c->brush.red, 0.5f);
  EXPECT_EQ(c->alpha_enable, 0);
  EXPECT_EQ(c->reset_vbo, -1);
  EXPECT_EQ(c->vbo_id[0], 0u);
  c->VertexCoords(0, 9, 9, 9);
  EXPECT_FLOAT_EQ(s->VertexX(0), 0);  // the source is untouched
}

TEST(Surface, RemoveTriKeepsTheOthersInOrder) {
  TSurface s;
  for (int i = 0; i < 6; ++i) s.AddVertex(0, 0, 0);
  s.AddTriangle(0, 1, 2);
  s.AddTriangle(3, 4, 5);
  s.AddTriangle(1, 2, 3);
  // Removes triangle 1, counted from 0. Triangle 2 moves down into its place, and no vertices are
  // removed.
  RemoveTri(&s, 1);
  ASSERT_EQ(s.CountTriangles(), 2);
  EXPECT_EQ(s.TriangleVertex(0, 0), 0);
  EXPECT_EQ(s.TriangleVertex(1, 0), 1);
  EXPECT_EQ(s.TriangleVertex(1, 2), 3);
  EXPECT_EQ(s.CountVertices(), 6);
}

TEST(Surface, RemoveVertsRenumbersTheUsedOnes) {
  TSurface s;
  for (int i = 0; i < 8; ++i) {
    s.AddVertex(float(i), float(i * 10), float(i * 100), 0.1f * i, 0.2f);
    s.VertexNormal(i, 0, 1, float(i));
    s.VertexColor(i, float(i), 20, 30, 0.5f);
    s.VertexTexCoords(i, 0.3f, 0.01f * i, 0, 1);
  }
  s.AddTriangle(2, 5, 6);
  s.AddTriangle(7, 6, 5);
  // Drops every vertex that no triangle uses and keeps the used ones in their old order. Here 2,
  // 5, 6 and 7 become 0 to 3, so triangle (7,6,5) becomes (3,2,1).
  RemoveVerts(&s);
  ASSERT_EQ(s.CountVertices(), 4);
  const int old[4] = {2, 5, 6, 7};
  for (int n = 0; n < 4; ++n) {
    const int o = old[n];
    EXPECT_FLOAT_EQ(s.VertexX(n), float(o));
    EXPECT_FLOAT_EQ(s.VertexZ(n), float(o * 100));
    EXPECT_FLOAT_EQ(s.VertexNZ(n), float(o));
    EXPECT_NEAR(s.VertexRed(n), float(o), 1e-4);
    EXPECT_FLOAT_EQ(s.VertexAlpha(n), 1);  // alpha is reset
    EXPECT_FLOAT_EQ(s.VertexU(n, 0), 0.1f * o);
    EXPECT_FLOAT_EQ(s.VertexV(n, 1), 0.01f * o);
  }
  ASSERT_EQ(s.CountTriangles(), 2);
  EXPECT_EQ(s.TriangleVertex(0, 0), 0);
  EXPECT_EQ(s.TriangleVertex(0, 1), 1);
  EXPECT_EQ(s.TriangleVertex(0, 2), 2);
  EXPECT_EQ(s.TriangleVertex(1, 0), 3);
  EXPECT_EQ(s.TriangleVertex(1, 1), 2);
  EXPECT_EQ(s.TriangleVertex(1, 2), 1);
}

// Compare returns 1 when only this surface has alpha enabled and -1 for the reverse, so opaque
// surfaces sort first. Equal flags or a null argument give 0.
TEST(Surface, CompareOrdersOpaqueFirst) {
  TSurface a, b;
  a.alpha_enable = 1;
  EXPECT_EQ(a.Compare(&b), 1);
  EXPECT_EQ(b.Compare(&a), -1);
  EXPECT_EQ(a.Compare(&a), 0);
  EXPECT_EQ(a.Compare(nullptr), 0);
}

// PaintSurface copies the brush's colour, alpha, blend, fx, name and texture count, but the
// surface keeps its own tex_frame.
TEST(Surface, PaintSurfaceCopiesValuesButKeepsItsFrame) {
  TSurface s;
  s.brush.tex_frame = 3;
  TBrush b;
  b.red = 0.2f;
  b.alpha = 0.4f;
  b.blend = 3;
  b.fx = 16;
  b.name = "paint";
  b.no_texs = 2;
  b.tex_frame = 7;
  s.PaintSurface(b);
  EXPECT_FLOAT_EQ(s.brush.red, 0.2f);
  EXPECT_FLOAT_EQ(s.brush.alpha, 0.4f);
  EXPECT_EQ(s.brush.blend, 3);
  EXPECT_EQ(s.brush.fx, 16);
  EXPECT_EQ(s.brush.name, "paint");
  EXPECT_EQ(s.brush.no_texs, 2);
  EXPECT_EQ(s.brush.tex_frame, 3);
}

}  // namespace
}  // namespace corvane
