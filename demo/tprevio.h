// tprevio: the previous frame's picture. OpenGL leaves the back buffer
// undefined after a swap (with the scaled full-screen swap it even holds a
// scaled copy of the frame), yet some captures run before anything has been
// drawn in a frame: the cube-map faces, and scene 0's mirror and glow. They
// are made to see what a kept buffer would hold there, the top-left corner of
// the frame last presented, copied back as their backdrop; so they look the
// same on every driver. The corner stays in a texture: kept and put back by
// copies inside the GL, never read back nor drawn.
#pragma once

namespace corvane {
class TTexture;
}

namespace ostrovar {

class tprevio {
 public:
  corvane::TTexture* tex = nullptr;  // the last presented frame's top-left corner; black at first

  // A corner of at least ancho x alto pixels, opaque black until the first frame.
  static tprevio crea(int ancho, int alto);
  // Keeps the back buffer's corner; call with the frame finished, before the flip.
  int guarda();
  // Puts the kept corner back at the top-left of the current target (the
  // window, or a texture being drawn into); only its top-left ancho x alto
  // pixels when given (a capture needs no more).
  int pinta(int ancho = 0, int alto = 0) const;
};

}  // namespace ostrovar
