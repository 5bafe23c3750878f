// A program on the installed engine alone: corvane.h and the Corvane package.
// Opens a window, draws a lit cube for two frames and exits; exit status 1
// when no display could be opened.
#include <corvane.h>

#include <cstdio>

int main(int argc, char** argv) {
  using namespace corvane;
  if (AppArgs(argc, argv) != 1) return 2;
  Graphics3D(64, 64, 0, kGfxWindow, 60);
  if (!GraphicsOpen()) {
    std::printf("consumer: no display\n");
    return 1;
  }
  TCamera* cam = CreateCamera(nullptr);
  CameraClsMode(cam, kClsClear, kClsClear);
  TLight* light = CreateLight(kLightDirectional, nullptr);
  TurnEntity(light, 30, 20, 0, 0);
  TMesh* cube = CreateCube(nullptr);
  PositionEntity(cube, 0, 0, 4, 0);
  EntityFX(cube, kFxFullBright);
  for (int frame = 0; frame < 2; ++frame) {
    RenderWorld();
    BeginOverlay2D();
    Text(2, 2, "ok");
    EndOverlay2D();
    Flip(0);
  }
  ClearWorld(1, 1, 1);
  EndGraphics();
  std::printf("consumer: display opened\n");
  return 0;
}
