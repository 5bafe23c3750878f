// A small game on the installed engine alone (corvane.h, no SDL): a window, a
// camera, a light, a textured cube, an animated B3D character falling onto a
// collision floor, and a pick under the mouse pointer.
//
//   consumer [--frames N] [--window] [CHARACTER.b3d]
//
// Run headless it checks itself: the character lands on the floor, its
// animation advances, and with the pointer moved over the cube a pick under
// it finds the cube. Exit status 0 when all of that held, 1 otherwise (or
// without a display).
#include <corvane/corvane.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

using namespace corvane;

namespace {

constexpr int kFloorType = 1, kWalkerType = 2;

// An 8 x 8 checker of orange and white, made in memory.
TTexture* CheckerTexture() {
  TTexture* tex = CreateTexture(8, 8, kTexColor, 1);
  std::vector<std::uint32_t> argb(64);
  for (int i = 0; i < 64; ++i) argb[i] = ((i / 8 + i % 8) % 2) ? 0xFFFF8000u : 0xFFFFFFFFu;
  WriteTexture(tex, argb, 0);
  return tex;
}

}  // namespace

int main(int argc, char** argv) {
  argc = AppArgs(argc, argv);
  if (argc < 0) return 2;
  const std::string character_file = argc > 1 ? argv[1] : "";

  AppTitle("consumer");
  Graphics3D(160, 120, 0, kGfxWindow, 60);
  if (!GraphicsOpen()) {
    std::printf("consumer: no display\n");
    return 1;
  }
  TCamera* cam = CreateCamera(nullptr);
  PositionEntity(cam, 0, 3, -8, 0);
  TurnEntity(cam, 15, 0, 0, 0);
  TLight* light = CreateLight(kLightDirectional, nullptr);
  TurnEntity(light, 45, 30, 0, 0);

  TMesh* cube = CreateCube(nullptr);
  EntityTexture(cube, CheckerTexture(), 0, 0);
  PositionEntity(cube, -2, 1, 0, 0);
  EntityPickMode(cube, kPickPolygon, 1);

  // The floor: a flat box whose triangles stop the walker.
  TMesh* floor = CreateCube(nullptr);
  ScaleEntity(floor, 10, 0.1f, 10, 0);
  EntityColor(floor, 80, 160, 80);
  EntityType(floor, kFloorType, 0);
  Collisions(kWalkerType, kFloorType, kCollidePolygon, kResponseSlideXZ);

  // The character falls onto the floor while it plays its animation.
  TMesh* walker = character_file.empty() ? CreateSphere(8, nullptr)
                                         : LoadAnimMesh(character_file, nullptr);
  if (!walker) return 1;  // the engine has said why
  FitMesh(walker, -0.5f, 0, -0.5f, 1, 2, 1, 1);
  PositionEntity(walker, 2, 3, 0, 0);
  EntityRadius(walker, 0.5f, 1.0f);
  EntityType(walker, kWalkerType, 0);
  const bool animated = Animate(walker, 1, 1.0f, 0, 0) == 0 && AnimLength(walker) > 0;

  int frames = 0;
  TEntity* picked = nullptr;
  while (AppRunning()) {
    TranslateEntity(walker, 0, -0.1f, 0, 0);  // gravity
    TurnEntity(cube, 0, 2, 0, 0);
    UpdateWorld(1);
    RenderWorld();
    ++frames;
    if (frames == 2) {
      // Point at the cube's centre and click, as a player would.
      CameraProject(cam, EntityX(cube, 1), EntityY(cube, 1), EntityZ(cube, 1));
      MoveMouse(static_cast<int>(ProjectedX()), static_cast<int>(ProjectedY()));
    }
    if (frames >= 2) picked = CameraPick(cam, static_cast<float>(MouseX()), static_cast<float>(MouseY()));
    BeginOverlay2D();
    Text(2, 2, picked == cube ? "cube picked" : "");
    EndOverlay2D();
    Flip(0);
    if (frames >= 40) break;
  }
  const float walker_y = EntityY(walker, 1);
  const bool landed = std::fabs(walker_y - 1.05f) < 0.2f && CountCollisions(walker) > 0;
  const bool advanced = !animated || AnimTime(walker) > 0;
  std::printf("consumer: %d frames, walker at y %.2f%s, animation %s, pick %s\n", frames, walker_y,
              landed ? " (on the floor)" : "", animated ? (advanced ? "playing" : "stuck") : "none",
              picked == cube ? "found the cube" : "missed");
  ClearWorld(1, 1, 1);
  EndGraphics();
  return landed && advanced && picked == cube ? 0 : 1;
}
