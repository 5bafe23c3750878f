// tcubemap: a live cube map around an entity (the ball). The six faces are
// rendered from the entity's position, with the entity hidden, into a
// resolucion x resolucion corner and copied into the cube-map texture that
// `brocha` carries at layer 0.
//
// Six extra renders a frame are more than software GL affords at 30 frames a
// second, so while updates come every frame the faces are refreshed in turn:
// two a frame for reflections (each face every third frame), one a frame for
// the lookup by normal, which lights the ball and changes slowly. A map that
// has gone stale (first use, a frame skipped, another target or mode) gets
// all six at once.
#pragma once

#include <cstdint>

namespace corvane {
class TBrush;
class TCamera;
class TEntity;
class TTexture;
}  // namespace corvane

namespace ostrovar {

class tcubemap {
 public:
  corvane::TTexture* texturacubo = nullptr;  // the cube map, resolucion x resolucion per face
  corvane::TBrush* brocha = nullptr;         // carries texturacubo at layer 0
  int resolucion = 256;                      // face size, pixels
  int carasReflejo = 2;                      // faces per update while current, mode 0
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
