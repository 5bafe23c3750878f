// tcubemap: a live cube map around an entity (the ball). The six faces are
// rendered from the entity's position, with the entity hidden, into a
// resolucion x resolucion corner and copied into the cube-map texture that
// `brocha` carries at layer 0.
#pragma once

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

  static tcubemap crea(int resolucion);
  // Renders the six faces around `target`. mode non-zero: looked up by
  // surface normal; 0: by reflection. The camera keeps its pose and gets the
  // full-screen viewport back.
  int actualiza(corvane::TCamera* camera, corvane::TEntity* target, int mode);

  // Camera rotation (pitch, yaw, roll) of cube face f (0..5).
  static const float kCaras[6][3];
};

}  // namespace ostrovar
