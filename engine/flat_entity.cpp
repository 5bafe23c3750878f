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
  // dynamic_cast gives null for any entity that is not a TMesh, and for a null pointer too, so one
  // test covers both.
  auto* mesh = dynamic_cast<TMesh*>(entity);
  if (!mesh) {
    // The message names the entity's actual class through EntityClass, or "null" for a null
    // pointer. Callers in this file run Given first, so here it is always a live non-mesh entity.
    platform::ErrorMessage(std::string(function) + ": the entity is not a mesh (" +
                           (entity ? entity->EntityClass() : std::string("null")) + "); ignored");
  }
  // A null result has already been reported, so callers just return 0.
  return mesh;
}

}  // namespace

int FreeEntity(TEntity* entity) {
  // A freed entity is caught by the live-handle check, so freeing twice logs a message instead of
  // calling into a dead object.
  if (!Given(entity, "FreeEntity")) return 0;
  return entity->FreeEntity();
}
TEntity* CopyEntity(TEntity* entity, TEntity* parent) {
  // The entity is checked before the parent, and either failing gives nullptr with no copy made. A
  // null parent passes.
  if (!Given(entity, "CopyEntity") || !Optional(parent, "CopyEntity", "parent")) return nullptr;
  return entity->CopyEntity(parent);
}
int PositionEntity(TEntity* entity, float x, float y, float z, int glob) {
  if (!Given(entity, "PositionEntity")) return 0;
  // glob goes through unchanged. The transform setters treat only the value 1 as global space, and
  // any other value as local.
  return entity->PositionEntity(x, y, z, glob);
}
int MoveEntity(TEntity* entity, float x, float y, float z) {
  if (!Given(entity, "MoveEntity")) return 0;
  return entity->MoveEntity(x, y, z);
}
int TranslateEntity(TEntity* entity, float x, float y, float z, int glob) {
  if (!Given(entity, "TranslateEntity")) return 0;
  return entity->TranslateEntity(x, y, z, glob);
}
int ScaleEntity(TEntity* entity, float x, float y, float z, int glob) {
  if (!Given(entity, "ScaleEntity")) return 0;
  return entity->ScaleEntity(x, y, z, glob);
}
int RotateEntity(TEntity* entity, float pitch, float yaw, float roll, int glob) {
  if (!Given(entity, "RotateEntity")) return 0;
  return entity->RotateEntity(pitch, yaw, roll, glob);
}
int TurnEntity(TEntity* entity, float pitch, float yaw, float roll, int glob) {
  if (!Given(entity, "TurnEntity")) return 0;
  // glob is forwarded, but TEntity::TurnEntity ignores it and always turns in local space.
  return entity->TurnEntity(pitch, yaw, roll, glob);
}
int PointEntity(TEntity* entity, TEntity* target, float roll) {
  // TEntity::PointEntity would return 0 quietly on a null target. Guarding here first gives that
  // case a message, and it also rejects a freed target.
  if (!Given(entity, "PointEntity") || !Given(target, "PointEntity", "target")) return 0;
  return entity->PointEntity(target, roll);
}
int EntityColor(TEntity* entity, float red, float green, float blue) {
  if (!Given(entity, "EntityColor")) return 0;
  return entity->EntityColor(red, green, blue);
}
int EntityAlpha(TEntity* entity, float alpha) {
  if (!Given(entity, "EntityAlpha")) return 0;
  return entity->EntityAlpha(alpha);
}
int EntityShininess(TEntity* entity, float shine) {
  if (!Given(entity, "EntityShininess")) return 0;
  return entity->EntityShininess(shine);
}
int EntityTexture(TEntity* entity, TTexture* texture, int frame, int index) {
  // The texture may be null, for clearing a layer, but the entity must be a live mesh. Appearance
  // calls other than texture and paint go straight to TEntity with no mesh check.
  if (!Given(entity, "EntityTexture") || !Optional(texture, "EntityTexture")) return 0;
  TMesh* mesh = MeshOrComplain(entity, "EntityTexture");
  // A non-mesh entity gives 0 after MeshOrComplain has reported it.
  return mesh ? mesh->EntityTexture(texture, frame, index) : 0;
}
int EntityBlend(TEntity* entity, int blend) {
  if (!Given(entity, "EntityBlend")) return 0;
  return entity->EntityBlend(blend);
}
int EntityFX(TEntity* entity, int fx) {
  if (!Given(entity, "EntityFX")) return 0;
  return entity->EntityFX(fx);
}
int EntityAutoFade(TEntity* entity, float near, float far) {
  if (!Given(entity, "EntityAutoFade")) return 0;
  return entity->EntityAutoFade(near, far);
}
int PaintEntity(TEntity* entity, TBrush* brush) {
  if (!Given(entity, "PaintEntity")) return 0;
  // Unlike the texture in EntityTexture, the brush is required: a null brush is reported and
  // nothing is painted.
  if (!Given(brush, "PaintEntity", "brush")) return 0;
  TMesh* mesh = MeshOrComplain(entity, "PaintEntity");
  return mesh ? mesh->PaintEntity(brush) : 0;
}
int EntityOrder(TEntity* entity, int order) {
  if (!Given(entity, "EntityOrder")) return 0;
  return entity->EntityOrder(order);
}
int ShowEntity(TEntity* entity) {
  if (!Given(entity, "ShowEntity")) return 0;
  return entity->ShowEntity();
}
int HideEntity(TEntity* entity) {
  if (!Given(entity, "HideEntity")) return 0;
  return entity->HideEntity();
}
int NameEntity(TEntity* entity, const std::string& name) {
  if (!Given(entity, "NameEntity")) return 0;
  return entity->NameEntity(name);
}
int EntityParent(TEntity* entity, TEntity* parent, int glob) {
  // A null parent passes and detaches the entity to the root. A parent inside the entity's own
  // subtree is refused silently by TEntity::EntityParent, which returns 0 with no message.
  if (!Given(entity, "EntityParent") || !Optional(parent, "EntityParent", "parent")) return 0;
  return entity->EntityParent(parent, glob);
}
TEntity* GetParent(TEntity* entity) {
  if (!Given(entity, "GetParent")) return nullptr;
  return entity->GetParent();
}
// Each getter gives 0.0f when the guard fails, which looks the same as a real coordinate or angle
// of zero.
float EntityX(TEntity* entity, int glob) {
  if (!Given(entity, "EntityX")) return 0.0f;
  return entity->EntityX(glob);
}
float EntityY(TEntity* entity, int glob) {
  if (!Given(entity, "EntityY")) return 0.0f;
  return entity->EntityY(glob);
}
float EntityZ(TEntity* entity, int glob) {
  if (!Given(entity, "EntityZ")) return 0.0f;
  return entity->EntityZ(glob);
}
float EntityPitch(TEntity* entity, int glob) {
  if (!Given(entity, "EntityPitch")) return 0.0f;
  return entity->EntityPitch(glob);
}
float EntityYaw(TEntity* entity, int glob) {
  if (!Given(entity, "EntityYaw")) return 0.0f;
  return entity->EntityYaw(glob);
}
float EntityRoll(TEntity* entity, int glob) {
  if (!Given(entity, "EntityRoll")) return 0.0f;
  return entity->EntityRoll(glob);
}
std::string EntityClass(TEntity* entity) {
  // A missing entity gives an empty string, not a class name.
  if (!Given(entity, "EntityClass")) return {};
  return entity->EntityClass();
}
std::string EntityName(TEntity* entity) {
  if (!Given(entity, "EntityName")) return {};
  return entity->EntityName();
}
int CountChildren(TEntity* entity) {
  if (!Given(entity, "CountChildren")) return 0;
  return entity->CountChildren();
}
TEntity* GetChild(TEntity* entity, int n) {
  if (!Given(entity, "GetChild")) return nullptr;
  return entity->GetChild(n);
}
TEntity* FindChild(TEntity* entity, const std::string& name) {
  if (!Given(entity, "FindChild")) return nullptr;
  return entity->FindChild(name);
}
float EntityDistance(TEntity* entity, TEntity* other) {
  // The second entity is called "other entity" in messages, so a failure shows which argument was
  // bad.
  if (!Given(entity, "EntityDistance") || !Given(other, "EntityDistance", "other entity"))
    return 0.0f;
  return entity->EntityDistance(other);
}
float DeltaYaw(TEntity* entity, TEntity* other) {
  if (!Given(entity, "DeltaYaw") || !Given(other, "DeltaYaw", "other entity")) return 0.0f;
  return entity->DeltaYaw(other);
}
float DeltaPitch(TEntity* entity, TEntity* other) {
  if (!Given(entity, "DeltaPitch") || !Given(other, "DeltaPitch", "other entity")) return 0.0f;
  return entity->DeltaPitch(other);
}
// Row and column are forwarded unchecked; any bounds rule is the entity's.
float GetMatElement(TEntity* entity, int row, int col) {
  if (!Given(entity, "GetMatElement")) return 0.0f;
  return entity->GetMatElement(row, col);
}
// Unlike EntityTexture, this goes to TEntity directly with no mesh check.
int MeshCullRadius(TEntity* entity, float radius) {
  if (!Given(entity, "MeshCullRadius")) return 0;
  return entity->MeshCullRadius(radius);
}
float EntityScaleX(TEntity* entity, int glob) {
  if (!Given(entity, "EntityScaleX")) return 0.0f;
  return entity->EntityScaleX(glob);
}
float EntityScaleY(TEntity* entity, int glob) {
  if (!Given(entity, "EntityScaleY")) return 0.0f;
  return entity->EntityScaleY(glob);
}
float EntityScaleZ(TEntity* entity, int glob) {
  if (!Given(entity, "EntityScaleZ")) return 0.0f;
  return entity->EntityScaleZ(glob);
}
int TFormPoint(float x, float y, float z, TEntity* src, TEntity* dest) {
  // Both entities may be null, meaning global space. If either is not live, the call returns 0
  // before TForm runs, so tformed_* keep the previous call's result.
  if (!Optional(src, "TFormPoint", "source entity") ||
      !Optional(dest, "TFormPoint", "destination entity"))
    return 0;
  return TEntity::TFormPoint(x, y, z, src, dest);
}
int TFormVector(float x, float y, float z, TEntity* src, TEntity* dest) {
  if (!Optional(src, "TFormVector", "source entity") ||
      !Optional(dest, "TFormVector", "destination entity"))
    return 0;
  // This is the vector form: TForm drops the source's translation, so only rotation and scale act
  // on the input.
  return TEntity::TFormVector(x, y, z, src, dest);
}
int TFormNormal(float x, float y, float z, TEntity* src, TEntity* dest) {
  if (!Optional(src, "TFormNormal", "source entity") ||
      !Optional(dest, "TFormNormal", "destination entity"))
    return 0;
  // The result is the transformed vector scaled to unit length. A zero vector stays (0, 0, 0)
  // instead of becoming NaN.
  return TEntity::TFormNormal(x, y, z, src, dest);
}
// These take no handle and have no guard. They read the static tformed_* left by the last TForm
// call that passed its guards.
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
