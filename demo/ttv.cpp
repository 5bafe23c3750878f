// TV: the frame picture, the 128 x 128 corner render and its copy into the texture.
#include "demo/ttv.h"

#include "demo/pinta2d.h"
#include "engine/camera.h"
#include "engine/geometry/texture.h"
#include "engine/global.h"
#include "engine/overlay2d.h"
#include "platform/display.h"

namespace ostrovar {

int ttv::actualiza(corvane::TCamera* camera, const platform::ImageRef& picture,
                   corvane::TTexture* texture) {
  if (!camera) return 0;
  corvane::TOverlay2D::BeginOverlay2D();
  Estado2D(platform::ALPHABLEND, 255, 255, 255, 1.0f);
  if (picture) platform::DrawImage(picture, 0.0f, 0.0f, 0);
  corvane::TOverlay2D::EndOverlay2D();
  // The camera clears only depth: the picture stays where the scene leaves it uncovered.
  camera->CameraViewport(0, 0, 128, 128);
  corvane::TGlobal::RenderWorld();
  if (texture) texture->BackBufferToTex(0, 0);
  camera->CameraViewport(0, 0, platform::DisplayWidth(), platform::DisplayHeight());
  return 0;
}

}  // namespace ostrovar
