// tflash: the white full-screen flash started by the script's "flash" event.
// Opacity rises by `subida`·dt per frame up to `maximo`, then falls by
// `bajada`·dt back to 0. Drawn in the final overlay, under the fade.
#pragma once

#include <cstdint>

namespace ostrovar {

class tflash {
 public:
  float alfa = 0.0f;        // current opacity, 0..1
  float subida = 0.0f;      // opacity gained per unit of dt
  float bajada = 0.0f;      // opacity lost per unit of dt
  std::uint8_t estado = 0;  // 0 idle, 1 rising, 2 falling
  float maximo = 0.0f;      // opacity at which the rise turns into the fall

  static tflash crea() { return tflash{}; }
  // Starts a rise from the current opacity, whatever the state.
  int activa(float max, float sube, float baja);
  // One step. A state change is recognised one step after the limit is reached.
  int actualiza(float dt);
  // Fills the screen in white at `alfa`; between BeginOverlay2D and EndOverlay2D.
  int pinta() const;
};

}  // namespace ostrovar
