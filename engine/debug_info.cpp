// TDebug's information pages: position (1), surface (2), brushes (3) and
// camera (4, also shown for 5). Each line is one Text call at x = 0 unless
// stated, y from the top of the window.
#include <string>

#include "engine/camera.h"
#include "engine/debug.h"
#include "engine/geometry/mesh.h"
#include "engine/overlay2d.h"
#include "platform/text.h"

namespace corvane {

namespace {

// Nine significant digits; values within 0.0001 of zero read as 0.
std::string Num(float v) {
  if (v > -0.0001f && v < 0.0001f) v = 0.0f;
  return platform::FormatFloat(v);
}

std::string Int(int v) {
  return platform::FormatInt(v);
}

void Line(int x, int y, const std::string& text) {
  TOverlay2D::Text(x, y, text);
}

// One brush column of page 3: name, colour, alpha, blend and fx at y = 100 ..
// 220, then three lines for each of texture slots 0..3 that holds a texture,
// slot k at y = 240 + 60k.
void BrushLines(int x, const TBrush& brush) {
  Line(x, 100, "Name: " + brush.name);
  Line(x, 120, "Red: " + Num(brush.red));
  Line(x, 140, "Green: " + Num(brush.green));
  Line(x, 160, "Blue: " + Num(brush.blue));
  Line(x, 180, "Alpha: " + Num(brush.alpha));
  Line(x, 200, "Blend: " + Int(brush.blend));
  Line(x, 220, "FX: " + Int(brush.fx));
  for (int slot = 0; slot < 4; ++slot) {
    const TTexture* tex = brush.tex[static_cast<size_t>(slot)].get();
    if (!tex) continue;
    const std::string tag = "Tex" + Int(slot);
    const int y = 240 + 60 * slot;
    Line(x, y, tag + " Name: " + tex->file);
    Line(x, y + 20, tag + " Flags: " + Int(tex->flags));
    Line(x, y + 40, tag + " Blend: " + Int(tex->blend));
  }
}

// The surface's 1-based number in its mesh, 0 when it is not one of them.
int SurfaceNumber(const TMesh* mesh, const TSurface* surface) {
  for (int s = 1; s <= mesh->CountSurfaces(); ++s) {
    if (mesh->GetSurface(s) == surface) return s;
  }
  return 0;
}

}  // namespace

int TDebug::EntityInfo1(TEntity* entity) {
  Line(0, 40, "1. Entity Position Info");
  const char* labels[6] = {"X: ", "Y: ", "Z: ", "Pitch: ", "Yaw: ", "Roll: "};
  for (int glob = 1; glob >= 0; --glob) {
    const float values[6] = {entity->EntityX(glob),   entity->EntityY(glob),
                             entity->EntityZ(glob),   entity->EntityPitch(glob),
                             entity->EntityYaw(glob), entity->EntityRoll(glob)};
    const int top = glob ? 80 : 240;
    Line(0, top, glob ? "Global:" : "Local:");
    for (int i = 0; i < 6; ++i) Line(0, top + 20 * (i + 1), labels[i] + Num(values[i]));
  }
  for (int row = 0; row < 4; ++row) {
    for (int col = 0; col < 4; ++col)
      Line(100 * col, 400 + 20 * row, Num(entity->mat.grid[col][row]));
  }
  return 0;
}

int TDebug::EntityInfo2(TEntity* entity, TSurface* surface) {
  auto* mesh = dynamic_cast<TMesh*>(entity);
  if (!mesh) {
    Line(0, 80, "Entity is not a mesh!");
    return 0;
  }
  Line(0, 40, "2. Surface Info");
  if (!surface) {
    Line(0, 80, "No surface");
    return 0;
  }
  Line(0, 80, "Surface " + Int(SurfaceNumber(mesh, surface)) + "/" + Int(mesh->CountSurfaces()));
  Line(0, 100, "Vertices: " + Int(surface->CountVertices()) + "/" + Int(mesh->CountVertices()));
  Line(0, 120, "Triangles: " + Int(surface->CountTriangles()) + "/" + Int(mesh->CountTriangles()));
  Line(0, 160, "Alpha Enabled: " + Int(surface->alpha_enable));
  Line(0, 200, "Surf Vmin: " + Int(surface->vmin));
  Line(0, 220, "Surf Vmax: " + Int(surface->vmax));
  return 0;
}

int TDebug::EntityInfo3(TEntity* entity, TSurface* surface) {
  Line(0, 40, "3. Brush Info");
  auto* mesh = dynamic_cast<TMesh*>(entity);
  if (!surface || !mesh) {
    Line(0, 100, "No surface");
  } else {
    // Every surface carries a brush of its own, so "No brush" never shows here.
    Line(0, 80,
         "Surface " + Int(SurfaceNumber(mesh, surface)) + "/" + Int(mesh->CountSurfaces()) +
             " Brush:");
    BrushLines(0, surface->brush);
  }
  Line(200, 80, "Entity Brush:");
  BrushLines(200, entity->brush);
  return 0;
}

int TDebug::EntityInfo4(TEntity* entity, TCamera* camera) {
  Line(0, 40, "3. Camera Info");
  if (!camera) {
    Line(0, 80, "Camera entity not specified!");
  } else {
    Line(0, 80, "EntityInView: " + Num(camera->EntityInView(entity)));
  }
  return 0;
}

}  // namespace corvane
