// Fire: the burst, one particle's load, rise, fall and fade, and the list passes.
#include "demo/tfuegos.h"

#include <set>

#include "demo/particulas.h"
#include "engine/corvane.h"
#include "engine/sprite.h"
#include "platform/random.h"

namespace ostrovar {

namespace {

// One group of the burst: pictures, count, velocity ranges, scale range, fade, damping.
struct Grupo {
  const char* imagen;
  int cuantos;
  float vx0, vx1, vy0, vy1, vz0, vz1;
  float escMin, escMax;
  float valfa, vvel;
};

constexpr Grupo kFogonazo[] = {
    {"/fuego.png", 12, -0.125f, 0.125f, 0.1f, 0.75f, -0.125f, 0.125f, 0.1f, 1.0f, 0.01f, 0.9f},
    {"/fuego3.png", 12, -0.25f, 0.25f, 0.1f, 0.5f, -0.125f, 0.125f, 0.75f, 2.0f, 0.015f, 0.95f},
    {"/fuego2.png", 7, -0.25f, 0.25f, 0.1f, 0.5f, -0.25f, 0.25f, 0.05f, 0.1f, 0.005f, 0.97f},
};

}  // namespace

std::vector<tfuegos>& tfuegos::lista() {
  // Kept until the process ends, like every production object.
  static auto* vivos = new std::vector<tfuegos>();
  return *vivos;
}

int tfuegos::creaFogonazo(const std::string& dir) {
  for (const Grupo& g : kFogonazo) {
    for (int i = 0; i < g.cuantos; ++i) {
      // Drawn one after the other: the order fixes the random sequence.
      const float vx = platform::Rnd(g.vx0, g.vx1);
      const float vy = platform::Rnd(g.vy0, g.vy1);
      const float vz = platform::Rnd(g.vz0, g.vz1);
      crea(dir + g.imagen, vx, vy, vz, g.escMin, g.escMax, g.valfa, g.vvel);
    }
  }
  return 0;
}

int tfuegos::crea(const std::string& path, float vx, float vy, float vz, float scaleMin,
                  float scaleMax, float valfa, float vvel) {
  // A picture that failed once is not tried again: without it the particle
  // would be a plain white square, and every burst would repeat the message.
  static auto* fallidas = new std::set<std::string>();
  if (fallidas->count(path)) return 0;
  corvane::TSprite* s = corvane::LoadSprite(path, corvane::kTexColor, nullptr);
  if (!s) return 0;
  if (!corvane::TTexture::GetBrushTexture(&s->brush, 0)) {
    fallidas->insert(path);
    corvane::FreeEntity(s);
    return 0;
  }
  const float esc = platform::Rnd(scaleMin, scaleMax);
  corvane::ScaleSprite(s, esc, esc);
  tfuegos f;
  f.obj = s;
  f.vx = vx;
  f.vy = vy;
  f.vz = vz;
  f.valfa = valfa;
  f.vvel = vvel;
  f.alfa = 1.0f;
  lista().push_back(f);
  return 0;
}

bool tfuegos::actualiza(float dt) {
  const float x = corvane::EntityX(obj, 0) + vx * dt;
  const float y = corvane::EntityY(obj, 0) + vy * dt;
  const float z = corvane::EntityZ(obj, 0) + vz * dt;
  corvane::PositionEntity(obj, x, y, z, 0);
  vx = vx * (vvel / dt);
  vz = vz * (vvel / dt);
  vy -= 0.005f * dt;
  if (alfa > 0.0f) {
    alfa -= valfa * dt;
    corvane::EntityAlpha(obj, alfa);
  }
  return !(alfa <= 0.0f || y < -2.0f);
}

int tfuegos::actualizaTodo(float dt) {
  return ActualizaParticulas(lista(), dt);
}

int tfuegos::destruirTodo() {
  return DestruyeParticulas(lista());
}

}  // namespace ostrovar
