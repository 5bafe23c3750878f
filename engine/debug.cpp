// TDebug's counts, keypad handling and markers. The information pages are in
// debug_info.cpp.
#include "engine/debug.h"

#include <algorithm>
#include <string>

#include "engine/bone.h"
#include "engine/camera.h"
#include "engine/geometry/mesh.h"
#include "engine/light.h"
#include "engine/overlay2d.h"
#include "engine/pivot.h"
#include "engine/sprite.h"
#include "platform/input.h"
#include "platform/text.h"

namespace corvane {

// Implements a keypad-driven entity inspector. DebugEntity, called with a root entity and a
// camera, uses plus and minus to pick the root or one of its descendants and divide and multiply
// to pick a surface of a selected mesh, then updates the markers and prints one information page.
// The selection, page and marker switch live in static fields, so they persist between calls. The
// marker meshes are created lazily on first use and forgotten through a free hook when the engine
// frees them. DebugWorld separately counts entities by class and prints the totals.
int TDebug::debug_ent_no = 0;
int TDebug::debug_surf_no = 0;
int TDebug::info_page = 1;
int TDebug::show_markers = 1;
TMesh* TDebug::sphere_marker = nullptr;
TMesh* TDebug::surface_marker = nullptr;
TSurface* TDebug::surface_marker_surf = nullptr;

namespace {

// Keypad codes of the platform's keyboard (classic virtual-key numbers).
constexpr int kKeyPad0 = platform::KEY_NUM0;  // keypad 1..5 follow it
constexpr int kKeyPadMultiply = platform::KEY_NUMMULTIPLY;
constexpr int kKeyPadPlus = platform::KEY_NUMADD;
constexpr int kKeyPadMinus = platform::KEY_NUMSUBTRACT;
constexpr int kKeyPadDivide = platform::KEY_NUMDIVIDE;

// The marker meshes are ordinary entities, so FreeEntity and ClearWorld can
// free them; the inspector then forgets them and makes new ones when needed.
void ForgetFreedMarker(TEntity* ent) {
  if (ent == TDebug::sphere_marker) TDebug::sphere_marker = nullptr;
  // The surface belongs to the freed marker mesh, so it is forgotten along with it.
  if (ent == TDebug::surface_marker) {
    TDebug::surface_marker = nullptr;
    TDebug::surface_marker_surf = nullptr;
  }
}

void WatchMarkers() {
  TEntity::AddFreeHook(ForgetFreedMarker);  // adding twice is a no-op
}

}  // namespace

// Each counter rises for every class the entity casts to, independently of the others. The rows
// start at y = 120 and are 20 pixels apart, so Bones lands at y = 240.
int TDebug::DebugWorld() {
  int entities = 0, cameras = 0, lights = 0, pivots = 0, meshes = 0, sprites = 0, bones = 0;
  for (TEntity* ent : TEntity::entity_list) {
    ++entities;
    if (dynamic_cast<TCamera*>(ent)) ++cameras;
    if (dynamic_cast<TLight*>(ent)) ++lights;
    if (dynamic_cast<TPivot*>(ent)) ++pivots;
    if (dynamic_cast<TMesh*>(ent)) ++meshes;
    if (dynamic_cast<TSprite*>(ent)) ++sprites;
    if (dynamic_cast<TBone*>(ent)) ++bones;
  }
  const std::pair<const char*, int> lines[] = {
      {"Entities: ", entities}, {"Cameras: ", cameras}, {"Lights: ", lights}, {"Pivots: ", pivots},
      {"Meshes: ", meshes},     {"Sprites: ", sprites}, {"Bones: ", bones}};
  int y = 120;
  for (const auto& [label, count] : lines) {
    TOverlay2D::Text(0, y, label + platform::FormatInt(count));
    y += 20;
  }
  return 0;
}

TEntity* TDebug::DebugEntity(TEntity* entity, TCamera* camera) {
  if (!entity) return nullptr;

  // 1. The descendant selected last time gets a white entity colour.
  int counter = 0;
  // The descendant at the old index is reset to white before the keys move the index.
  if (TEntity* previous = entity->GetChildFromAll(debug_ent_no, counter, nullptr)) {
    previous->EntityColor(255, 255, 255);
  }

  // 2. Walk the descendants.
  debug_ent_no += platform::KeyHit(kKeyPadPlus);
  debug_ent_no -= platform::KeyHit(kKeyPadMinus);
  const int descendants = TEntity::CountAllChildren(entity, 0);
  // Index 0 means the root itself and 1..descendants the descendants. For example, with 3
  // descendants, plus at 3 stays at 3 and minus at 0 stays at 0.
  debug_ent_no = std::clamp(debug_ent_no, 0, descendants);
  TEntity* selected = entity;
  if (debug_ent_no > 0) {
    // counter is reset so this lookup starts from zero like the first one.
    counter = 0;
    if (TEntity* child = entity->GetChildFromAll(debug_ent_no, counter, nullptr)) selected = child;
  }

  // 3. Walk the selected mesh's surfaces.
  TSurface* surface = nullptr;
  if (auto* mesh = dynamic_cast<TMesh*>(selected)) {
    // Surface numbers are 1-based. For example, index 5 on a mesh with 3 surfaces becomes 3, and
    // index 0 becomes 1.
    debug_surf_no -= platform::KeyHit(kKeyPadDivide);
    debug_surf_no += platform::KeyHit(kKeyPadMultiply);
    // A mesh without surfaces leaves 0 (max before min), so no surface.
    debug_surf_no = std::min(std::max(debug_surf_no, 1), mesh->CountSurfaces());
    surface = mesh->GetSurface(debug_surf_no);
  } else {
    // A later mesh therefore starts again at surface 1, because the max raises 0 to 1.
    debug_surf_no = 0;
  }

  // 4. Markers.
  if (platform::KeyHit(kKeyPad0) % 2 == 1) show_markers = show_markers ? 0 : 1;
  // These run after the surface is chosen because UpdateSurface copies that surface's triangles.
  UpdateBoundingSphere(selected);
  UpdateSurface(selected, surface);
  UpdateMarker(selected, camera);

  // 5. Page keys; the last one hit wins.
  for (int page = 1; page <= 5; ++page) {
    // Keys kKeyPad0+1 through kKeyPad0+5 select pages 1 to 5.
    if (platform::KeyHit(kKeyPad0 + page) > 0) info_page = page;
  }

  // 6. Header line.
  TOverlay2D::Text(0, 0,
                   "Entity: " + platform::FormatInt(debug_ent_no) + "/" +
                       platform::FormatInt(descendants) + ". Name: " + selected->EntityName() +
                       ". Class: " + selected->EntityClass());

  // 7. The page.
  switch (info_page) {
    case 1:
      EntityInfo1(selected);
      break;
    case 2:
      EntityInfo2(selected, surface);
      break;
    case 3:
      EntityInfo3(selected, surface);
      break;
    // Page 4 and page 5 both end up here and show EntityInfo4.
    default:
      EntityInfo4(selected, camera);
      break;
  }
  return selected;
}

int TDebug::UpdateBoundingSphere(TEntity* entity) {
  if (!sphere_marker) {
    WatchMarkers();
    // Built once; every frame it is only moved to the sphere's centre and scaled by its radius.
    sphere_marker = TMesh::CreateSphere(16, nullptr);
    sphere_marker->NameEntity("TDebug bounding sphere");
    sphere_marker->EntityAlpha(0.25f);
    sphere_marker->EntityColor(255, 0, 0);
  }
  auto* mesh = dynamic_cast<TMesh*>(entity);
  if (!show_markers || !mesh) {
    sphere_marker->HideEntity();
    return 0;
  }
  sphere_marker->ShowEntity();
  mesh->GetBounds();  // the sphere comes from the cached box
  float x = 0, y = 0, z = 0, radius = 0;
  mesh->BoundingSphereNew(x, y, z, radius);
  // The trailing 1 passes global coordinates, the same convention as EntityX(1) in UpdateMarker.
  sphere_marker->PositionEntity(x, y, z, 1);
  sphere_marker->ScaleEntity(radius, radius, radius, 1);
  return 0;
}

int TDebug::UpdateSurface(TEntity* entity, TSurface* surface) {
  if (!surface_marker) {
    WatchMarkers();
    surface_marker = TMesh::CreateMesh(nullptr);
    surface_marker->NameEntity("TDebug surface");
    surface_marker_surf = surface_marker->CreateSurface(nullptr);
    surface_marker->EntityColor(255, 0, 0);
    surface_marker->EntityAlpha(0.5f);
    surface_marker->EntityOrder(-99);
  } else {
    // The marker is cleared before the show check, so a hidden marker keeps no triangles from an
    // earlier frame.
    surface_marker_surf->ClearSurface(1, 1);
  }
  if (!show_markers || !surface || !entity) {
    surface_marker->HideEntity();
    return 0;
  }
  surface_marker->ShowEntity();
  TSurface* out = surface_marker_surf;
  // Each triangle gets three new vertices, with none shared. Each corner is transformed out of the
  // entity's space using nullptr as the destination, so the copy sits over the selected mesh.
  for (int t = 0; t < surface->CountTriangles(); ++t) {
    int corners[3];
    for (int c = 0; c < 3; ++c) {
      const int v = surface->TriangleVertex(t, c);
      TEntity::TFormPoint(surface->VertexX(v), surface->VertexY(v), surface->VertexZ(v), entity,
                          nullptr);
      corners[c] = out->AddVertex(TEntity::TFormedX(), TEntity::TFormedY(), TEntity::TFormedZ());
    }
    out->AddTriangle(corners[0], corners[1], corners[2]);
  }
  // The marker's cached box is stale: it is culled with its new shape.
  surface_marker->MarkGeometryChanged();
  return 0;
}

// Draws "X" at the projected centre of a mesh's bounding box and "O" at the entity's global
// origin. For a non-mesh, both use the entity origin, because the centre stays at (0, 0, 0) in
// local space.
int TDebug::UpdateMarker(TEntity* entity, TCamera* camera) {
  if (!camera || !entity) return 0;
  float cx = 0, cy = 0, cz = 0;
  if (auto* mesh = dynamic_cast<TMesh*>(entity)) {
    // This call refreshes min_x..max_z before they are read.
    mesh->GetBounds();
    cx = (mesh->min_x + mesh->max_x) / 2.0f;
    cy = (mesh->min_y + mesh->max_y) / 2.0f;
    cz = (mesh->min_z + mesh->max_z) / 2.0f;
  }
  TEntity::TFormPoint(cx, cy, cz, entity, nullptr);
  camera->CameraProject(TEntity::TFormedX(), TEntity::TFormedY(), TEntity::TFormedZ());
  TOverlay2D::Text(static_cast<int>(TCamera::ProjectedX()), static_cast<int>(TCamera::ProjectedY()),
                   "X");
  camera->CameraProject(entity->EntityX(1), entity->EntityY(1), entity->EntityZ(1));
  TOverlay2D::Text(static_cast<int>(TCamera::ProjectedX()), static_cast<int>(TCamera::ProjectedY()),
                   "O");
  return 0;
}

}  // namespace corvane
