// Mirror: the reflected capture and its flipped full-screen draw.
#include "demo/tmirror.h"

#include "demo/pinta2d.h"
#include "engine/camera.h"
#include "engine/global.h"
#include "engine/overlay2d.h"
#include "platform/display.h"

namespace ostrovar {

tmirror tmirror::crea(float resol) {
  tmirror m;
  m.resolucion = resol;
  return m;
}

// Reads the pose in the space chosen by glob; actualiza reads the camera both locally (0) and
// globally (1).
tmirror::Pose tmirror::Pose::Lee(corvane::TEntity* e, int glob) {
  return Pose{e->EntityX(glob),     e->EntityY(glob),   e->EntityZ(glob),
              e->EntityPitch(glob), e->EntityYaw(glob), e->EntityRoll(glob)};
}

void tmirror::Pose::Pon(corvane::TEntity* e, int glob) const {
  e->PositionEntity(x, y, z, glob);
  e->RotateEntity(pitch, yaw, roll, glob);
}

// Yaw is kept while pitch and roll change sign, so a camera tilted down at the floor is tilted up
// from below it.
tmirror::Pose tmirror::Espejo(const Pose& p) {
  return Pose{p.x, -p.y, p.z, -p.pitch, p.yaw, -p.roll};
}

// The order matters: the local pose is saved before the global pose is mirrored, and only that
// saved local pose is written back, so the camera's parent and placement are restored exactly.
int tmirror::actualiza(corvane::TCamera* camera) {
  if (!camera) return 0;
  const Pose guardada = Pose::Lee(camera, 0);
  const int ancho = platform::DisplayWidth();
  const int alto = platform::DisplayHeight();
  // Example: a 640 x 480 display at resolucion 0.5 gives a 320 x 240 capture.
  const int w = static_cast<int>(static_cast<float>(ancho) * resolucion);
  const int h = static_cast<int>(static_cast<float>(alto) * resolucion);
  camera->CameraViewport(0, 0, w, h);
  Espejo(Pose::Lee(camera, 1)).Pon(camera, 1);
  corvane::TGlobal::RenderWorld();
  // A zero-sized viewport grabs nothing, which leaves render null so dibuja draws nothing.
  platform::PixmapRef captura = w > 0 && h > 0 ? platform::GrabPixmap(0, 0, w, h) : nullptr;
  camera->CameraViewport(0, 0, ancho, alto);
  guardada.Pon(camera, 0);
  render = captura ? platform::LoadImageFromPixmap(captura, platform::FILTEREDIMAGE) : nullptr;
  return 0;
}

// DrawImageRect's negative height flips the capture, which is stretched from w x h to the full
// width and screen height plus 16. Example: 320 x 240 becomes 640 x 496.
int tmirror::dibuja() const {
  if (!render) return 0;
  const auto ancho = static_cast<float>(platform::DisplayWidth());
  const auto alto = static_cast<float>(platform::DisplayHeight());
  corvane::TOverlay2D::BeginOverlay2D();
  Estado2D(platform::SOLIDBLEND, 255, 255, 255, 1.0f);
  // Flipped: the top edge sits 16 px below the screen's bottom edge.
  platform::DrawImageRect(render, 0.0f, alto + 16.0f, ancho, -(alto + 16.0f), 0);
  corvane::TOverlay2D::EndOverlay2D();
  return 0;
}

}  // namespace ostrovar
