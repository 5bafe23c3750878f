// tconfetis: confetti. Each piece is a full copy of a small template mesh,
// textured with one of the seven frames of the confetti texture, that tumbles
// (its vertices are rotated a little every frame) and falls under a light
// gravity until it drops below the floor y = 0. All live pieces are kept in
// one type-wide list that actualizaTodo advances once per frame.
// Velocities are world units and tumble rates degrees, per unit of dt.
#pragma once

#include <string>
#include <vector>

namespace corvane {
class TMesh;
class TTexture;
}  // namespace corvane

namespace ostrovar {

class tconfetis {
 public:
  float vx = 0, vy = 0, vz = 0;   // velocity
  float vax = 0, vay = 0;         // tumble rates about x and y, in [-10, 10)
  corvane::TMesh* obj = nullptr;  // this piece: a copy of the template

  // Type-wide state: live pieces, the hidden template mesh (scaled 0.75) and
  // the 7-frame confetti texture. Null before inicializa or when it failed.
  static std::vector<tconfetis>& lista();
  static corvane::TMesh* plantilla;
  static corvane::TTexture* textura;

  // Loads the template mesh and the texture (frames of 8 x 8 pixels). A file
  // that cannot be loaded is reported: without the mesh crea spawns nothing,
  // without the texture the pieces are untextured.
  static int inicializa(const std::string& meshPath, const std::string& texPath);
  // One piece at (x, y, z) with velocity (vx, vy, vz), random frame, random
  // start orientation and random tumble rates.
  static int crea(float x, float y, float z, float vx, float vy, float vz);
  // Advances every piece; frees and drops those below the floor.
  static int actualizaTodo(float dt);
  // Frees every piece; the list is empty afterwards.
  static int destruirTodo();

  // One step of this piece; true while it is alive (y >= 0 after the move).
  bool actualiza(float dt);
};

}  // namespace ostrovar
