// Cube map: the texture and brush, and the six face renders around an entity.
#include "demo/tcubemap.h"

#include <algorithm>
#include <array>

#include "demo/tmirror.h"
#include "demo/tprevio.h"
#include "engine/camera.h"
#include "engine/corvane.h"
#include "engine/geometry/texture.h"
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
  c.texturacubo =
      corvane::CreateTexture(resol, resol, corvane::kTexColor | corvane::kTexCubeMap, 1);
  c.brocha = corvane::CreateBrush(200.0f, 200.0f, 200.0f);
  corvane::BrushTexture(c.brocha, c.texturacubo, 0, 0);
  corvane::BrushFX(c.brocha, corvane::kFxFullBright | corvane::kFxNoFog | corvane::kFxNoCull);
  return c;
}

int tcubemap::actualiza(corvane::TCamera* camera, corvane::TEntity* target, int mode) {
  if (!camera || !target || !texturacubo) return 0;
  const tmirror::Pose guardada = tmirror::Pose::Lee(camera, 0);
  target->HideEntity();  // never seen in its own reflection
  camera->PositionEntity(target->EntityX(1), target->EntityY(1), target->EntityZ(1), 1);
  texturacubo->SetCubeMode(mode != 0 ? corvane::kCubeNormal : corvane::kCubeReflection);
  const std::uint64_t ahora = platform::FramesPresented();
  // The target is never null here, so a null `objetivo_` means no update yet.
  const bool al_dia = objetivo_ == target && ahora - fotograma_ <= 1 && modo_ == mode;
  const int caras =
      porTurnos && al_dia ? std::clamp(mode != 0 ? carasNormal : carasReflejo, 1, 6) : 6;
  if (!al_dia) siguiente_ = 0;
  // The backdrops go into the faces before any face is drawn: a copy into the
  // cube texture waits until whatever is queued to draw into it (the face
  // before) has been rasterised, so copied between the faces they would hold
  // up each one. Each face still gets its backdrop first and the world over it.
  std::array<bool, 6> con_fondo{};
  for (int i = 0; fondo && i < caras; ++i) {
    texturacubo->SetCubeFace((siguiente_ + i) % 6);
    if (texturacubo->BeginRenderToTex(0) != 0) continue;
    fondo->pinta(resolucion, resolucion);
    corvane::TTexture::EndRenderToTex();
    con_fondo[static_cast<std::size_t>(i)] = true;
  }
  for (int i = 0; i < caras; ++i) {
    const int f = (siguiente_ + i) % 6;
    texturacubo->SetCubeFace(f);
    // Drawn straight into the face where the driver can; else in the
    // window's corner and copied. The pixels are the same either way but for
    // the rounding of triangle edges to the sub-pixel grid, which depends on
    // where the viewport sits in its target: now and then one pixel one level
    // apart.
    const bool directa = texturacubo->BeginRenderToTex(0) == 0;
    camera->CameraViewport(0, 0, resolucion, resolucion);
    if (fondo && !(directa && con_fondo[static_cast<std::size_t>(i)]))
      fondo->pinta(resolucion, resolucion);
    camera->RotateEntity(kCaras[f][0], kCaras[f][1], kCaras[f][2], 1);
    corvane::TGlobal::RenderWorld();
    if (directa)
      corvane::TTexture::EndRenderToTex();
    else
      texturacubo->BackBufferToTex(0, 0);
  }
  siguiente_ = (siguiente_ + caras) % 6;
  fotograma_ = ahora;
  modo_ = mode;
  objetivo_ = target;
  target->ShowEntity();
  guardada.Pon(camera, 0);
  camera->CameraViewport(0, 0, platform::DisplayWidth(), platform::DisplayHeight());
  return 0;
}

}  // namespace ostrovar
