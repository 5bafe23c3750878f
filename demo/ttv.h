// ttv: the live TV picture. The TV frame picture is drawn in the top-left
// corner, the scene is rendered over it into a 128 x 128 viewport there, and
// the corner is copied into the TV texture that the TV rings wear.
#pragma once

#include "platform/draw2d.h"

namespace corvane {
class TCamera;
class TTexture;
}  // namespace corvane

namespace ostrovar {

class ttv {
 public:
  // Captures into `texture` (its top-left width x height of the back buffer).
  // The camera gets the full-screen viewport back.
  int actualiza(corvane::TCamera* camera, const platform::ImageRef& picture,
                corvane::TTexture* texture);
};

}  // namespace ostrovar
