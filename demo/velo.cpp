// Wash ramps and the full-screen wash draw.
#include "demo/velo.h"

#include "demo/pinta2d.h"
#include "platform/display.h"
#include "platform/draw2d.h"

namespace ostrovar {

// Overshoot past tope is allowed, capped only at 1. Example: tope 0.8, paso 0.3 gives 0.3, 0.6,
// 0.9, and the next call switches state.
void VeloSube(float& alfa, std::uint8_t& estado, float tope, float paso, std::uint8_t siguiente) {
  if (alfa >= tope) {
    estado = siguiente;
    return;
  }
  alfa += paso;
  if (alfa > 1.0f) alfa = 1.0f;
}

// Reaching 0 only clamps; the following call sets estado to idle.
void VeloBaja(float& alfa, std::uint8_t& estado, float paso) {
  if (alfa <= 0.0f) {
    estado = 0;
    return;
  }
  alfa -= paso;
  if (alfa < 0.0f) alfa = 0.0f;
}

void PintaVelo(int v, float alfa) {
  Estado2D(platform::ALPHABLEND, v, v, v, alfa);
  platform::DrawRect(0.0f, 0.0f, static_cast<float>(platform::DisplayWidth()),
                     static_cast<float>(platform::DisplayHeight()));
}

}  // namespace ostrovar
