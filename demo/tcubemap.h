// tcubemap: a live cube map around an entity (the ball). The six faces are
// rendered from the entity's position, with the entity hidden, straight into
// the cube-map texture that `brocha` carries at layer 0 (on a driver without
// framebuffer objects: into a resolucion x resolucion corner of the window,
// then copied). Each face is drawn over `fondo` (the previous frame's
// picture), since the camera clears only depth and the window holds nothing
// defined before the frame's first drawing.
//
// With `porTurnos` (the show's --fast) the faces are refreshed in turn
// instead: two a frame for reflections (each face every third frame), one a
// frame for the lookup by normal; a map that has gone stale (first use, a
// frame skipped, another target or mode) gets all six at once. Faces of
// different ages then meet at the seams, which the designed look does not have.
#pragma once

#include <cstdint>

namespace corvane {
class TBrush;
class TCamera;
class TEntity;
class TTexture;
}  // namespace corvane

namespace ostrovar {

class tprevio;

class tcubemap {
 public:
  corvane::TTexture* texturacubo = nullptr;  // the cube map, resolucion x resolucion per face
  corvane::TBrush* brocha = nullptr;         // carries texturacubo at layer 0
  int resolucion = 256;                      // face size, pixels
  const tprevio* fondo = nullptr;            // backdrop of every face; none: what the buffer holds
  bool porTurnos = false;                    // refresh a few faces a frame (see above)
  int carasReflejo = 2;                      // faces per update while current, mode 0, by turns
  int carasNormal = 1;                       // the same for a lookup by normal

  static tcubemap crea(int resolucion);
  // Renders the six faces around `target`. mode non-zero: looked up by
  // surface normal; 0: by reflection. The camera keeps its pose and gets the
  // full-screen viewport back.
  int actualiza(corvane::TCamera* camera, corvane::TEntity* target, int mode);

  // Camera rotation (pitch, yaw, roll) of cube face f (0..5).
  static const float kCaras[6][3];

 private:
  int siguiente_ = 0;            // next face to refresh
  std::uint64_t fotograma_ = 0;  // display frame of the last update
  int modo_ = 0;                 // mode and target of the last update (none yet: null)
  corvane::TEntity* objetivo_ = nullptr;
};

}  // namespace ostrovar
