// TDebug: the on-screen scene-graph inspector. Drawn with TOverlay2D::Text
// between BeginOverlay2D and EndOverlay2D, driven by numeric-keypad hits:
//   plus / minus      walk the descendants of the inspected entity (depth-first
//                     pre-order, 1 = first descendant, 0 = the entity itself)
//   multiply / divide next / previous surface of a selected mesh
//   0                 markers on / off
//   1 .. 5            information page (1 position, 2 surface, 3 brush,
//                     4 and 5 camera)
// The markers are engine meshes in the world (a red translucent sphere around
// the selected mesh's bounding sphere and a red copy of the selected surface),
// so they show in the next RenderWorld; the "X" (bounding-box centre) and "O"
// (position) markers are texts at the projected points.
//
// Texts are at window pixels from the top-left; page lines are 20 pixels apart.
// Floats are shown with nine significant digits, values within 0.0001 of 0 as 0.
#pragma once

namespace corvane {

class TCamera;
class TEntity;
class TMesh;
class TSurface;

class TDebug {
 public:
  static int debug_ent_no;   // selected descendant, 0 = the inspected entity
  static int debug_surf_no;  // selected surface, 1-based; 0 = none
  static int info_page;      // 1..5
  static int show_markers;   // 1 on, 0 off
  // Marker meshes, made on first use. Freeing them (FreeEntity, ClearWorld)
  // only drops these references; they are made again when next needed.
  static TMesh* sphere_marker;
  static TMesh* surface_marker;
  static TSurface* surface_marker_surf;

  // Entity counts by kind (a sprite counts as a mesh and as a sprite).
  static int DebugWorld();
  // Handles the keypad, updates the markers and draws the header line and the
  // current page. Returns the selected entity; null (drawing nothing) for a
  // null entity. `camera` may be null: no "X"/"O" markers, and pages 4 and 5
  // say so.
  static TEntity* DebugEntity(TEntity* entity, TCamera* camera);

  static int UpdateBoundingSphere(TEntity* entity);
  static int UpdateSurface(TEntity* entity, TSurface* surface);
  static int UpdateMarker(TEntity* entity, TCamera* camera);
  static int EntityInfo1(TEntity* entity);
  static int EntityInfo2(TEntity* entity, TSurface* surface);
  static int EntityInfo3(TEntity* entity, TSurface* surface);
  static int EntityInfo4(TEntity* entity, TCamera* camera);
};

}  // namespace corvane
