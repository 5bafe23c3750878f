// Flat function layer: picking and the debug overlay.
#include "engine/collision/pick.h"
#include "engine/corvane.h"
#include "engine/debug.h"

namespace corvane {

int EntityPickMode(TEntity* entity, int mode, int obscurer) {
  return entity->EntityPickMode(mode, obscurer);
}
TEntity* CameraPick(TCamera* cam, float x, float y) {
  return TPick::CameraPick(cam, x, y);
}
TEntity* EntityPick(TEntity* entity, float range) {
  return entity->EntityPick(range);
}
TEntity* LinePick(float x, float y, float z, float dx, float dy, float dz, float radius) {
  return TPick::LinePick(x, y, z, dx, dy, dz, radius);
}
int EntityVisible(TEntity* src, TEntity* dest) {
  return TPick::EntityVisible(src, dest);
}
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
  return TDebug::DebugEntity(entity, camera);
}

}  // namespace corvane
