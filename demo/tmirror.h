// tmirror: the floor reflection. The scene is rendered from the camera
// mirrored in the plane y = 0 into a reduced top-left viewport, grabbed into an
// image, and later drawn flipped upside down over the whole screen (16 pixels
// past its bottom edge), so the floor seems to reflect the scene.
#pragma once

#include "platform/draw2d.h"

namespace corvane {
class TCamera;
class TEntity;
}  // namespace corvane

namespace ostrovar {

class tmirror {
 public:
  float resolucion = 0.5f;    // fraction of the screen size used for the capture
  platform::ImageRef render;  // the last grabbed reflection; none before the first capture

  static tmirror crea(float resolucion);
  // Renders and grabs the reflection. The camera keeps its pose and gets the
  // full-screen viewport back.
  int actualiza(corvane::TCamera* camera);
  // The flipped reflection over the screen (own BeginOverlay2D/EndOverlay2D).
  int dibuja() const;

  // Position and rotation (degrees) of an entity. The capture passes keep the
  // camera's local pose and put it back bit for bit afterwards.
  struct Pose {
    float x, y, z, pitch, yaw, roll;
    static Pose Lee(corvane::TEntity* e, int glob);
    void Pon(corvane::TEntity* e, int glob) const;
  };
  // The pose mirrored in the plane y = 0: (x, -y, z), (-pitch, yaw, -roll).
  static Pose Espejo(const Pose& p);
};

}  // namespace ostrovar
