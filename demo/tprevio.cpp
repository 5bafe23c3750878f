// The previous frame's picture: copied before the flip, copied back as a backdrop.
#include "demo/tprevio.h"

#include <cstdint>
#include <vector>

#include "engine/corvane.h"
#include "engine/geometry/texture.h"

namespace ostrovar {

tprevio tprevio::crea(int ancho, int alto) {
  tprevio p;
  p.tex = corvane::CreateTexture(ancho, alto, corvane::kTexColor, 1);
  if (!p.tex) return p;
  // Opaque black, as a frame read from the window would be.
  const std::size_t n = static_cast<std::size_t>(p.tex->width) * p.tex->height;
  p.tex->WritePixels(std::vector<std::uint32_t>(n, 0xFF000000u), 0);
  p.tex->pixmap.reset();  // the corner lives in the GL texture only
  return p;
}

int tprevio::guarda() {
  if (tex) tex->BackBufferToTex(0, 0);
  return 0;
}

int tprevio::pinta(int ancho, int alto) const {
  if (!tex) return 0;
  const bool esquina = ancho > 0 && alto > 0;
  corvane::TTexture::CopyCorner(tex, esquina ? ancho : tex->width, esquina ? alto : tex->height);
  return 0;
}

}  // namespace ostrovar
