// Confetti: template loading, spawning, tumbling fall and the list passes.
#include "demo/tconfetis.h"

#include "demo/particulas.h"
#include "engine/corvane.h"
#include "engine/geometry/mesh.h"
#include "platform/random.h"

namespace ostrovar {

corvane::TMesh* tconfetis::plantilla = nullptr;
corvane::TTexture* tconfetis::textura = nullptr;

std::vector<tconfetis>& tconfetis::lista() {
  // Kept until the process ends, like every production object.
  static auto* vivos = new std::vector<tconfetis>();
  return *vivos;
}

int tconfetis::inicializa(const std::string& meshPath, const std::string& texPath) {
  plantilla = corvane::LoadMesh(meshPath, nullptr);  // the reader names a bad file
  if (plantilla) {
    corvane::ScaleMesh(plantilla, 0.75f, 0.75f, 0.75f);
    corvane::HideEntity(plantilla);
  }
  textura = corvane::LoadAnimTexture(texPath, corvane::kTexColor, 8, 8, 0, 7);
  return 0;
}

int tconfetis::crea(float x, float y, float z, float vx, float vy, float vz) {
  if (!plantilla) return 0;
  tconfetis c;
  c.obj = corvane::CopyMesh(plantilla, nullptr);
  if (!c.obj) return 0;
  if (textura) corvane::EntityTexture(c.obj, textura, platform::Rand(0, 6), 0);
  corvane::EntityFX(c.obj, corvane::kFxNoCull);
  corvane::EntityShininess(c.obj, 1.0f);
  // Drawn one after the other: the order fixes the random sequence.
  const int a = platform::Rand(0, 360);
  const int b = platform::Rand(0, 360);
  const int d = platform::Rand(0, 360);
  corvane::RotateMesh(c.obj, static_cast<float>(a), static_cast<float>(b), static_cast<float>(d));
  corvane::PositionEntity(c.obj, x, y, z, 0);
  c.vax = platform::Rnd(-10.0f, 10.0f);
  c.vay = platform::Rnd(-10.0f, 10.0f);
  c.vx = vx;
  c.vy = vy;
  c.vz = vz;
  lista().push_back(c);
  return 0;
}

bool tconfetis::actualiza(float dt) {
  corvane::RotateMesh(obj, vax * dt, vay * dt, 0.0f);
  const float x = corvane::EntityX(obj, 0) + vx * dt;
  const float y = corvane::EntityY(obj, 0) + vy * dt;
  const float z = corvane::EntityZ(obj, 0) + vz * dt;
  corvane::PositionEntity(obj, x, y, z, 0);
  vx = vx * (0.99f / dt);
  vz = vz * (0.99f / dt);
  if (vy > -0.05f) vy -= 0.00125f * dt;  // gravity up to a terminal speed of 0.05
  return y >= 0.0f;
}

int tconfetis::actualizaTodo(float dt) {
  return ActualizaParticulas(lista(), dt);
}

int tconfetis::destruirTodo() {
  return DestruyeParticulas(lista());
}

}  // namespace ostrovar
