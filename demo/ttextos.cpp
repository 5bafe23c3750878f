// Text strips: jitter, wave and the choice from the text table.
#include "demo/ttextos.h"

#include <cmath>
#include <numbers>

#include "demo/pinta2d.h"
#include "platform/random.h"
#include "platform/text.h"

namespace ostrovar {

namespace {
// The angle is converted through double, so the cosine is taken in double precision before it is
// narrowed.
float CosGrados(float grados) {
  return static_cast<float>(std::cos(static_cast<double>(grados) * std::numbers::pi / 180.0));
}
}  // namespace

int ttextos::actualiza(float a, float b) {
  ang += a * b;
  return 0;
}

int ttextos::Salto() {
  return platform::Rand(-2, 2);
}

// It skips under the same condition as pinta and draws exactly kFranjas values, so both consume
// the generator alike.
int ttextos::sorteaSaltos() const {
  if (!img) return 0;
  for (int i = 0; i < kFranjas; ++i) Salto();
  return 0;
}

int ttextos::pinta() const {
  if (!img) return 0;
  Estado2D(platform::ALPHABLEND, 255, 255, 255, 1.0f);
  for (int i = 0; i < kFranjas; ++i) {
    const int j = Salto();
    // The last argument selects image frame i, so picture strip i is drawn at row i.
    platform::DrawImage(img, 0.0f, static_cast<float>(kAltoFranja * i + j), i);
  }
  return 0;
}

// Example: ang 0, strip 12, k 1 gives cos(60°) · 10 = 5 px; neighbouring strips lag by 5 degrees.
float ttextos::OndaX(float a, int i, float k) {
  return CosGrados(a + 5.0f * static_cast<float>(i)) * 10.0f * k;
}

int ttextos::pinta2(float k) const {
  if (!img) return 0;
  Estado2D(platform::ALPHABLEND, 255, 255, 255, 1.0f);
  for (int i = 0; i < kFranjas; ++i) {
    platform::DrawImage(img, OndaX(ang, i, k), static_cast<float>(kAltoFranja * i), i);
  }
  return 0;
}

// Example: "3_7" sets 3 and 7 and returns true, and parts after the second are ignored. "3"
// returns false. "21_0" writes g and n but returns false.
bool ttextos::Ranura(const std::string& arg, int& g, int& n) {
  const std::vector<std::string> partes = platform::SplitString(arg, "_");
  if (partes.size() < 2) return false;
  g = platform::ParseInt(partes[0]);
  n = platform::ParseInt(partes[1]);
  return g >= 0 && g < kGrupos && n >= 0 && n < kIndices;
}

int ttextos::elige(const Tabla& tabla, const std::string& arg) {
  int g = 0;
  int n = 0;
  if (arg != "NULL" && Ranura(arg, g, n)) {
    img = tabla[g][n];
  } else {
    img = nullptr;
  }
  return 0;
}

}  // namespace ostrovar
