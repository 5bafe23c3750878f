// Bloom: small-viewport capture and the four additive stretched copies.
#include "demo/tbloom.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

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
  Adopta(captura);
  return 0;
}

int tbloom::muestrea() {
  const int ancho = platform::DisplayWidth();
  const int alto = platform::DisplayHeight();
  int w = 0;
  int h = 0;
  TamCaptura(ancho, alto, resolucion, w, h);
  platform::PixmapRef captura = w > 0 && h > 0 ? platform::Pixmap::Create(w, h) : nullptr;
  if (!captura) {
    Adopta(nullptr);
    return 0;
  }
  const int lado = std::max(1, std::min({kLadoMuestra, ancho / w, alto / h}));
  for (int j = 0; j < h; ++j) {
    for (int i = 0; i < w; ++i) {
      const int cx = static_cast<int>((static_cast<long long>(2 * i + 1) * ancho) / (2 * w));
      const int cy = static_cast<int>((static_cast<long long>(2 * j + 1) * alto) / (2 * h));
      platform::PixmapRef bloque = platform::GrabPixmap(cx - lado / 2, cy - lado / 2, lado, lado);
      unsigned suma[3] = {0, 0, 0};
      for (int y = 0; bloque && y < lado; ++y) {
        const std::uint8_t* px = bloque->PixelPtr(0, y);
        for (int x = 0; x < lado; ++x)
          for (int n = 0; n < 3; ++n) suma[n] += px[x * 4 + n];
      }
      std::uint8_t* out = captura->PixelPtr(i, j);
      const unsigned cuantos = static_cast<unsigned>(lado * lado);
      for (int n = 0; n < 3; ++n)
        out[n] = static_cast<std::uint8_t>((suma[n] + cuantos / 2) / cuantos);
      out[3] = 255;
    }
  }
  Adopta(captura);
  return 0;
}

void tbloom::Adopta(const platform::PixmapRef& captura) {
  const int ancho = platform::DisplayWidth();
  const int alto = platform::DisplayHeight();
  img = captura ? platform::LoadImageFromPixmap(captura) : nullptr;
  brillo = captura ? platform::LoadImageFromPixmap(
                         Suma(*captura, intensidad, amplitud, ancho, alto), platform::FILTEREDIMAGE)
                   : nullptr;
}

namespace {

// One channel of a bilinear lookup with clamped edges, as the filtered
// stretch samples it: `s` and `t` in texels, centres at i + 0.5.
struct Muestreo {
  int i0, i1;
  float f;
  static Muestreo De(float s, int n) {
    const float c = s - 0.5f;
    const int i = static_cast<int>(std::floor(c));
    return {std::clamp(i, 0, n - 1), std::clamp(i + 1, 0, n - 1), c - std::floor(c)};
  }
};

}  // namespace

platform::PixmapRef tbloom::Suma(const platform::Pixmap& captura, float intensidad, float amplitud,
                                 int ancho, int alto) {
  const int iw = captura.width(), ih = captura.height();
  const int cw = std::clamp(std::max(ancho / 4, iw), 1, std::max(ancho, 1));
  const int ch = std::clamp(std::max(alto / 4, ih), 1, std::max(alto, 1));
  platform::PixmapRef suma = platform::Pixmap::Create(cw, ch);
  if (!suma || iw <= 0 || ih <= 0) return suma;
  // Column and row lookups of each copy, shared by every texel of the sum.
  std::array<std::vector<Muestreo>, 4> cols, filas;
  for (int k = 0; k < 4; ++k) {
    const Rect r = Copia(k, amplitud, ancho, alto);
    for (int i = 0; i < cw; ++i) {
      const float x = (static_cast<float>(i) + 0.5f) * static_cast<float>(ancho) / cw;
      cols[k].push_back(Muestreo::De((x - r.x) / r.w * static_cast<float>(iw), iw));
    }
    for (int j = 0; j < ch; ++j) {
      const float y = (static_cast<float>(j) + 0.5f) * static_cast<float>(alto) / ch;
      filas[k].push_back(Muestreo::De((y - r.y) / r.h * static_cast<float>(ih), ih));
    }
  }
  // The capture has only a few rows (5 for the show's glow), so each copy's
  // horizontal blends are made once per capture row and output column and
  // shared by every output row: the same operations in the same order as
  // blending the four texels per output texel, a third of the work.
  std::array<std::vector<float>, 4> horiz;
  for (int k = 0; k < 4; ++k) {
    horiz[k].resize(static_cast<std::size_t>(ih) * cw * 3);
    for (int r = 0; r < ih; ++r) {
      float* out = &horiz[k][static_cast<std::size_t>(r) * cw * 3];
      for (int i = 0; i < cw; ++i) {
        const Muestreo& u = cols[k][static_cast<std::size_t>(i)];
        const std::uint8_t* a = captura.PixelPtr(u.i0, r);
        const std::uint8_t* b = captura.PixelPtr(u.i1, r);
        for (int n = 0; n < 3; ++n) out[i * 3 + n] = a[n] + (b[n] - a[n]) * u.f;
      }
    }
  }
  for (int j = 0; j < ch; ++j) {
    std::uint8_t* fila = suma->PixelPtr(0, j);
    for (int i = 0; i < cw; ++i) {
      float rgb[3] = {0.0f, 0.0f, 0.0f};
      for (int k = 0; k < 4; ++k) {
        const Muestreo& v = filas[k][static_cast<std::size_t>(j)];
        const float* arriba = &horiz[k][(static_cast<std::size_t>(v.i0) * cw + i) * 3];
        const float* abajo = &horiz[k][(static_cast<std::size_t>(v.i1) * cw + i) * 3];
        for (int n = 0; n < 3; ++n)
          rgb[n] += (arriba[n] + (abajo[n] - arriba[n]) * v.f) * intensidad;
      }
      // Rounded half away from zero (as lround) through double, where x + 0.5
      // is exact for every float; negative sums clamp to 0 either way.
      for (int n = 0; n < 3; ++n) {
        const double r = std::floor(static_cast<double>(rgb[n]) + 0.5);
        fila[i * 4 + n] = static_cast<std::uint8_t>(std::clamp(r, 0.0, 255.0));
      }
      fila[i * 4 + 3] = 255;
    }
  }
  return suma;
}

int tbloom::dibuja() const {
  if (!brillo) return 0;
  Estado2D(platform::LIGHTBLEND, 255, 255, 255, 1.0f);
  platform::DrawImageRect(brillo, 0.0f, 0.0f, static_cast<float>(platform::DisplayWidth()),
                          static_cast<float>(platform::DisplayHeight()), 0);
  return 0;
}

}  // namespace ostrovar
