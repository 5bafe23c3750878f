// Camera rig: easing towards the target pose and placement of the camera.
#include "demo/tcamara.h"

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

int tcamara::paso() {
  // A divisor of 0 would divide by zero: it jumps like 1.
  const float t = traveling == 0.0f ? 1.0f : traveling;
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
