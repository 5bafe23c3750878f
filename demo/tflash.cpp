// The flash's rise-and-fall sequence and its full-screen draw.
#include "demo/tflash.h"

#include "demo/velo.h"

namespace ostrovar {

int tflash::activa(float max, float sube, float baja) {
  maximo = max;
  subida = sube;
  bajada = baja;
  estado = 1;
  return 0;
}

int tflash::actualiza(float dt) {
  if (estado == 1) {
    VeloSube(alfa, estado, maximo, dt * subida, 2);
  } else if (estado == 2) {
    VeloBaja(alfa, estado, dt * bajada);
  }
  return 0;
}

int tflash::pinta() const {
  PintaVelo(255, alfa);
  return 0;
}

}  // namespace ostrovar
