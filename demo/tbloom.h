// tbloom: a cheap glow. Each frame the world is rendered into a viewport of a
// few pixels (screen size / resolucion), grabbed into an image, and in the
// final overlay that image is drawn stretched over the screen four times,
// additively and faintly, each copy `amplitud` px larger towards the top left.
// The four copies are summed on the CPU into one screen-covering glow picture
// at capture time, so the overlay costs one full-screen pass instead of four.
#pragma once

#include "platform/draw2d.h"
#include "platform/pixmap.h"

namespace corvane {
class TCamera;
}

namespace ostrovar {

class tbloom {
 public:
  platform::ImageRef img;     // last grabbed glow image; none before the first capture
  float intensidad = 0.0f;    // alpha of each copy, 0..1
  float amplitud = 0.0f;      // growth step of the copies, pixels
  float resolucion = 1.0f;    // screen-size divisor of the capture viewport
  platform::ImageRef brillo;  // the four copies summed, drawn over the whole screen

  static tbloom crea(float intensidad, float amplitud, float resolucion);
  // Renders the world into the top-left capture viewport and grabs it; the
  // camera's viewport is the full screen again afterwards.
  int actualiza(corvane::TCamera* camera);
  // The same capture taken from the frame already drawn, without an extra
  // render: each captured pixel is the average of a kLadoMuestra-pixel square
  // of the screen around the centre of its cell of a screen-wide grid. On
  // software GL the extra render costs a tenth of a frame, this almost nothing.
  int muestrea();
  static constexpr int kLadoMuestra = 16;
  // The four stretched copies; between BeginOverlay2D and EndOverlay2D.
  int dibuja() const;
  // The sum of the four copies of `captura`, each faded by `intensidad` and
  // sampled as the filtered stretch would, for a screen of ancho x alto; the
  // picture is a quarter of the screen's size (or the capture's, if larger)
  // and is meant to be stretched over the whole screen additively.
  static platform::PixmapRef Suma(const platform::Pixmap& captura, float intensidad, float amplitud,
                                  int ancho, int alto);

  struct Rect {
    float x, y, w, h;
  };
  // Capture viewport size for a screen of ancho x alto, fractions cut off.
  static void TamCaptura(int ancho, int alto, float resolucion, int& w, int& h);
  // Rectangle of copy i (0..3): corner (-f, -f), size (ancho + f, alto + f), f = i·amplitud.
  static Rect Copia(int i, float amplitud, int ancho, int alto);

 private:
  // Keeps `captura` (none: no glow) and the summed glow made from it.
  void Adopta(const platform::PixmapRef& captura);
};

}  // namespace ostrovar
