// Flat function layer: picking and the debug overlay.
#include "engine/collision/pick.h"
#include "engine/corvane.h"
#include "engine/flat_check.h"
#include "platform/log.h"
#include "engine/debug.h"

namespace corvane {

// A mode below kPickNone or above kPickBox is refused with a message and returns 0 before the
// entity sees it; obscurer is passed on without a check.
int EntityPickMode(TEntity* entity, int mode, int obscurer) {
  if (!Given(entity, "EntityPickMode")) return 0;
  if (mode < kPickNone || mode > kPickBox) {
    platform::ErrorMessage("EntityPickMode: mode " + std::to_string(mode) +
                           " is not 0..3 (none, sphere, polygon, box); ignored");
    return 0;
  }
  return entity->EntityPickMode(mode, obscurer);
}
TEntity* CameraPick(TCamera* cam, float x, float y) {
  if (!Given(cam, "CameraPick", "camera")) return nullptr;
  return TPick::CameraPick(cam, x, y);
}
TEntity* EntityPick(TEntity* entity, float range) {
  if (!Given(entity, "EntityPick")) return nullptr;
  return entity->EntityPick(range);
}
// No argument checks: the ray's start, direction and radius reach TPick as given.
TEntity* LinePick(float x, float y, float z, float dx, float dy, float dz, float radius) {
  return TPick::LinePick(x, y, z, dx, dy, dz, radius);
}
int EntityVisible(TEntity* src, TEntity* dest) {
  if (!Given(src, "EntityVisible", "source entity") ||
      !Given(dest, "EntityVisible", "destination entity"))
    return 0;
  return TPick::EntityVisible(src, dest);
}
// Takes no arguments, so it reads what TPick holds between calls; the other Picked functions below
// work the same way.
float PickedX() {
  return TPick::PickedX();
}
float PickedY() {
  return TPick::PickedY();
}
float PickedZ() {
  return TPick::PickedZ();
}
float PickedNX() {
  return TPick::PickedNX();
}
float PickedNY() {
  return TPick::PickedNY();
}
float PickedNZ() {
  return TPick::PickedNZ();
}
float PickedTime() {
  return TPick::PickedTime();
}
TEntity* PickedEntity() {
  return TPick::PickedEntity();
}
TSurface* PickedSurface() {
  return TPick::PickedSurface();
}
int PickedTriangle() {
  return TPick::PickedTriangle();
}

int DebugWorld() {
  return TDebug::DebugWorld();
}
TEntity* DebugEntity(TEntity* entity, TCamera* camera) {
  // entity is required and camera may be absent; when entity is rejected the camera check is
  // skipped.
  if (!Given(entity, "DebugEntity") || !Optional(camera, "DebugEntity", "camera")) return nullptr;
  return TDebug::DebugEntity(entity, camera);
}

}  // namespace corvane
