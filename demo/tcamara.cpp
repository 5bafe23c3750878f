// Camera rig: easing towards the target pose and placement of the camera.
#include "demo/tcamara.h"

#include <limits>

#include "demo/pinta2d.h"
#include "engine/entity.h"
#include "platform/draw2d.h"
#include "platform/text.h"

namespace ostrovar {

int tcamara::mueve(float tx, float ty, float tz, float tpitch, float tyaw, float troll,
                   float trav) {
  dx = tx;
  dy = ty;
  dz = tz;
  dax = tpitch;
  day = tyaw;
  daz = troll;
  traveling = trav;
  desx = desy = desz = 0.0f;
  desax = desay = desaz = 0.0f;
  return 0;
}

float tcamara::Divisor(float trav) {
  // Below 1 each step overshoots the target, below 0.5 (or negative) further
  // every frame, off to infinity; 0 would divide by zero. All jump like 1.
  return trav >= 1.0f && trav < std::numeric_limits<float>::infinity() ? trav : 1.0f;
}

int tcamara::paso() {
  const float t = Divisor(traveling);
  x += (dx - x) / t;
  y += (dy - y) / t;
  z += (dz - z) / t;
  ax += (dax - ax) / t;
  ay += (day - ay) / t;
  az += (daz - az) / t;
  return 0;
}

int tcamara::actualiza(corvane::TEntity* camera) {
  paso();
  if (!camera) return 0;
  camera->PositionEntity(x + desx, y + desy, z + desz, 0);
  camera->RotateEntity(ax + desax, ay + desay, az + desaz, 0);
  return 0;
}

int tcamara::pondatos() const {
  Estado2D(platform::SOLIDBLEND, 0, 255, 0, 1.0f);
  struct Linea {
    const char* rotulo;
    float valor;
    float px, py;
  };
  const Linea lineas[] = {
      {"X:", x, 100, 10},      {"Y:", y, 100, 30},      {"Z:", z, 100, 50},
      {"AX:", ax, 200, 10},    {"AY:", ay, 200, 30},    {"AZ:", az, 200, 50},
      {"DX:", dx, 100, 110},   {"DY:", dy, 100, 130},   {"DZ:", dz, 100, 150},
      {"DAX:", dax, 200, 110}, {"DAY:", day, 200, 130}, {"DAZ:", daz, 200, 150},
  };
  for (const Linea& l : lineas) {
    platform::DrawText(l.rotulo + platform::FormatFloat(l.valor), l.px, l.py);
  }
  return 0;
}

}  // namespace ostrovar
