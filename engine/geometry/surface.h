// TSurface: one renderable batch of a mesh. A growable vertex store (positions,
// normals, colours, two texture-coordinate sets, up to four bone influences),
// a growable triangle list over those vertices and one material (TBrush).
//
// Callers work in the engine's left-handed space; the arrays hold the values as
// fixed-function OpenGL consumes them: z of every position and normal negated and
// every triangle's corners reversed. Every accessor converts back, so a value
// written and read through the methods comes back unchanged. Arrays are tightly
// packed floats and unsigned 16-bit indices so they go straight to the GL
// vertex-array calls. Surfaces are shared between mesh copies (reference counted).
#pragma once

#include <cstdint>
#include <vector>

#include "engine/geometry/brush.h"
#include "engine/ref.h"

namespace corvane {

class TSurface : public RefCounted {
 public:
  // reset_vbo bits: which buffer objects must be re-uploaded.
  static constexpr int kVboCoords = 1;     // buffer 0: positions
  static constexpr int kVboTexCoords = 2;  // buffers 1, 2: both texture-coordinate sets
  static constexpr int kVboNormals = 4;    // buffer 3
  static constexpr int kVboColors = 8;     // buffer 4
  static constexpr int kVboTris = 16;      // buffer 5: element buffer
  static constexpr int kVboAll = 31;

  TSurface();
  ~TSurface() override;
  TSurface(const TSurface&) = delete;
  TSurface& operator=(const TSurface&) = delete;

  int no_verts = 0;
  int no_tris = 0;
  std::vector<std::uint16_t> tris;      // 3 per triangle, stored corner order reversed
  std::vector<float> vert_coords;       // x, y, -z
  std::vector<float> vert_tex_coords0;  // u, v
  std::vector<float> vert_tex_coords1;  // u, v
  std::vector<float> vert_norm;         // nx, ny, -nz
  std::vector<float> vert_col;          // r, g, b, a in 0..1
  // Bone influences (1-based bone numbers, 0 = none) and weights; sized only by
  // the model readers (vertex count + 1), never by AddVertex.
  std::vector<int> vert_bone1_no, vert_bone2_no, vert_bone3_no, vert_bone4_no;
  std::vector<float> vert_weight1, vert_weight2, vert_weight3, vert_weight4;
  TBrush brush;
  unsigned int vbo_id[7] = {0, 0, 0, 0, 0, 0, 0};  // GL buffer names, 0..5 used
  int vert_array_size = 1;
  int tri_array_size = 1;
  int vmin = 1000000;
  int vmax = 0;
  int reset_vbo = -1;  // bit set of kVbo*; -1 = everything
  int alpha_enable = 0;

  // Mutators, caller's (left-handed) convention; return 0 unless stated.
  int AddVertex(float x, float y, float z, float u = 0, float v = 0, float w = 0);  // → index
  int AddTriangle(int v0, int v1, int v2);  // → new triangle count
  int VertexCoords(int vid, float x, float y, float z);
  int VertexNormal(int vid, float nx, float ny, float nz);
  int VertexColor(int vid, float r, float g, float b, float a);  // r, g, b 0..255; a 0..1
  int VertexTexCoords(int vid, float u, float v, float w, int coord_set);
  int ClearSurface(int clear_verts, int clear_tris);
  int PaintSurface(const TBrush& b);
  int UpdateNormals() { return 0; }  // normals are smoothed per mesh

  // Queries; vertex and triangle numbers are 0-based and not range checked.
  int CountVertices() const { return no_verts; }
  int CountTriangles() const { return no_tris; }
  float VertexX(int vid) const { return vert_coords[vid * 3]; }
  float VertexY(int vid) const { return vert_coords[vid * 3 + 1]; }
  float VertexZ(int vid) const { return -vert_coords[vid * 3 + 2]; }
  float VertexNX(int vid) const { return vert_norm[vid * 3]; }
  float VertexNY(int vid) const { return vert_norm[vid * 3 + 1]; }
  float VertexNZ(int vid) const { return -vert_norm[vid * 3 + 2]; }
  float VertexRed(int vid) const { return vert_col[vid * 4] * 255.0f; }
  float VertexGreen(int vid) const { return vert_col[vid * 4 + 1] * 255.0f; }
  float VertexBlue(int vid) const { return vert_col[vid * 4 + 2] * 255.0f; }
  float VertexAlpha(int vid) const { return vert_col[vid * 4 + 3]; }
  float VertexU(int vid, int coord_set) const;
  float VertexV(int vid, int coord_set) const;
  float VertexW(int /*vid*/, int /*coord_set*/) const { return 0.0f; }
  int TriangleVertex(int tri, int corner) const;  // corner 0..2 in the caller's order
  float TriangleNX(int tri) const;                // un-normalised face normal
  float TriangleNY(int tri) const;
  float TriangleNZ(int tri) const;

  // Deep copy: arrays, brush, capacities; fresh buffers, alpha_enable 0.
  TSurface* Copy() const;
  // Draw order: 1 if this surface is blended and the other not, -1 the reverse.
  int Compare(const TSurface* other) const;

  // Buffer objects (need a GL context): upload the arrays marked in reset_vbo.
  int UpdateVBO();
  int FreeVBO();

  // Capacity for no_verts / no_tris entries: the sizes double until they
  // exceed the count, and the arrays are zero-filled to them.
  void GrowVerts();
  void GrowTris();

 private:
  void FaceNormal(int tri, float n[3]) const;
};

// Removes triangle `tri`, keeping the order of the others.
int RemoveTri(TSurface* surf, int tri);
// Drops vertices no triangle uses and renumbers the rest (ascending old order).
// Vertex alpha becomes 1 and bone influences are not carried over.
int RemoveVerts(TSurface* surf);

}  // namespace corvane
