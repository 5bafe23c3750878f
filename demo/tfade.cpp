// The fade's curtain sequence and its full-screen draw.
#include "demo/tfade.h"

#include "demo/velo.h"

namespace ostrovar {

int tfade::fadein(float v) {
  vel = v;
  estado = 1;
  return 0;
}

int tfade::fadeout(float v) {
  vel = v;
  estado = 2;
  return 0;
}

int tfade::actualiza(float dt) {
  if (estado == 2) {
    VeloSube(alfa, estado, 1.0f, dt * vel, 0);
  } else if (estado == 1) {
    VeloBaja(alfa, estado, dt * vel);
  }
  return 0;
}

int tfade::pinta() const {
  PintaVelo(0, alfa);
  return 0;
}

}  // namespace ostrovar
