// The previous frame's picture: grab before the flip, draw back as a backdrop.
#include "demo/tprevio.h"

#include "demo/pinta2d.h"
#include "engine/overlay2d.h"
#include "platform/display.h"
#include "platform/pixmap.h"

namespace ostrovar {

tprevio tprevio::crea(int ancho, int alto) {
  tprevio p;
  platform::PixmapRef negro = platform::Pixmap::Create(ancho, alto);
  if (!negro) return p;
  negro->ClearPixels(0xFF000000u);
  // Neither masked (black is part of the picture) nor filtered (drawn 1:1).
  p.img = platform::LoadImageFromPixmap(negro, 0);
  return p;
}

int tprevio::guarda() {
  if (img) platform::GrabImage(img, 0, 0);
  return 0;
}

int tprevio::pinta(int ancho, int alto) const {
  if (!img) return 0;
  corvane::TOverlay2D::BeginOverlay2D();
  if (ancho > 0 && alto > 0) platform::SetViewport2D(0, 0, ancho, alto);
  Estado2D(platform::SOLIDBLEND, 255, 255, 255, 1.0f);
  platform::DrawImage(img, 0.0f, 0.0f);
  platform::SetViewport2D(0, 0, platform::DisplayWidth(), platform::DisplayHeight());
  corvane::TOverlay2D::EndOverlay2D();
  return 0;
}

}  // namespace ostrovar
