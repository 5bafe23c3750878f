// Flat function layer: cameras, lights, pivots and the world update and
// render calls.
#include "engine/camera.h"
#include "engine/corvane.h"
#include "engine/flat_check.h"
#include "engine/global.h"
#include "engine/light.h"
#include "engine/pivot.h"

namespace corvane {

// The world-level calls take no handle, so they forward straight to TGlobal with no guard.
int ClearWorld(int entities, int brushes, int textures) {
  return TGlobal::ClearWorld(entities, brushes, textures);
}
int UpdateWorld(float anim_speed) {
  return TGlobal::UpdateWorld(anim_speed);
}
int RenderWorld() {
  return TGlobal::RenderWorld();
}

TCamera* CreateCamera(TEntity* parent) {
  // The parent may be null; a parent that is not live returns nullptr and no camera is created.
  if (!Optional(parent, "CreateCamera", "parent")) return nullptr;
  return TCamera::CreateCamera(parent);
}
int CameraViewport(TCamera* cam, int x, int y, int width, int height) {
  // Every camera call below passes "camera" as the noun, so its message names the camera rather
  // than an entity.
  if (!Given(cam, "CameraViewport", "camera")) return 0;
  return cam->CameraViewport(x, y, width, height);
}
int CameraClsColor(TCamera* cam, float red, float green, float blue) {
  if (!Given(cam, "CameraClsColor", "camera")) return 0;
  return cam->CameraClsColor(red, green, blue);
}
int CameraClsMode(TCamera* cam, int color, int zbuffer) {
  if (!Given(cam, "CameraClsMode", "camera")) return 0;
  return cam->CameraClsMode(color, zbuffer);
}
// Near and far go to the camera unchecked; any order or sign rules are the camera's own.
int CameraRange(TCamera* cam, float near, float far) {
  if (!Given(cam, "CameraRange", "camera")) return 0;
  return cam->CameraRange(near, far);
}
int CameraZoom(TCamera* cam, float zoom) {
  if (!Given(cam, "CameraZoom", "camera")) return 0;
  return cam->CameraZoom(zoom);
}
int CameraProjMode(TCamera* cam, int mode) {
  if (!Given(cam, "CameraProjMode", "camera")) return 0;
  return cam->CameraProjMode(mode);
}
int CameraFogMode(TCamera* cam, int mode) {
  if (!Given(cam, "CameraFogMode", "camera")) return 0;
  return cam->CameraFogMode(mode);
}
int CameraFogColor(TCamera* cam, float red, float green, float blue) {
  if (!Given(cam, "CameraFogColor", "camera")) return 0;
  return cam->CameraFogColor(red, green, blue);
}
int CameraFogRange(TCamera* cam, float near, float far) {
  if (!Given(cam, "CameraFogRange", "camera")) return 0;
  return cam->CameraFogRange(near, far);
}
// The projected coordinates are not returned here; ProjectedX, ProjectedY and ProjectedZ read them
// back through static TCamera calls.
int CameraProject(TCamera* cam, float x, float y, float z) {
  if (!Given(cam, "CameraProject", "camera")) return 0;
  return cam->CameraProject(x, y, z);
}
int EntityInView(TEntity* entity, TCamera* cam) {
  // The checks short-circuit. If the entity fails, the camera is not checked or reported, and the
  // call gives 0. The camera's answer is converted to int for the flat interface.
  if (!Given(entity, "EntityInView") || !Given(cam, "EntityInView", "camera")) return 0;
  return static_cast<int>(cam->EntityInView(entity));
}
// This is a static read with no handle, so there is nothing to guard.
float ProjectedX() {
  return TCamera::ProjectedX();
}
float ProjectedY() {
  return TCamera::ProjectedY();
}
float ProjectedZ() {
  return TCamera::ProjectedZ();
}

// The light type is passed on unchecked; only the parent goes through the guard, and null is
// allowed.
TLight* CreateLight(int type, TEntity* parent) {
  if (!Optional(parent, "CreateLight", "parent")) return nullptr;
  return TLight::CreateLight(type, parent);
}
int LightRange(TLight* light, float range) {
  if (!Given(light, "LightRange", "light")) return 0;
  return light->LightRange(range);
}
int LightColor(TLight* light, float red, float green, float blue) {
  if (!Given(light, "LightColor", "light")) return 0;
  return light->LightColor(red, green, blue);
}
// The inner and outer cone angles go to the light as given.
int LightConeAngles(TLight* light, float inner, float outer) {
  if (!Given(light, "LightConeAngles", "light")) return 0;
  return light->LightConeAngles(inner, outer);
}
// A pivot is created like a camera or light: null parent allowed, non-live parent refused with
// nullptr.
TPivot* CreatePivot(TEntity* parent) {
  if (!Optional(parent, "CreatePivot", "parent")) return nullptr;
  return TPivot::CreatePivot(parent);
}

}  // namespace corvane
