// Flat function layer: cameras, lights, pivots and the world update and
// render calls.
#include "engine/camera.h"
#include "engine/corvane.h"
#include "engine/global.h"
#include "engine/light.h"
#include "engine/pivot.h"

namespace corvane {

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
  return TCamera::CreateCamera(parent);
}
int CameraViewport(TCamera* cam, int x, int y, int width, int height) {
  return cam->CameraViewport(x, y, width, height);
}
int CameraClsColor(TCamera* cam, float red, float green, float blue) {
  return cam->CameraClsColor(red, green, blue);
}
int CameraClsMode(TCamera* cam, int color, int zbuffer) {
  return cam->CameraClsMode(color, zbuffer);
}
int CameraRange(TCamera* cam, float near, float far) {
  return cam->CameraRange(near, far);
}
int CameraZoom(TCamera* cam, float zoom) {
  return cam->CameraZoom(zoom);
}
int CameraProjMode(TCamera* cam, int mode) {
  return cam->CameraProjMode(mode);
}
int CameraFogMode(TCamera* cam, int mode) {
  return cam->CameraFogMode(mode);
}
int CameraFogColor(TCamera* cam, float red, float green, float blue) {
  return cam->CameraFogColor(red, green, blue);
}
int CameraFogRange(TCamera* cam, float near, float far) {
  return cam->CameraFogRange(near, far);
}
int CameraProject(TCamera* cam, float x, float y, float z) {
  return cam->CameraProject(x, y, z);
}
int EntityInView(TEntity* entity, TCamera* cam) {
  return static_cast<int>(cam->EntityInView(entity));
}
float ProjectedX() {
  return TCamera::ProjectedX();
}
float ProjectedY() {
  return TCamera::ProjectedY();
}
float ProjectedZ() {
  return TCamera::ProjectedZ();
}

TLight* CreateLight(int type, TEntity* parent) {
  return TLight::CreateLight(type, parent);
}
int LightRange(TLight* light, float range) {
  return light->LightRange(range);
}
int LightColor(TLight* light, float red, float green, float blue) {
  return light->LightColor(red, green, blue);
}
int LightConeAngles(TLight* light, float inner, float outer) {
  return light->LightConeAngles(inner, outer);
}
TPivot* CreatePivot(TEntity* parent) {
  return TPivot::CreatePivot(parent);
}

}  // namespace corvane
