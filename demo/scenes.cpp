// Per-scene behaviour: the three tables the frame loop evaluates every frame
// from the script's current scene and camera-move numbers. Rates marked ·dt
// are per unit of the frame timer's dt; angles are degrees.
#include "demo/scenes.h"

#include <algorithm>

#include "demo/pinta2d.h"
#include "demo/tconfetis.h"
#include "demo/tmetablobs.h"
#include "demo/tplacton.h"
#include "engine/corvane.h"
#include "engine/degrees.h"
#include "platform/display.h"
#include "platform/random.h"

namespace ostrovar {

namespace {

// Drift of the camera rig's offsets, each value times dt.
struct Deriva {
  float x = 0, y = 0, z = 0, pitch = 0, yaw = 0, roll = 0;
};

void Aplica(tcamara& rig, const Deriva& d, float dt) {
  rig.desx += d.x * dt;
  rig.desy += d.y * dt;
  rig.desz += d.z * dt;
  rig.desax += d.pitch * dt;
  rig.desay += d.yaw * dt;
  rig.desaz += d.roll * dt;
}

// The drift of each (scene, camera move); moves without an entry drift nothing.
Deriva DerivaDe(int escena, int cam) {
  struct Fila {
    int escena, cam;
    Deriva d;
  };
  static const Fila kTabla[] = {
      {2, 0, {0, -0.0125f, 0, -0.1f, 0, 0}},
      {2, 1, {0, 0, 0, 0, 0, 0.5f}},
      {2, 2, {0.01f, 0.01f, 0, 0.015f, 0.125f, 0}},
      {2, 3, {0, -0.006f, 0, -0.15f, 0, -0.25f}},
      {3, 0, {0, 0.015f, -0.002f, 0.1f, 0, 0}},
      {3, 1, {0, 0, 0.002f, 0, 0, 0.2f}},
      {4, 0, {0, 0.009f, 0, 0.09f, 0, 0}},
      {4, 1, {0, 0, 0.002f, 0, 0, 0.2f}},
      {5, 0, {-0.018f, 0, 0, 0, -0.32f, 0}},
      {5, 1, {0, 0.02f, 0, 0.094f, 0, 0}},
      {6, 0, {0, 0, 0, 0, 0, -0.25f}},
      {7, 1, {0, 0.0125f, 0, -0.1f, 0, 0}},
      {7, 2, {0, 0, 0, 0, 0, 0.5f}},
      {7, 3, {0.001f, 0.005f, 0, 0.05f, 0.1f, 0}},
      {7, 4, {0, -0.017f, 0, -0.17f, 0, -0.002f}},
      {8, 0, {0, 0.015f, -0.001f, 0.1f, 0, 0}},
      {8, 1, {0, 0, 0.002f, 0, 0, -0.2f}},
  };
  for (const Fila& f : kTabla)
    if (f.escena == escena && f.cam == cam) return f.d;
  return {};
}

// One frame in five or so: five confetti pieces high above the stage.
void Confeti() {
  if (platform::Rand(1, 100) >= 20) return;
  for (int i = 0; i < 5; ++i) {
    const float x = platform::Rnd(-5.0f, 5.0f);
    const float y = platform::Rnd(8.0f, 10.0f);
    const float z = platform::Rnd(-5.0f, 5.0f);
    tconfetis::crea(x, y, z, 0.0f, 0.0f, 0.0f);
  }
}

// The ball eases down to y = 3, 1/(divisor·dt) of the way per frame.
void BajaBola(Production& p, float divisor, float dt) {
  const float y = corvane::EntityY(p.a.bola, 0);
  if (y > 3.0f) corvane::PositionEntity(p.a.bola, 0.0f, y + (3.0f - y) / (divisor * dt), 0.0f, 0);
}

void Grito(tcartoonMesh& c) {
  c.ponanimacion(0, 1, 0.2f, 0.05f, 2);
}
void Palmada(tcartoonMesh& c) {
  c.ponanimacion(4, 5, 0.2f, 0.05f, 2);
}

void Cubo(Production& p, int modo) {
  ++p.mapRefreshes;
  if (p.simulating) return;  // six renders of a frame nobody sees
  p.cubemap.actualiza(p.a.camara, p.a.bola, modo);
}

void Sol(const Production& p, float x, float y, int r = 255, int g = 255, int b = 255) {
  corvane::BeginOverlay2D();
  Estado2D(platform::ALPHABLEND, r, g, b, 1.0f);
  platform::SetRotation(p.sun);
  platform::SetScale(4.0f, 4.0f);
  platform::DrawImage(p.a.sol, x, y);
  corvane::EndOverlay2D();
}

// Background, the captures over it, the background again, the mirror picture;
// scenes 2 to 5 and 7 also refresh the TV texture.
void PaseEspejo(Production& p, const platform::ImageRef& fondo, bool tele) {
  // The captures only see the top-left corner (the mirror's half-size
  // viewport holds the TV's 128 x 128); the second background covers the rest.
  const int w = platform::DisplayWidth(), h = platform::DisplayHeight();
  platform::SetViewport2D(0, 0, std::max(w / 2, 128), std::max(h / 2, 128));
  DrawBackground(fondo);
  platform::SetViewport2D(0, 0, w, h);
  p.mirror.actualiza(p.a.camara);
  if (tele) p.tv.actualiza(p.a.camara, p.a.tvimg, p.a.tvtex);
  // The flipped mirror picture is drawn solid over the whole screen, so the
  // background under it only shows when there is no picture.
  if (!p.mirror.render) DrawBackground(fondo);
  p.mirror.dibuja();
}

}  // namespace

void DrawBackground(const platform::ImageRef& img) {
  corvane::BeginOverlay2D();
  Estado2D(platform::SOLIDBLEND, 255, 255, 255, 1.0f);
  platform::DrawImageRect(img, 0.0f, 0.0f, static_cast<float>(platform::DisplayWidth()),
                          static_cast<float>(platform::DisplayHeight()));
  corvane::EndOverlay2D();
}

void UpdateScene(Production& p) {
  const float dt = p.sync.dt;
  const int cam = p.camara();
  auto& bixos = p.a.bixos;
  auto deriva = [&] { Aplica(p.rig, DerivaDe(p.escena(), cam), dt); };
  auto shout = [&](std::initializer_list<int> quienes) {
    if (!p.shout) return;
    for (int i : quienes) Grito(bixos[static_cast<std::size_t>(i)]);
    p.shout = false;
  };
  auto clap = [&](std::initializer_list<int> quienes) {
    if (!p.clap) return;
    for (int i : quienes) Palmada(bixos[static_cast<std::size_t>(i)]);
    p.clap = false;
  };
  switch (p.escena()) {
    case 1:
      shout({0});
      break;
    case 2:
      deriva();
      if (cam == 3) {
        corvane::ShowEntity(p.a.bola);
        Cubo(p, 0);
        BajaBola(p, 15.0f, dt);
      }
      break;
    case 3:
      Cubo(p, 1);
      deriva();
      tmetablobs::actualiza();
      shout({0, 1, 2, 3});
      break;
    case 4:
      Cubo(p, 1);
      deriva();
      tmetablobs::actualiza();
      break;
    case 5:
      Confeti();
      deriva();
      tmetablobs::actualiza();
      clap({0, 1, 2, 3});
      break;
    case 6: {
      tmetablobs::actualiza();
      tplacton::actualiza(1.0f);
      corvane::TurnEntity(p.a.bola, 0.5f * dt, 0.0f, 0.5f * dt, 0);
      const float xz = 1.5f + 0.5f * corvane::CosDeg(p.phase1);
      corvane::ScaleEntity(p.a.bola, xz, 1.5f + 0.5f * corvane::SinDeg(p.phase2), xz, 0);
      p.phase1 += 1.0f;
      p.phase2 -= 0.5f;
      deriva();
      break;
    }
    case 7:
      shout({0});
      Cubo(p, 1);
      deriva();
      if (cam == 4) BajaBola(p, 35.0f, dt);
      tmetablobs::actualiza();
      break;
    case 8:
      Confeti();
      tmetablobs::actualiza();
      Cubo(p, 1);
      shout({2, 3});
      clap({1, 0});
      deriva();
      break;
    case 9:
      Confeti();
      tmetablobs::actualiza();
      Cubo(p, 1);
      corvane::TurnEntity(p.a.corona, 0.0f, 0.5f * dt, 0.0f, 0);
      break;
    case 10:
      corvane::TurnEntity(p.a.corona, 0.0f, 0.5f * dt, 0.0f, 0);
      break;
    default:
      break;
  }
}

void PreRender(Production& p) {
  const Assets& a = p.a;
  switch (p.escena()) {
    case 0:
      // Nothing is drawn yet: the captures see the previous frame behind
      // the world. The title's glow comes from before its background.
      p.previo.pinta();
      p.mirror.actualiza(a.camara);
      p.bloom.actualiza(a.camara);
      DrawBackground(a.bg4);
      return;
    case 1:
    case 9:
    case 10:
    case 8:
      PaseEspejo(p, p.escena() == 8 ? a.bg1 : a.bg00, false);
      break;
    case 2:
      PaseEspejo(p, a.bg4b, true);
      break;
    case 3:
    case 7:
      PaseEspejo(p, a.bg2, true);
      break;
    case 4:
      PaseEspejo(p, a.bg1, true);
      break;
    case 5:
      PaseEspejo(p, a.bg3, true);
      tmetablobs::dibuja(200, 100, 0);
      break;
    case 6:
      DrawBackground(a.bg5);
      DrawBackground(a.bg5);
      tmetablobs::dibuja(50, 25, 0);
      break;
    default:
      return;  // no background: the frame builds on the previous one
  }
  // Scenes 1 to 10: the glow is rendered last, over the pass's pictures
  // (with --fast it is sampled from the finished frame instead).
  if (!p.fast) p.bloom.actualiza(a.camara);
}

void CaptureGlow(Production& p) {
  if (p.escena() >= 1 && p.escena() <= 10 && p.fast) p.bloom.muestrea();
}

void PostRender(Production& p) {
  const int cam = p.camara();
  switch (p.escena()) {
    case 1:
      tmetablobs::dibuja(0, 200, 50);
      Sol(p, 580, 60);
      break;
    case 2:
      tmetablobs::dibuja(200, 100, 0);
      break;
    case 3:
      tmetablobs::dibuja(0, 100, 50);
      if (cam == 0) Sol(p, 60, 60);
      if (cam == 1) Sol(p, 580, 60);
      break;
    case 4:
      tmetablobs::dibuja(0, 0, 200);
      if (cam == 0) Sol(p, 60, 60);
      if (cam == 1) Sol(p, 580, 420);
      break;
    case 5:
      tmetablobs::dibuja(100, 50, 0);
      break;
    case 6:
      tplacton::dibuja();
      break;
    case 7:
      tmetablobs::dibuja(0, 200, 50);
      break;
    case 8:
      tmetablobs::dibuja(0, 0, 200);
      if (cam == 0) Sol(p, 60, 60, 255, 200, 0);
      if (cam == 1) Sol(p, 580, 60);
      break;
    case 9:
    case 10:
      Sol(p, 580, 60);
      break;
    default:
      break;
  }
}

}  // namespace ostrovar
