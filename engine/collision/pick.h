// TPick: which pickable entity a line (or a sphere of some radius moving
// along it) meets first, and where. Picks through a screen pixel, along an
// entity's forward axis, along any line, and line of sight between two
// entities; all of them run the collision core's swept tests (one triangle
// tree per mesh, shared with the collision update) against every shown entity
// of `pick_list` and keep the earliest contact.
//
// Pick modes (TEntity::pick_mode): 0 not pickable, 1 sphere of radius_x,
// 2 the mesh's triangles (front faces only; other entities have none),
// 3 the collision box. Coordinates are the application's (left-handed);
// picked_time is the line parameter, 0 at the start and 1 at the end.
//
// Choices where the engine's design leaves one:
//  - After a sphere or box contact PickedSurface() is null and
//    PickedTriangle() 0, also for meshes.
//  - A camera that has not been rendered yet has no view to pick through:
//    CameraPick returns null, says so once on the error channel, and leaves
//    the picked values as they were.
//  - Freeing an entity takes it out of pick_list; when it is the picked entity
//    (or owns the picked surface) PickedEntity() / PickedSurface() become null.
#pragma once

#include "engine/entity.h"
#include "engine/ref.h"

namespace corvane {

class TCamera;
class TSurface;

class TPick {
 public:
  static constexpr int EPSILON = 0;  // read by nothing; kept with the type's constants

  // Pickable entities, in the order they became pickable. Lives for the
  // whole process.
  static EntityList& pick_list;

  // The last successful pick; a pick that finds nothing resets only
  // picked_ent (null) and picked_time (1).
  static float picked_x, picked_y, picked_z;
  static float picked_nx, picked_ny, picked_nz;
  static float picked_time;
  static TEntity* picked_ent;
  static TSurface* picked_surf;
  static int picked_tri;

  // The core of every pick: the segment (x0, y0, z0) -> (x1, y1, z1), swept
  // by a sphere of `radius` (0: a ray).
  static TEntity* Pick(float x0, float y0, float z0, float x1, float y1, float z1, float radius);
  // From (x, y, z) along (dx, dy, dz).
  static TEntity* LinePick(float x, float y, float z, float dx, float dy, float dz, float radius);
  // From the entity's global position, `range` units along its local z axis.
  static TEntity* EntityPick(TEntity* ent, float range);
  // Through window pixel (x, y), y downward, from the camera's near plane to
  // its far plane, with the view of the camera's last render.
  static TEntity* CameraPick(TCamera* cam, float x, float y);
  // 1 when nothing pickable and shown lies between the two entities' global
  // positions (or dest itself is met first); the picked values are left as
  // they were.
  static int EntityVisible(TEntity* src, TEntity* dest);

  static float PickedX() { return picked_x; }
  static float PickedY() { return picked_y; }
  static float PickedZ() { return picked_z; }
  static float PickedNX() { return picked_nx; }
  static float PickedNY() { return picked_ny; }
  static float PickedNZ() { return picked_nz; }
  static float PickedTime() { return picked_time; }
  static TEntity* PickedEntity() { return picked_ent; }
  static TSurface* PickedSurface() { return picked_surf; }
  static int PickedTriangle() { return picked_tri; }

  // Entity bookkeeping (EntityPickMode, FreeEntity, CopyEntity).
  static void AddPickable(TEntity* ent);
  static void RemovePickable(TEntity* ent);
};

}  // namespace corvane
