// Cube map: the texture and brush, and the six face renders around an entity.
#include "demo/tcubemap.h"

#include "demo/tmirror.h"
#include "engine/camera.h"
#include "engine/corvane.h"
#include "engine/global.h"
#include "platform/display.h"

namespace ostrovar {

// Face order of the cube map: -X, +Z, +X, -Z, +Y, -Y.
const float tcubemap::kCaras[6][3] = {
    {0.0f, 90.0f, 0.0f},  {0.0f, 0.0f, 0.0f},   {0.0f, -90.0f, 0.0f},
    {0.0f, 180.0f, 0.0f}, {-90.0f, 0.0f, 0.0f}, {90.0f, 0.0f, 0.0f},
};

tcubemap tcubemap::crea(int resol) {
  tcubemap c;
  c.resolucion = resol;
  c.texturacubo = corvane::CreateTexture(resol, resol, 129, 1);
  c.brocha = corvane::CreateBrush(200.0f, 200.0f, 200.0f);
  corvane::BrushTexture(c.brocha, c.texturacubo, 0, 0);
  corvane::BrushFX(c.brocha, 25);  // full-bright, no fog, no back-face culling
  return c;
}

int tcubemap::actualiza(corvane::TCamera* camera, corvane::TEntity* target, int mode) {
  if (!camera || !target || !texturacubo) return 0;
  const tmirror::Pose guardada = tmirror::Pose::Lee(camera, 0);
  camera->CameraViewport(0, 0, resolucion, resolucion);
  target->HideEntity();  // never seen in its own reflection
  camera->PositionEntity(target->EntityX(1), target->EntityY(1), target->EntityZ(1), 1);
  texturacubo->SetCubeMode(mode != 0 ? 2 : 1);
  for (int f = 0; f < 6; ++f) {
    texturacubo->SetCubeFace(f);
    camera->RotateEntity(kCaras[f][0], kCaras[f][1], kCaras[f][2], 1);
    corvane::TGlobal::RenderWorld();
    texturacubo->BackBufferToTex(0, 0);
  }
  target->ShowEntity();
  guardada.Pon(camera, 0);
  camera->CameraViewport(0, 0, platform::DisplayWidth(), platform::DisplayHeight());
  return 0;
}

}  // namespace ostrovar
