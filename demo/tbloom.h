// tbloom: a cheap glow. Each frame the world is rendered into a viewport of a
// few pixels (screen size / resolucion), grabbed into an image, and in the
// final overlay that image is drawn stretched over the screen four times,
// additively and faintly, each copy `amplitud` px larger towards the top left.
#pragma once

#include "platform/draw2d.h"

namespace corvane {
class TCamera;
}

namespace ostrovar {

class tbloom {
 public:
  platform::ImageRef img;   // last grabbed glow image; none before the first capture
  float intensidad = 0.0f;  // alpha of each copy, 0..1
  float amplitud = 0.0f;    // growth step of the copies, pixels
  float resolucion = 1.0f;  // screen-size divisor of the capture viewport

  static tbloom crea(float intensidad, float amplitud, float resolucion);
  // Renders the world into the top-left capture viewport and grabs it; the
  // camera's viewport is the full screen again afterwards.
  int actualiza(corvane::TCamera* camera);
  // The four stretched copies; between BeginOverlay2D and EndOverlay2D.
  int dibuja() const;

  struct Rect {
    float x, y, w, h;
  };
  // Capture viewport size for a screen of ancho x alto, fractions cut off.
  static void TamCaptura(int ancho, int alto, float resolucion, int& w, int& h);
  // Rectangle of copy i (0..3): corner (-f, -f), size (ancho + f, alto + f), f = i·amplitud.
  static Rect Copia(int i, float amplitud, int ancho, int alto);
};

}  // namespace ostrovar
