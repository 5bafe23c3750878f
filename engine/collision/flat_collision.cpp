// The flat functions of the collision rules, entity collision settings and
// contact read-outs (corvane.h, "Collision").
#include <string>

#include "corvane.h"
#include "engine/flat_check.h"
#include "engine/global.h"
#include "platform/log.h"

namespace corvane {

// Removes every rule, so no pair of types collides until Collisions adds rules again.
int ClearCollisions() {
  return TGlobal::ClearCollisions();
}
// Checks method and response here and leaves the type checks (0..99) to TGlobal::Collisions, which
// updates an existing rule for the same source and destination types in place and otherwise adds
// one at the end.
int Collisions(int src_type, int des_type, int method, int response) {
  const bool method_ok = method >= kCollideSphere && method <= kCollideBox;
  const bool response_ok = response >= kResponseStop && response <= kResponseSlideXZ;
  // Both faults go into one message: with method 0 and response 5, the two parts are joined by ",
  // ".
  if (!method_ok || !response_ok) {
    // A rule nothing in the collision update can carry out: refused, not kept.
    platform::ErrorMessage(
        "Collisions(" + std::to_string(src_type) + ", " + std::to_string(des_type) + ", " +
        std::to_string(method) + ", " + std::to_string(response) +
        "): " + (method_ok ? "" : "method must be 1..3 (sphere, polygon, box)") +
        (method_ok || response_ok ? "" : ", ") +
        (response_ok ? "" : "response must be 1..3 (stop, slide, slide xz)") + "; ignored");
    // A refused rule returns 0, as an accepted one does, so only the error channel tells them
    // apart.
    return 0;
  }
  return TGlobal::Collisions(src_type, des_type, method, response);
}
int ResetEntity(TEntity* entity) {
  // Each wrapper checks the entity with Given first; when that fails, the method is not called and
  // the wrapper returns zero or null.
  if (!Given(entity, "ResetEntity")) return 0;
  return entity->ResetEntity();
}
// An ry of 0 takes rx, so (2, 0) gives radii 2 and 2.
int EntityRadius(TEntity* entity, float rx, float ry) {
  if (!Given(entity, "EntityRadius")) return 0;
  return entity->EntityRadius(rx, ry);
}
int EntityBox(TEntity* entity, float x, float y, float z, float w, float h, float d) {
  if (!Given(entity, "EntityBox")) return 0;
  return entity->EntityBox(x, y, z, w, h, d);
}
// A recursive value of exactly 1 also sets every descendant's type.
int EntityType(TEntity* entity, int type, int recursive) {
  if (!Given(entity, "EntityType")) return 0;
  return entity->EntityType(type, recursive);
}
int GetEntityType(TEntity* entity) {
  if (!Given(entity, "GetEntityType")) return 0;
  return entity->GetEntityType();
}
// Looks first at this entity's own contacts, then at the contacts recorded on entities of that
// type that name this one.
TEntity* EntityCollided(TEntity* entity, int type) {
  if (!Given(entity, "EntityCollided")) return nullptr;
  return entity->EntityCollided(type);
}
int CountCollisions(TEntity* entity) {
  if (!Given(entity, "CountCollisions")) return 0;
  return entity->CountCollisions();
}
// Indices run from 1 to CountCollisions; index 0 or one past the count gives 0.
float CollisionX(TEntity* entity, int index) {
  if (!Given(entity, "CollisionX")) return 0.0f;
  return entity->CollisionX(index);
}
float CollisionY(TEntity* entity, int index) {
  if (!Given(entity, "CollisionY")) return 0.0f;
  return entity->CollisionY(index);
}
float CollisionZ(TEntity* entity, int index) {
  if (!Given(entity, "CollisionZ")) return 0.0f;
  return entity->CollisionZ(index);
}
float CollisionNX(TEntity* entity, int index) {
  if (!Given(entity, "CollisionNX")) return 0.0f;
  return entity->CollisionNX(index);
}
float CollisionNY(TEntity* entity, int index) {
  if (!Given(entity, "CollisionNY")) return 0.0f;
  return entity->CollisionNY(index);
}
float CollisionNZ(TEntity* entity, int index) {
  if (!Given(entity, "CollisionNZ")) return 0.0f;
  return entity->CollisionNZ(index);
}
float CollisionTime(TEntity* entity, int index) {
  if (!Given(entity, "CollisionTime")) return 0.0f;
  return entity->CollisionTime(index);
}
TEntity* CollisionEntity(TEntity* entity, int index) {
  if (!Given(entity, "CollisionEntity")) return nullptr;
  return entity->CollisionEntity(index);
}
TSurface* CollisionSurface(TEntity* entity, int index) {
  if (!Given(entity, "CollisionSurface")) return nullptr;
  return entity->CollisionSurface(index);
}
// 0 is returned both for a null entity and for an index out of range.
int CollisionTriangle(TEntity* entity, int index) {
  if (!Given(entity, "CollisionTriangle")) return 0;
  return entity->CollisionTriangle(index);
}

}  // namespace corvane
