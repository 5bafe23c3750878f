// tfade: the black full-screen curtain. fadeout brings it in (alfa towards 1),
// fadein takes it away (alfa towards 0), by `vel`·dt per frame. Used by the
// loading sequence, the "fadein"/"fadeout" events and the script's STOP.
#pragma once

#include <cstdint>

namespace ostrovar {

class tfade {
 public:
  float alfa = 0.0f;        // current opacity of the curtain, 0..1
  float vel = 0.0f;         // opacity change per unit of dt
  std::uint8_t estado = 0;  // 0 idle, 1 fading in (curtain going), 2 fading out (curtain coming)

  static tfade crea() { return tfade{}; }
  int fadein(float v);
  int fadeout(float v);
  // One step. A state change is recognised one step after the limit is reached.
  int actualiza(float dt);
  // Fills the screen in black at `alfa`; between BeginOverlay2D and EndOverlay2D.
  int pinta() const;
};

}  // namespace ostrovar
