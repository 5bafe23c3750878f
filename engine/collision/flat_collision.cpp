// The flat functions of the collision rules, entity collision settings and
// contact read-outs (corvane.h, "Collision").
#include "corvane.h"
#include "engine/global.h"

namespace corvane {

int ClearCollisions() {
  return TGlobal::ClearCollisions();
}
int Collisions(int src_type, int des_type, int method, int response) {
  return TGlobal::Collisions(src_type, des_type, method, response);
}
int ResetEntity(TEntity* entity) {
  return entity->ResetEntity();
}
int EntityRadius(TEntity* entity, float rx, float ry) {
  return entity->EntityRadius(rx, ry);
}
int EntityBox(TEntity* entity, float x, float y, float z, float w, float h, float d) {
  return entity->EntityBox(x, y, z, w, h, d);
}
int EntityType(TEntity* entity, int type, int recursive) {
  return entity->EntityType(type, recursive);
}
int GetEntityType(TEntity* entity) {
  return entity->GetEntityType();
}
TEntity* EntityCollided(TEntity* entity, int type) {
  return entity->EntityCollided(type);
}
int CountCollisions(TEntity* entity) {
  return entity->CountCollisions();
}
float CollisionX(TEntity* entity, int index) {
  return entity->CollisionX(index);
}
float CollisionY(TEntity* entity, int index) {
  return entity->CollisionY(index);
}
float CollisionZ(TEntity* entity, int index) {
  return entity->CollisionZ(index);
}
float CollisionNX(TEntity* entity, int index) {
  return entity->CollisionNX(index);
}
float CollisionNY(TEntity* entity, int index) {
  return entity->CollisionNY(index);
}
float CollisionNZ(TEntity* entity, int index) {
  return entity->CollisionNZ(index);
}
float CollisionTime(TEntity* entity, int index) {
  return entity->CollisionTime(index);
}
TEntity* CollisionEntity(TEntity* entity, int index) {
  return entity->CollisionEntity(index);
}
TSurface* CollisionSurface(TEntity* entity, int index) {
  return entity->CollisionSurface(index);
}
int CollisionTriangle(TEntity* entity, int index) {
  return entity->CollisionTriangle(index);
}

}  // namespace corvane
