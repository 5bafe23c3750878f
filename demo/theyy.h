// theyy: the shout picture, shown at full opacity by the "imgheyy" event and
// faded out by 0.05 per frame (per frame, not scaled by dt): gone 20 frames later.
#pragma once

#include <string>

#include "platform/draw2d.h"

namespace ostrovar {

class theyy {
 public:
  float alfa = 0.0f;       // current opacity; may dip just below 0 (drawing clamps)
  platform::ImageRef img;  // the shout picture

  // Loads the picture with default flags. A picture that cannot be loaded has
  // been reported by the loader; the object then draws nothing.
  static theyy crea(const std::string& path);
  int activa();
  int actualiza(float x);  // the argument is not used
  // The picture at (0, 0) at `alfa`; between BeginOverlay2D and EndOverlay2D.
  int pinta() const;
};

}  // namespace ostrovar
