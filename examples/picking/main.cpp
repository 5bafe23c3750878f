// Picking under the mouse: a field of shapes seen from above at an angle; the
// shape under the pointer lights up, a marker sits where the pointer's ray
// meets it (on the floor too), and a click of the left button lifts the shape
// up or puts it down again.
//
//   example_picking [--capture DIR] [--frames N] [--window]
//
// A capture run (--capture) moves a pretend pointer along a fixed path and
// clicks on the way, instead of reading the mouse, so every run draws the same
// frames. --frames stops after N frames. Escape quits.
#include <cstdio>
#include <cstring>
#include <string>

#include <corvane/corvane.h>

using namespace corvane;

namespace {

struct Pointer {
  int x, y;    // window pixels, y downward
  bool click;  // the left button was pressed since the last frame
};

// The pretend pointer of a capture run: along the front row of shapes and back
// every 120 frames (6 display pixels a frame), clicking on the way out over the
// first box (frame 12) and the second (frame 45), so each is lifted on one pass
// and put down on the next.
Pointer ScriptedPointer(int frame) {
  const int t = frame % 120;
  return {100 + 6 * (t < 60 ? t : 120 - t), 293, t == 12 || t == 45};
}

Pointer MousePointer() {
  return {MouseX(), MouseY(), MouseHit(kMouseLeft) > 0};
}

}  // namespace

int main(int argc, char** argv) {
  bool scripted = false;
  for (int i = 1; i < argc; ++i) scripted = scripted || std::strcmp(argv[i], "--capture") == 0;
  if (AppArgs(argc, argv) != 1) {
    std::fprintf(stderr, "usage: example_picking [--capture DIR] [--frames N] [--window]\n");
    return 2;
  }
  Graphics3D(640, 480, 0, kGfxWindow, 30);
  if (!GraphicsOpen()) return 1;

  TCamera* camera = CreateCamera(nullptr);
  CameraClsColor(camera, 25, 30, 40);
  PositionEntity(camera, 0, 9, -9, 0);
  RotateEntity(camera, 45, 0, 0, 0);
  TLight* light = CreateLight(kLightDirectional, nullptr);
  RotateEntity(light, 60, 30, 0, 0);

  // The floor is pickable by its triangles but never lifted.
  TMesh* floor = CreateCube(nullptr);
  ScaleEntity(floor, 7, 0.1f, 5, 0);
  PositionEntity(floor, 0, -0.1f, 0, 0);
  EntityColor(floor, 70, 80, 70);
  EntityPickMode(floor, kPickPolygon, 1);

  // A grid of shapes: boxes picked by their triangles, balls by a sphere.
  TMesh* shapes[12];
  for (int i = 0; i < 12; ++i) {
    const bool ball = i % 2 == 1;
    shapes[i] = ball ? CreateSphere(12, nullptr) : CreateCube(nullptr);
    ScaleEntity(shapes[i], 0.6f, 0.6f, 0.6f, 0);
    PositionEntity(shapes[i], -4.5f + 3.0f * static_cast<float>(i % 4),
                   0.6f, -3 + 3.0f * static_cast<float>(i / 4), 0);
    EntityColor(shapes[i], 90, 110, 200);
    if (ball) {
      EntityRadius(shapes[i], 0.6f, 0);  // world units: the scaled ball's radius
      EntityPickMode(shapes[i], kPickSphere, 1);
    } else {
      EntityPickMode(shapes[i], kPickPolygon, 1);
    }
  }
  TMesh* marker = CreateSphere(8, nullptr);
  ScaleEntity(marker, 0.12f, 0.12f, 0.12f, 0);
  EntityColor(marker, 255, 60, 60);
  EntityFX(marker, kFxFullBright);

  TEntity* lit = nullptr;
  for (int frame = 0; AppRunning(); ++frame) {
    // CameraPick uses the view of the camera's last render (null before the first).
    const Pointer p = scripted ? ScriptedPointer(frame) : MousePointer();
    if (lit) EntityColor(lit, 90, 110, 200);
    lit = nullptr;
    TEntity* hit =
        frame > 0 ? CameraPick(camera, static_cast<float>(p.x), static_cast<float>(p.y)) : nullptr;
    if (hit) {
      PositionEntity(marker, PickedX(), PickedY(), PickedZ(), 1);
      ShowEntity(marker);
      if (hit != floor) {
        lit = hit;
        EntityColor(lit, 255, 220, 80);
        if (p.click) TranslateEntity(hit, 0, EntityY(hit, 1) > 1 ? -1.0f : 1.0f, 0, 1);
      }
    } else {
      HideEntity(marker);
    }
    UpdateWorld(1);
    RenderWorld();
    BeginOverlay2D();
    Text(8, 8, hit ? "under the pointer: " + EntityClass(hit) + (hit == floor ? " (floor)" : "")
                   : "under the pointer: nothing");
    Text(p.x - 4, p.y - 8, "+");
    EndOverlay2D();
    Flip(-1);
  }
  EndGraphics();
  return 0;
}
