// Flat function layer: entities (transform, appearance, tree, getters, space
// conversion). Each forwards to the entity's method, dispatched on its type.
#include "engine/corvane.h"
#include "engine/flat_check.h"
#include "engine/entity.h"
#include "engine/geometry/mesh.h"
#include "platform/log.h"

namespace corvane {

namespace {

// Textures and brushes can only be put on meshes (sprites included).
TMesh* MeshOrComplain(TEntity* entity, const char* function) {
  auto* mesh = dynamic_cast<TMesh*>(entity);
  if (!mesh) {
    platform::ErrorMessage(std::string(function) + ": the entity is not a mesh (" +
                           (entity ? entity->EntityClass() : std::string("null")) + "); ignored");
  }
  return mesh;
}

}  // namespace

int FreeEntity(TEntity* entity) {
  return entity->FreeEntity();
}
TEntity* CopyEntity(TEntity* entity, TEntity* parent) {
  return entity->CopyEntity(parent);
}
int PositionEntity(TEntity* entity, float x, float y, float z, int glob) {
  return entity->PositionEntity(x, y, z, glob);
}
int MoveEntity(TEntity* entity, float x, float y, float z) {
  return entity->MoveEntity(x, y, z);
}
int TranslateEntity(TEntity* entity, float x, float y, float z, int glob) {
  return entity->TranslateEntity(x, y, z, glob);
}
int ScaleEntity(TEntity* entity, float x, float y, float z, int glob) {
  return entity->ScaleEntity(x, y, z, glob);
}
int RotateEntity(TEntity* entity, float pitch, float yaw, float roll, int glob) {
  return entity->RotateEntity(pitch, yaw, roll, glob);
}
int TurnEntity(TEntity* entity, float pitch, float yaw, float roll, int glob) {
  return entity->TurnEntity(pitch, yaw, roll, glob);
}
int PointEntity(TEntity* entity, TEntity* target, float roll) {
  return entity->PointEntity(target, roll);
}
int EntityColor(TEntity* entity, float red, float green, float blue) {
  return entity->EntityColor(red, green, blue);
}
int EntityAlpha(TEntity* entity, float alpha) {
  return entity->EntityAlpha(alpha);
}
int EntityShininess(TEntity* entity, float shine) {
  return entity->EntityShininess(shine);
}
int EntityTexture(TEntity* entity, TTexture* texture, int frame, int index) {
  TMesh* mesh = MeshOrComplain(entity, "EntityTexture");
  return mesh ? mesh->EntityTexture(texture, frame, index) : 0;
}
int EntityBlend(TEntity* entity, int blend) {
  return entity->EntityBlend(blend);
}
int EntityFX(TEntity* entity, int fx) {
  return entity->EntityFX(fx);
}
int EntityAutoFade(TEntity* entity, float near, float far) {
  return entity->EntityAutoFade(near, far);
}
int PaintEntity(TEntity* entity, TBrush* brush) {
  if (!Given(brush, "PaintEntity", "brush")) return 0;
  TMesh* mesh = MeshOrComplain(entity, "PaintEntity");
  return mesh ? mesh->PaintEntity(brush) : 0;
}
int EntityOrder(TEntity* entity, int order) {
  return entity->EntityOrder(order);
}
int ShowEntity(TEntity* entity) {
  return entity->ShowEntity();
}
int HideEntity(TEntity* entity) {
  return entity->HideEntity();
}
int NameEntity(TEntity* entity, const std::string& name) {
  return entity->NameEntity(name);
}
int EntityParent(TEntity* entity, TEntity* parent, int glob) {
  return entity->EntityParent(parent, glob);
}
TEntity* GetParent(TEntity* entity) {
  return entity->GetParent();
}
float EntityX(TEntity* entity, int glob) {
  return entity->EntityX(glob);
}
float EntityY(TEntity* entity, int glob) {
  return entity->EntityY(glob);
}
float EntityZ(TEntity* entity, int glob) {
  return entity->EntityZ(glob);
}
float EntityPitch(TEntity* entity, int glob) {
  return entity->EntityPitch(glob);
}
float EntityYaw(TEntity* entity, int glob) {
  return entity->EntityYaw(glob);
}
float EntityRoll(TEntity* entity, int glob) {
  return entity->EntityRoll(glob);
}
std::string EntityClass(TEntity* entity) {
  return entity->EntityClass();
}
std::string EntityName(TEntity* entity) {
  return entity->EntityName();
}
int CountChildren(TEntity* entity) {
  return entity->CountChildren();
}
TEntity* GetChild(TEntity* entity, int n) {
  return entity->GetChild(n);
}
TEntity* FindChild(TEntity* entity, const std::string& name) {
  return entity->FindChild(name);
}
float EntityDistance(TEntity* entity, TEntity* other) {
  return entity->EntityDistance(other);
}
float DeltaYaw(TEntity* entity, TEntity* other) {
  return entity->DeltaYaw(other);
}
float DeltaPitch(TEntity* entity, TEntity* other) {
  return entity->DeltaPitch(other);
}
float GetMatElement(TEntity* entity, int row, int col) {
  return entity->GetMatElement(row, col);
}
int MeshCullRadius(TEntity* entity, float radius) {
  return entity->MeshCullRadius(radius);
}
float EntityScaleX(TEntity* entity, int glob) {
  return entity->EntityScaleX(glob);
}
float EntityScaleY(TEntity* entity, int glob) {
  return entity->EntityScaleY(glob);
}
float EntityScaleZ(TEntity* entity, int glob) {
  return entity->EntityScaleZ(glob);
}
int TFormPoint(float x, float y, float z, TEntity* src, TEntity* dest) {
  return TEntity::TFormPoint(x, y, z, src, dest);
}
int TFormVector(float x, float y, float z, TEntity* src, TEntity* dest) {
  return TEntity::TFormVector(x, y, z, src, dest);
}
int TFormNormal(float x, float y, float z, TEntity* src, TEntity* dest) {
  return TEntity::TFormNormal(x, y, z, src, dest);
}
float TFormedX() {
  return TEntity::TFormedX();
}
float TFormedY() {
  return TEntity::TFormedY();
}
float TFormedZ() {
  return TEntity::TFormedZ();
}

}  // namespace corvane
