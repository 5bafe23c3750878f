// The 2D effects' drawing-state helper.
#include "demo/pinta2d.h"

#include "platform/draw2d.h"

namespace ostrovar {

void Estado2D(int blend, int r, int g, int b, float alfa) {
  platform::SetBlend(blend);
  platform::SetColor(r, g, b);
  platform::SetAlpha(alfa);
  platform::SetRotation(0.0f);
  platform::SetScale(1.0f, 1.0f);
}

}  // namespace ostrovar
