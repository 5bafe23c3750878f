// tplacton: the plankton field. columns x rows small dark specks that wander
// freely or fly into a formation read from a pixel map (one speck per pixel of
// its top-left columns x rows corner, 4 px apart), fading in where the picture
// is not white. All specks live in one type-wide list.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/draw2d.h"
#include "platform/pixmap.h"

namespace ostrovar {

class tplacton {
 public:
  float x = 0, y = 0;      // current position, pixels
  float dx = 0, dy = 0;    // position being eased towards
  float fx = 0, fy = 0;    // place in the current formation
  float vel = 0;           // easing divisor in [20, 25)
  platform::ImageRef img;  // speck picture, shared by all
  std::uint8_t libre = 1;  // 1 wandering, 0 holding the formation place
  float alfa = 0;          // current opacity
  float dalfa = 0;         // opacity eased towards: 1 where the picture is dark, 0 where white

  static std::vector<tplacton>& lista();
  static int columnas();
  static int filas();

  static int crea(int columns, int rows, const platform::ImageRef& img);
  // Formation from `pixmap` centred at (cx, cy). A null map leaves it
  // unchanged; specks beyond a smaller map's edges stay invisible.
  static int cambiaimagen(const platform::PixmapRef& pixmap, int cx, int cy);
  static int inicia();  // every speck flies to its formation place
  static int libera();  // every speck wanders
  // One easing step; f scales the divisor (the show passes 1).
  static int actualiza(float f);
  // Every speck as a black, trembling dot, in its own 2D overlay.
  static int dibuja();
  // The random numbers dibuja draws for the tremble, without drawing: a
  // frame a seek skips leaves the generator where a drawn one does.
  static int sorteaTemblor();
  static int destruirTodo();
};

}  // namespace ostrovar
