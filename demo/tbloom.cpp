// Bloom: small-viewport capture and the four additive stretched copies.
#include "demo/tbloom.h"

#include "demo/pinta2d.h"
#include "engine/camera.h"
#include "engine/global.h"
#include "platform/display.h"

namespace ostrovar {

tbloom tbloom::crea(float inten, float ampl, float resol) {
  tbloom b;
  b.intensidad = inten;
  b.amplitud = ampl;
  b.resolucion = resol;
  return b;
}

void tbloom::TamCaptura(int ancho, int alto, float resol, int& w, int& h) {
  w = static_cast<int>(static_cast<float>(ancho) / resol);
  h = static_cast<int>(static_cast<float>(alto) / resol);
}

tbloom::Rect tbloom::Copia(int i, float ampl, int ancho, int alto) {
  const float f = static_cast<float>(i) * ampl;
  return Rect{-f, -f, static_cast<float>(ancho) + f, static_cast<float>(alto) + f};
}

int tbloom::actualiza(corvane::TCamera* camera) {
  if (!camera) return 0;
  const int ancho = platform::DisplayWidth();
  const int alto = platform::DisplayHeight();
  int w = 0;
  int h = 0;
  TamCaptura(ancho, alto, resolucion, w, h);
  camera->CameraViewport(0, 0, w, h);
  corvane::TGlobal::RenderWorld();
  platform::PixmapRef captura = w > 0 && h > 0 ? platform::GrabPixmap(0, 0, w, h) : nullptr;
  camera->CameraViewport(0, 0, ancho, alto);
  img = captura ? platform::LoadImageFromPixmap(captura) : nullptr;
  return 0;
}

int tbloom::dibuja() const {
  if (!img) return 0;
  Estado2D(platform::LIGHTBLEND, 255, 255, 255, intensidad);
  const int ancho = platform::DisplayWidth();
  const int alto = platform::DisplayHeight();
  for (int i = 0; i < 4; ++i) {
    const Rect r = Copia(i, amplitud, ancho, alto);
    platform::DrawImageRect(img, r.x, r.y, r.w, r.h, 0);
  }
  return 0;
}

}  // namespace ostrovar
