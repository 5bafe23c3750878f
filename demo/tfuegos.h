// tfuegos: fire. Camera-facing additive sprites thrown upwards from the world
// origin in a burst when a flash fires; they rise, slow down, fall and fade
// out. All live particles are kept in one type-wide list that actualizaTodo
// advances once per frame. Velocities are world units per unit of dt.
#pragma once

#include <string>
#include <vector>

namespace corvane {
class TSprite;
}

namespace ostrovar {

class tfuegos {
 public:
  float alfa = 1.0f;                // opacity
  float vx = 0, vy = 0, vz = 0;     // velocity
  corvane::TSprite* obj = nullptr;  // the particle
  float valfa = 0;                  // opacity lost per unit of dt
  float vvel = 0;                   // horizontal damping factor (divided by dt each step)

  static std::vector<tfuegos>& lista();

  // The burst: 31 particles from dir + "/fuego.png", "/fuego3.png", "/fuego2.png".
  static int creaFogonazo(const std::string& dir);
  // One particle from the picture `path` (drawn additively), sprite scale
  // random in [scaleMin, scaleMax). A picture that cannot be loaded is
  // reported once and spawns nothing.
  static int crea(const std::string& path, float vx, float vy, float vz, float scaleMin,
                  float scaleMax, float valfa, float vvel);
  // Advances every particle; frees and drops the dead ones.
  static int actualizaTodo(float dt);
  // Frees every particle; the list is empty afterwards.
  static int destruirTodo();

  // One step of this particle; false once it has faded out or fallen below y = -2.
  bool actualiza(float dt);
};

}  // namespace ostrovar
