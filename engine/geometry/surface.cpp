// TSurface storage: growth by capacity doubling, the accessors that convert
// between the caller's left-handed convention and the stored GL form, copying,
// triangle/vertex removal and the six buffer objects kept in step with the
// arrays through the reset_vbo bits.
#include "engine/geometry/surface.h"

#include <GL/glew.h>

#include <cassert>

#include "engine/handles.h"

namespace corvane {

// Registers the surface with the handle registry; the destructor removes it again before releasing
// the buffer objects.
TSurface::TSurface() {
  handles::Add(this, handles::Kind::kSurface);
}

TSurface::~TSurface() {
  handles::Remove(this);
  FreeVBO();
}

// Callers raise no_verts first, so this sees the count including the new vertex. From the start
// size 1, a first vertex (no_verts 1) doubles the size to 2, and the fifth doubles 4 to 8.
// Resizing zero-fills the new slots, so normals and texture set 1 of a fresh vertex start at 0.
void TSurface::GrowVerts() {
  if (no_verts < vert_array_size) return;
  while (vert_array_size <= no_verts) vert_array_size *= 2;
  const auto n = static_cast<size_t>(vert_array_size);
  vert_coords.resize(n * 3);
  vert_norm.resize(n * 3);
  vert_tex_coords0.resize(n * 2);
  vert_tex_coords1.resize(n * 2);
  vert_col.resize(n * 4);
}

// Same doubling as GrowVerts, with three 16-bit indices per triangle.
void TSurface::GrowTris() {
  if (no_tris < tri_array_size) return;
  while (tri_array_size <= no_tris) tri_array_size *= 2;
  tris.resize(static_cast<size_t>(tri_array_size) * 3);
}

// The count is raised before GrowVerts so the new index, no_verts - 1, has room. z is stored
// negated and colour defaults to opaque white; w is ignored.
int TSurface::AddVertex(float x, float y, float z, float u, float v, float w) {
  ++no_verts;
  GrowVerts();
  const int vid = no_verts - 1;
  float* p = &vert_coords[vid * 3];
  p[0] = x;
  p[1] = y;
  p[2] = -z;
  vert_tex_coords0[vid * 2] = u;
  vert_tex_coords0[vid * 2 + 1] = v;
  float* c = &vert_col[vid * 4];
  c[0] = c[1] = c[2] = c[3] = 1.0f;
  return vid;
}

// The corners are stored reversed (v2, v1, v0), matching the z negation, and TriangleVertex undoes
// this. Example: (0, 1, 2) stores [2, 1, 0]. Positions and texture coordinates are marked too. The
// return value is the new count, so the first triangle returns 1, not 0.
int TSurface::AddTriangle(int v0, int v1, int v2) {
  assert(v0 >= 0 && v0 <= 0xFFFF && v1 >= 0 && v1 <= 0xFFFF && v2 >= 0 && v2 <= 0xFFFF &&
         "AddTriangle: corner outside the 16-bit index range");
  ++no_tris;
  GrowTris();
  const int t = (no_tris - 1) * 3;
  tris[t] = static_cast<std::uint16_t>(v2);
  tris[t + 1] = static_cast<std::uint16_t>(v1);
  tris[t + 2] = static_cast<std::uint16_t>(v0);
  reset_vbo |= kVboCoords | kVboTexCoords | kVboTris;
  return no_tris;
}

// Storing -z lets VertexZ return the z given here. vid is not range checked.
int TSurface::VertexCoords(int vid, float x, float y, float z) {
  vert_coords[vid * 3] = x;
  vert_coords[vid * 3 + 1] = y;
  vert_coords[vid * 3 + 2] = -z;
  reset_vbo |= kVboCoords;
  return 0;
}

int TSurface::VertexNormal(int vid, float nx, float ny, float nz) {
  vert_norm[vid * 3] = nx;
  vert_norm[vid * 3 + 1] = ny;
  vert_norm[vid * 3 + 2] = -nz;
  reset_vbo |= kVboNormals;
  return 0;
}

// r, g and b are divided by 255, but alpha is stored as given. Example: r = 255 stores 1.0, and
// VertexRed reads it back as 255.
int TSurface::VertexColor(int vid, float r, float g, float b, float a) {
  vert_col[vid * 4] = r / 255.0f;
  vert_col[vid * 4 + 1] = g / 255.0f;
  vert_col[vid * 4 + 2] = b / 255.0f;
  vert_col[vid * 4 + 3] = a;
  reset_vbo |= kVboColors;
  return 0;
}

// A coord_set other than 0 or 1 writes nothing. w is ignored.
int TSurface::VertexTexCoords(int vid, float u, float v, float w, int coord_set) {
  if (coord_set == 0) {
    vert_tex_coords0[vid * 2] = u;
    vert_tex_coords0[vid * 2 + 1] = v;
  } else if (coord_set == 1) {
    vert_tex_coords1[vid * 2] = u;
    vert_tex_coords1[vid * 2 + 1] = v;
  }
  reset_vbo |= kVboTexCoords;  // also for sets that do not exist
  return 0;
}

// For a coord_set other than 0 or 1, VertexU and VertexV return 0 instead of reading an array.
float TSurface::VertexU(int vid, int coord_set) const {
  if (coord_set == 0) return vert_tex_coords0[vid * 2];
  if (coord_set == 1) return vert_tex_coords1[vid * 2];
  return 0.0f;
}

float TSurface::VertexV(int vid, int coord_set) const {
  if (coord_set == 0) return vert_tex_coords0[vid * 2 + 1];
  if (coord_set == 1) return vert_tex_coords1[vid * 2 + 1];
  return 0.0f;
}

// Reads the stored triangle backwards: corner 0 is the third stored index.
int TSurface::TriangleVertex(int tri, int corner) const {
  return tris[tri * 3 + 2 - corner];
}

// Computes the cross product of (v1 - v0) and (v2 - v1) in the caller's convention, without
// normalising it. Example: v0 (0,0,0), v1 (1,0,0) and v2 (1,1,0) give (0,0,1).
void TSurface::FaceNormal(int tri, float n[3]) const {
  const int v0 = TriangleVertex(tri, 0), v1 = TriangleVertex(tri, 1), v2 = TriangleVertex(tri, 2);
  const float ax = VertexX(v1) - VertexX(v0), ay = VertexY(v1) - VertexY(v0),
              az = VertexZ(v1) - VertexZ(v0);
  const float bx = VertexX(v2) - VertexX(v1), by = VertexY(v2) - VertexY(v1),
              bz = VertexZ(v2) - VertexZ(v1);
  n[0] = ay * bz - az * by;
  n[1] = az * bx - ax * bz;
  n[2] = ax * by - ay * bx;
}

// Each of the three getters computes the whole cross product and returns one component.
float TSurface::TriangleNX(int tri) const {
  float n[3];
  FaceNormal(tri, n);
  return n[0];
}

float TSurface::TriangleNY(int tri) const {
  float n[3];
  FaceNormal(tri, n);
  return n[1];
}

float TSurface::TriangleNZ(int tri) const {
  float n[3];
  FaceNormal(tri, n);
  return n[2];
}

// Capacity goes back to 1 so the next add regrows from empty. Bone arrays are left as they are.
// reset_vbo becomes -1 even when both flags are 0, so every buffer is uploaded again.
int TSurface::ClearSurface(int clear_verts, int clear_tris) {
  if (clear_verts) {
    no_verts = 0;
    vert_coords.clear();
    vert_tex_coords0.clear();
    vert_tex_coords1.clear();
    vert_norm.clear();
    vert_col.clear();
    vert_array_size = 1;
  }
  if (clear_tris) {
    no_tris = 0;
    tris.clear();
    tri_array_size = 1;
  }
  reset_vbo = -1;
  return 0;
}

int TSurface::PaintSurface(const TBrush& b) {
  // Values are copied; textures stay shared references. The frame is the surface's own.
  brush.no_texs = b.no_texs;
  brush.name = b.name;
  brush.red = b.red;
  brush.green = b.green;
  brush.blue = b.blue;
  brush.alpha = b.alpha;
  brush.shine = b.shine;
  brush.blend = b.blend;
  brush.fx = b.fx;
  // All eight slots are copied, whatever no_texs says.
  for (int i = 0; i < 8; ++i) brush.tex[i] = b.tex[i];
  return 0;
}

// vbo_id keeps its zero default, so the copy gets its own buffer names on its first UpdateVBO.
// reset_vbo -1 makes that call upload everything.
TSurface* TSurface::Copy() const {
  auto* s = new TSurface;
  s->no_verts = no_verts;
  s->no_tris = no_tris;
  s->tris = tris;
  s->vert_coords = vert_coords;
  s->vert_tex_coords0 = vert_tex_coords0;
  s->vert_tex_coords1 = vert_tex_coords1;
  s->vert_norm = vert_norm;
  s->vert_col = vert_col;
  s->vert_bone1_no = vert_bone1_no;
  s->vert_bone2_no = vert_bone2_no;
  s->vert_bone3_no = vert_bone3_no;
  s->vert_bone4_no = vert_bone4_no;
  s->vert_weight1 = vert_weight1;
  s->vert_weight2 = vert_weight2;
  s->vert_weight3 = vert_weight3;
  s->vert_weight4 = vert_weight4;
  s->brush = brush;
  s->vert_array_size = vert_array_size;
  s->tri_array_size = tri_array_size;
  s->vmin = vmin;
  s->vmax = vmax;
  s->reset_vbo = -1;
  return s;
}

// A null other compares as equal. Only alpha_enable decides: a surface with 1 against one with 0
// gives 1.
int TSurface::Compare(const TSurface* other) const {
  if (!other) return 0;
  if (alpha_enable > other->alpha_enable) return 1;
  if (alpha_enable < other->alpha_enable) return -1;
  return 0;
}

int TSurface::UpdateVBO() {
  // All six names are generated together on the first call; vbo_id[0] being 0 marks that none
  // exist yet.
  if (vbo_id[0] == 0) glGenBuffersARB(6, vbo_id);
  if (reset_vbo == -1) reset_vbo = kVboAll;
  const auto nv = static_cast<GLsizeiptrARB>(no_verts);
  // Sizes follow the counts; an array shorter than that (the animated copies
  // of skinned surfaces hold positions only) gets storage without contents
  // rather than a read past its end.
  auto upload = [](GLenum target, GLuint name, GLsizeiptrARB bytes, const auto& array) {
    // held is the array's size in bytes. The sizes passed below are the element counts times the
    // bytes per vertex or triangle: 12 for three floats, 8 for two, 16 for four, and 6 for three
    // 16-bit indices. Example: 10 vertices give a 120-byte position buffer.
    const auto held = static_cast<GLsizeiptrARB>(array.size() * sizeof(array[0]));
    glBindBufferARB(target, name);
    glBufferDataARB(target, bytes, held >= bytes ? array.data() : nullptr, GL_STATIC_DRAW_ARB);
  };
  if (reset_vbo & kVboCoords) upload(GL_ARRAY_BUFFER_ARB, vbo_id[0], 12 * nv, vert_coords);
  if (reset_vbo & kVboTexCoords) {
    upload(GL_ARRAY_BUFFER_ARB, vbo_id[1], 8 * nv, vert_tex_coords0);
    upload(GL_ARRAY_BUFFER_ARB, vbo_id[2], 8 * nv, vert_tex_coords1);
  }
  if (reset_vbo & kVboNormals) upload(GL_ARRAY_BUFFER_ARB, vbo_id[3], 12 * nv, vert_norm);
  if (reset_vbo & kVboColors) upload(GL_ARRAY_BUFFER_ARB, vbo_id[4], 16 * nv, vert_col);
  if (reset_vbo & kVboTris)
    upload(GL_ELEMENT_ARRAY_BUFFER_ARB, vbo_id[5], 6 * static_cast<GLsizeiptrARB>(no_tris), tris);
  // Clearing the bits means the next call uploads only what mutators have marked since.
  reset_vbo = 0;
  return 0;
}

// Zeroing the names makes a second call do nothing and lets a later UpdateVBO generate new names.
int TSurface::FreeVBO() {
  if (vbo_id[0] != 0) {
    glDeleteBuffersARB(6, vbo_id);
    for (int i = 0; i < 6; ++i) vbo_id[i] = 0;
  }
  return 0;
}

// Corners are read in the caller's order and added back through AddTriangle, which reverses them
// again, so the stored order survives. A tri outside 0..no_tris-1 matches nothing, and every
// triangle is kept.
int RemoveTri(TSurface* surf, int tri) {
  std::vector<int> corners;
  corners.reserve(static_cast<size_t>(surf->no_tris) * 3);
  for (int t = 0; t < surf->no_tris; ++t)
    for (int c = 0; c < 3; ++c) corners.push_back(surf->TriangleVertex(t, c));
  const int count = surf->no_tris;
  surf->ClearSurface(0, 1);
  for (int t = 0; t < count; ++t)
    if (t != tri) surf->AddTriangle(corners[t * 3], corners[t * 3 + 1], corners[t * 3 + 2]);
  return 0;
}

// Corners are gathered before ClearSurface wipes the arrays. Example: four vertices with triangles
// using only 0, 2 and 3 map 0→0, 2→1 and 3→2, and vertex 1 is dropped.
int RemoveVerts(TSurface* surf) {
  struct Kept {
    float x, y, z, nx, ny, nz, r, g, b, u0, v0, u1, v1;
  };
  std::vector<char> used(static_cast<size_t>(surf->no_verts), 0);
  std::vector<int> corners;
  corners.reserve(static_cast<size_t>(surf->no_tris) * 3);
  for (int t = 0; t < surf->no_tris; ++t)
    for (int c = 0; c < 3; ++c) {
      const int v = surf->TriangleVertex(t, c);
      corners.push_back(v);
      assert(v < surf->no_verts && "RemoveVerts: triangle corner past the last vertex");
      used[v] = 1;
    }
  std::vector<Kept> kept;
  std::vector<int> old_to_new(used.size(), 0);
  for (int v = 0; v < surf->no_verts; ++v) {
    if (!used[v]) continue;
    old_to_new[v] = static_cast<int>(kept.size());
    kept.push_back({surf->VertexX(v), surf->VertexY(v), surf->VertexZ(v), surf->VertexNX(v),
                    surf->VertexNY(v), surf->VertexNZ(v), surf->VertexRed(v), surf->VertexGreen(v),
                    surf->VertexBlue(v), surf->VertexU(v, 0), surf->VertexV(v, 0),
                    surf->VertexU(v, 1), surf->VertexV(v, 1)});
  }
  surf->ClearSurface(1, 1);
  for (const Kept& k : kept) {
    const int v = surf->AddVertex(k.x, k.y, k.z);
    surf->VertexNormal(v, k.nx, k.ny, k.nz);
    // Colour comes back from VertexRed and friends in 0..255, which is the scale VertexColor
    // expects.
    surf->VertexColor(v, k.r, k.g, k.b, 1.0f);
    surf->VertexTexCoords(v, k.u0, k.v0, 0.0f, 0);
    surf->VertexTexCoords(v, k.u1, k.v1, 0.0f, 1);
  }
  // corners holds three entries per triangle, so this loop visits every triangle exactly once.
  for (size_t i = 0; i + 2 < corners.size(); i += 3)
    surf->AddTriangle(old_to_new[corners[i]], old_to_new[corners[i + 1]],
                      old_to_new[corners[i + 2]]);
  return 0;
}

}  // namespace corvane
