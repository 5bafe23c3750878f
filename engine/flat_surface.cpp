// Flat function layer: surfaces.
#include <string>

#include "engine/corvane.h"
#include "engine/flat_check.h"
#include "engine/geometry/surface.h"
#include "platform/log.h"

namespace corvane {

namespace {

// Whether `number` names one of `count` vertices (or triangles); otherwise one
// message naming the function, the number and how many there are.
bool InRange(int number, int count, const char* function, const char* what) {
  // Accepts 0..count-1 only; with count 0 every number is refused, so an empty surface rejects all
  // vertex numbers, and number 3 with count 3 also fails.
  if (number >= 0 && number < count) return true;
  // The message is built only on failure, for example "AddTriangle: vertex 5 does not exist (there
  // are 3); ignored".
  platform::ErrorMessage(std::string(function) + ": " + what + " " + std::to_string(number) +
                         " does not exist (there are " + std::to_string(count) + "); ignored");
  return false;
}

}  // namespace

// clear_verts and clear_tris pass through unchecked.
int ClearSurface(TSurface* surf, int clear_verts, int clear_tris) {
  if (!Given(surf, "ClearSurface")) return 0;
  return surf->ClearSurface(clear_verts, clear_tris);
}
// AddVertex has no vertex number to validate, so only the surface is checked and the coordinates
// go through as given.
int AddVertex(TSurface* surf, float x, float y, float z, float u, float v, float w) {
  if (!Given(surf, "AddVertex")) return 0;
  return surf->AddVertex(x, y, z, u, v, w);
}
int AddTriangle(TSurface* surf, int v0, int v1, int v2) {
  if (!Given(surf, "AddTriangle")) return 0;
  // The count is read once before the three checks; with 4 vertices, indices 0..3 pass, and
  // AddTriangle(s, 0, 1, 4) is refused with a single message about 4 because || stops at the first
  // failure.
  const int verts = surf->CountVertices();
  if (!InRange(v0, verts, "AddTriangle", "vertex") ||
      !InRange(v1, verts, "AddTriangle", "vertex") ||
      !InRange(v2, verts, "AddTriangle", "vertex")) {
    return 0;
  }
  return surf->AddTriangle(v0, v1, v2);
}
int CountVertices(TSurface* surf) {
  if (!Given(surf, "CountVertices")) return 0;
  return surf->CountVertices();
}
int CountTriangles(TSurface* surf) {
  if (!Given(surf, "CountTriangles")) return 0;
  return surf->CountTriangles();
}
// brush is checked before being dereferenced for the reference PaintSurface takes.
int PaintSurface(TSurface* surf, TBrush* brush) {
  if (!Given(surf, "PaintSurface")) return 0;
  if (!Given(brush, "PaintSurface", "brush")) return 0;
  return surf->PaintSurface(*brush);
}
int TriangleVertex(TSurface* surf, int tri, int corner) {
  if (!Given(surf, "TriangleVertex")) return 0;
  // tri is checked against the current triangle count and corner against 3, so corners 0, 1 and 2
  // are the only ones accepted.
  if (!InRange(tri, surf->CountTriangles(), "TriangleVertex", "triangle") ||
      !InRange(corner, 3, "TriangleVertex", "corner")) {
    return 0;
  }
  return surf->TriangleVertex(tri, corner);
}
// The setters share one pattern: the vertex number must lie in 0..CountVertices()-1, otherwise 0
// comes back and the surface is left alone; the values themselves are not checked.
int VertexCoords(TSurface* surf, int vid, float x, float y, float z) {
  if (!Given(surf, "VertexCoords")) return 0;
  if (!InRange(vid, surf->CountVertices(), "VertexCoords", "vertex")) return 0;
  return surf->VertexCoords(vid, x, y, z);
}
int VertexNormal(TSurface* surf, int vid, float nx, float ny, float nz) {
  if (!Given(surf, "VertexNormal")) return 0;
  if (!InRange(vid, surf->CountVertices(), "VertexNormal", "vertex")) return 0;
  return surf->VertexNormal(vid, nx, ny, nz);
}
int VertexColor(TSurface* surf, int vid, float r, float g, float b, float a) {
  if (!Given(surf, "VertexColor")) return 0;
  if (!InRange(vid, surf->CountVertices(), "VertexColor", "vertex")) return 0;
  return surf->VertexColor(vid, r, g, b, a);
}
int VertexTexCoords(TSurface* surf, int vid, float u, float v, float w, int coord_set) {
  if (!Given(surf, "VertexTexCoords")) return 0;
  if (!InRange(vid, surf->CountVertices(), "VertexTexCoords", "vertex")) return 0;
  return surf->VertexTexCoords(vid, u, v, w, coord_set);
}
// The getters return 0.0f for a refused surface or vertex number, which cannot be told apart from
// a stored value of zero.
float VertexX(TSurface* surf, int vid) {
  if (!Given(surf, "VertexX")) return 0.0f;
  if (!InRange(vid, surf->CountVertices(), "VertexX", "vertex")) return 0.0f;
  return surf->VertexX(vid);
}
float VertexY(TSurface* surf, int vid) {
  if (!Given(surf, "VertexY")) return 0.0f;
  if (!InRange(vid, surf->CountVertices(), "VertexY", "vertex")) return 0.0f;
  return surf->VertexY(vid);
}
float VertexZ(TSurface* surf, int vid) {
  if (!Given(surf, "VertexZ")) return 0.0f;
  if (!InRange(vid, surf->CountVertices(), "VertexZ", "vertex")) return 0.0f;
  return surf->VertexZ(vid);
}
float VertexNX(TSurface* surf, int vid) {
  if (!Given(surf, "VertexNX")) return 0.0f;
  if (!InRange(vid, surf->CountVertices(), "VertexNX", "vertex")) return 0.0f;
  return surf->VertexNX(vid);
}
float VertexNY(TSurface* surf, int vid) {
  if (!Given(surf, "VertexNY")) return 0.0f;
  if (!InRange(vid, surf->CountVertices(), "VertexNY", "vertex")) return 0.0f;
  return surf->VertexNY(vid);
}
float VertexNZ(TSurface* surf, int vid) {
  if (!Given(surf, "VertexNZ")) return 0.0f;
  if (!InRange(vid, surf->CountVertices(), "VertexNZ", "vertex")) return 0.0f;
  return surf->VertexNZ(vid);
}
float VertexRed(TSurface* surf, int vid) {
  if (!Given(surf, "VertexRed")) return 0.0f;
  if (!InRange(vid, surf->CountVertices(), "VertexRed", "vertex")) return 0.0f;
  return surf->VertexRed(vid);
}
float VertexGreen(TSurface* surf, int vid) {
  if (!Given(surf, "VertexGreen")) return 0.0f;
  if (!InRange(vid, surf->CountVertices(), "VertexGreen", "vertex")) return 0.0f;
  return surf->VertexGreen(vid);
}
float VertexBlue(TSurface* surf, int vid) {
  if (!Given(surf, "VertexBlue")) return 0.0f;
  if (!InRange(vid, surf->CountVertices(), "VertexBlue", "vertex")) return 0.0f;
  return surf->VertexBlue(vid);
}
float VertexAlpha(TSurface* surf, int vid) {
  if (!Given(surf, "VertexAlpha")) return 0.0f;
  if (!InRange(vid, surf->CountVertices(), "VertexAlpha", "vertex")) return 0.0f;
  return surf->VertexAlpha(vid);
}
// coord_set goes through unchecked; only vid is validated, as in VertexTexCoords.
float VertexU(TSurface* surf, int vid, int coord_set) {
  if (!Given(surf, "VertexU")) return 0.0f;
  if (!InRange(vid, surf->CountVertices(), "VertexU", "vertex")) return 0.0f;
  return surf->VertexU(vid, coord_set);
}
float VertexV(TSurface* surf, int vid, int coord_set) {
  if (!Given(surf, "VertexV")) return 0.0f;
  if (!InRange(vid, surf->CountVertices(), "VertexV", "vertex")) return 0.0f;
  return surf->VertexV(vid, coord_set);
}
float VertexW(TSurface* surf, int vid, int coord_set) {
  if (!Given(surf, "VertexW")) return 0.0f;
  if (!InRange(vid, surf->CountVertices(), "VertexW", "vertex")) return 0.0f;
  return surf->VertexW(vid, coord_set);
}

}  // namespace corvane
