// The application's side of collisions: the rules (TGlobal::Collisions,
// ClearCollisions), each entity's collision type, radii and box, and the
// read-outs of the contacts the last update recorded on it.
//
// Choices made here: types outside 0..99 are refused with one message;
// changing an entity from one non-zero type to another moves it to the new
// type's list (so it collides under the new type's rules); ClearCollisions
// removes every rule.
#include "engine/collision/collision_lists.h"
#include "engine/global.h"

namespace corvane {

int TGlobal::Collisions(int src_type, int des_type, int method, int response) {
  if (!ValidCollisionType(src_type, "Collisions") || !ValidCollisionType(des_type, "Collisions"))
    return 0;
  for (TCollisionPair& rule : ColPairList()) {
    if (rule.src_type == src_type && rule.des_type == des_type) {
      rule.col_method = method;  // the rule keeps its place
      rule.response = response;
      return 0;
    }
  }
  ColPairList().push_back({src_type, des_type, method, response});
  return 0;
}

int TGlobal::ClearCollisions() {
  ColPairList().clear();
  return 0;
}

int TEntity::EntityType(int type, int recursive) {
  if (!ValidCollisionType(type, "EntityType")) return 0;
  EnsureCollisionHooks();
  if (type != collision_type) {
    if (collision_type != 0) RemoveFromTypeList(this, collision_type);
    if (type != 0) AddToTypeList(this, type);
  }
  collision_type = type;
  KeepOldPosition(this);
  if (recursive == 1)
    for (TEntity* child : child_list) child->EntityType(type, 1);
  return 0;
}

int TEntity::GetEntityType() {
  return collision_type;
}

int TEntity::EntityRadius(float rx_, float ry_) {
  radius_x = rx_;
  radius_y = ry_ != 0 ? ry_ : rx_;
  return 0;
}

int TEntity::EntityBox(float x, float y, float z, float w, float h, float d) {
  box_x = x;
  box_y = y;
  box_z = z;
  box_w = w;
  box_h = h;
  box_d = d;
  return 0;
}

int TEntity::ResetEntity() {
  ClearImpacts(this);
  KeepOldPosition(this);
  return 0;
}

TEntity* TEntity::EntityCollided(int type) {
  for (const TCollisionImpact& c : collision)
    if (c.ent->collision_type == type) return c.ent;
  if (type < 0 || type >= kCollisionTypes) return nullptr;
  if (const EntityList* list = ColTypeList()[static_cast<size_t>(type)]) {
    for (TEntity* e : *list)
      for (const TCollisionImpact& c : e->collision)
        if (c.ent == this) return e;
  }
  return nullptr;
}

int TEntity::CountCollisions() {
  return no_collisions;
}

namespace {

// A field of entry i (1-based) of the entity's impacts; 0 or null out of range.
template <typename T>
T ImpactField(const TEntity& e, int index, T TCollisionImpact::*field) {
  if (index < 1 || index > e.no_collisions) return T{};
  return e.collision[static_cast<size_t>(index - 1)].*field;
}

}  // namespace

float TEntity::CollisionX(int i) {
  return ImpactField(*this, i, &TCollisionImpact::x);
}
float TEntity::CollisionY(int i) {
  return ImpactField(*this, i, &TCollisionImpact::y);
}
float TEntity::CollisionZ(int i) {
  return ImpactField(*this, i, &TCollisionImpact::z);
}
float TEntity::CollisionNX(int i) {
  return ImpactField(*this, i, &TCollisionImpact::nx);
}
float TEntity::CollisionNY(int i) {
  return ImpactField(*this, i, &TCollisionImpact::ny);
}
float TEntity::CollisionNZ(int i) {
  return ImpactField(*this, i, &TCollisionImpact::nz);
}
float TEntity::CollisionTime(int i) {
  return ImpactField(*this, i, &TCollisionImpact::time);
}
TEntity* TEntity::CollisionEntity(int i) {
  return ImpactField(*this, i, &TCollisionImpact::ent);
}
TSurface* TEntity::CollisionSurface(int i) {
  return ImpactField(*this, i, &TCollisionImpact::surf);
}
int TEntity::CollisionTriangle(int i) {
  return ImpactField(*this, i, &TCollisionImpact::tri);
}

}  // namespace corvane
