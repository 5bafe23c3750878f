// ttextos: one full-screen text picture at a time, drawn as 60 horizontal
// strips of 640 x 8 pixels. pinta() jitters each strip vertically by -2..2 px
// every frame; pinta2(k) waves them sideways (scene 6). The picture comes from
// the show's text table, chosen by the "texto" event.
#pragma once

#include <array>
#include <string>

#include "platform/draw2d.h"

namespace ostrovar {

class ttextos {
 public:
  static constexpr int kFranjas = 60;    // strips per picture
  static constexpr int kAltoFranja = 8;  // strip height in pixels
  static constexpr int kGrupos = 21;     // text table groups 0..20
  static constexpr int kIndices = 11;    // indices 0..10 per group
  using Tabla = std::array<std::array<platform::ImageRef, kIndices>, kGrupos>;

  float ang = 0.0f;        // wave phase in degrees; only grows
  platform::ImageRef img;  // current strip picture (60 frames); none = no text

  static ttextos crea() { return ttextos{}; }
  // ang += a·b (the frame loop passes 5 and dt).
  int actualiza(float a, float b);
  // Strips at x 0, y 8·i + a fresh random -2..2 each.
  int pinta() const;
  // The jitter pinta draws, without drawing: a frame a seek skips leaves the
  // random generator where a drawn one does.
  int sorteaSaltos() const;
  // Strips at x = cos(ang + 5·i)·10·k (degrees), y 8·i.
  int pinta2(float k) const;

  // The "texto" event's choice: "NULL", a malformed argument or one outside
  // the table gives no picture; otherwise the table's slot [G][N] (maybe empty).
  int elige(const Tabla& tabla, const std::string& arg);
  // Parses "G_N" into a slot inside the table; false for anything else.
  static bool Ranura(const std::string& arg, int& g, int& n);
  // x offset of strip i in the wave.
  static float OndaX(float ang, int i, float k);

 private:
  static int Salto();  // one strip's vertical jitter, -2..2 px, from the show's generator
};

}  // namespace ostrovar
