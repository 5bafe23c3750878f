// 2D overlay and text: labels that follow 3D objects across the screen
// (CameraProject turns a world point into window pixels), a frame counter and
// clock, and the engine's scene inspector drawn over the world.
//
//   example_overlay [--capture DIR] [--frames N] [--window]
//
// Keypad: + and - choose the inspected entity's descendants, 1..5 its pages.
// --capture runs on the virtual clock and writes every frame as
// DIR/000001.png ...; --frames stops after N frames. Escape quits.
#include <cmath>
#include <cstdio>
#include <string>

#include <corvane/corvane.h>

using namespace corvane;

int main(int argc, char** argv) {
  if (AppArgs(argc, argv) != 1) {
    std::fprintf(stderr, "usage: example_overlay [--capture DIR] [--frames N] [--window]\n");
    return 2;
  }
  Graphics3D(640, 480, 0, kGfxWindow, 30);
  if (!GraphicsOpen()) return 1;

  TCamera* camera = CreateCamera(nullptr);
  CameraClsColor(camera, 30, 30, 40);
  PositionEntity(camera, 0, 2, -9, 0);
  RotateEntity(camera, 10, 0, 0, 0);
  TLight* light = CreateLight(kLightDirectional, nullptr);
  RotateEntity(light, 40, 20, 0, 0);

  // Three shapes on a turning pivot, each named for its label.
  TPivot* pivot = CreatePivot(nullptr);
  NameEntity(pivot, "carousel");
  TMesh* shapes[3] = {CreateCube(pivot), CreateSphere(16, pivot), CreateCone(16, 1, pivot)};
  const char* names[3] = {"cube", "sphere", "cone"};
  for (int i = 0; i < 3; ++i) {
    NameEntity(shapes[i], names[i]);
    EntityColor(shapes[i], i == 0 ? 230 : 80, i == 1 ? 230 : 80, i == 2 ? 230 : 80);
    TurnEntity(shapes[i], 0, 120.0f * static_cast<float>(i), 0, 0);
    MoveEntity(shapes[i], 0, 0, 3);
  }

  for (int frame = 0; AppRunning(); ++frame) {
    TurnEntity(pivot, 0, 1, 0, 0);
    UpdateWorld(1);
    RenderWorld();  // the projection below uses this render's view

    BeginOverlay2D();  // 2D from here to EndOverlay2D, in window pixels, y downward
    for (TMesh* shape : shapes) {
      CameraProject(camera, EntityX(shape, 1), EntityY(shape, 1) + 1.3f, EntityZ(shape, 1));
      if (EntityInView(shape, camera))
        Text(static_cast<int>(ProjectedX()) - 20, static_cast<int>(ProjectedY()),
             EntityName(shape));
    }
    DebugEntity(pivot, camera);  // the inspector, down the left of the window
    Text(470, 8, "frame " + std::to_string(frame) + ", " + std::to_string(Millisecs()) + " ms");
    EndOverlay2D();
    Flip(-1);
  }
  EndGraphics();
  return 0;
}
