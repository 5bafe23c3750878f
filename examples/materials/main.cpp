// Lights and materials: a row of spheres painted with brushes (plain, shiny,
// half transparent, full-bright, flat-shaded, additive) under a turning
// directional light, a coloured point light circling them and a spot light
// aimed at the floor.
//
//   example_materials [--capture DIR] [--frames N] [--window]
//
// --capture runs on the virtual clock and writes every frame as
// DIR/000001.png ...; --frames stops after N frames. Escape quits.
#include <cmath>
#include <cstdio>

#include <corvane/corvane.h>

using namespace corvane;

int main(int argc, char** argv) {
  if (AppArgs(argc, argv) != 1) {
    std::fprintf(stderr, "usage: example_materials [--capture DIR] [--frames N] [--window]\n");
    return 2;
  }
  Graphics3D(640, 480, 0, kGfxWindow, 30);
  if (!GraphicsOpen()) return 1;

  TCamera* camera = CreateCamera(nullptr);
  CameraClsColor(camera, 16, 16, 24);
  PositionEntity(camera, 0, 3, -9, 0);
  PointEntity(camera, CreatePivot(nullptr), 0);  // look at the origin
  AmbientLight(40, 40, 50);                      // 0..255; the default is 127.5

  // Three kinds of light (eight at most). Lights shine along their +z axis.
  TLight* sun = CreateLight(kLightDirectional, nullptr);
  LightColor(sun, 200, 200, 190);
  RotateEntity(sun, 45, 0, 0, 0);
  TLight* lamp = CreateLight(kLightPoint, nullptr);
  LightColor(lamp, 255, 120, 40);
  LightRange(lamp, 3);  // intensity 1 at 3 units, falling off as 3 / distance
  TLight* spot = CreateLight(kLightSpot, nullptr);
  LightColor(spot, 80, 160, 255);
  LightConeAngles(spot, 10, 40);  // full angles in degrees
  PositionEntity(spot, 0, 5, 2, 0);
  RotateEntity(spot, 90, 0, 0, 0);  // pitch 90: straight down

  TMesh* floor = CreateCube(nullptr);
  ScaleEntity(floor, 8, 0.1f, 5, 0);
  PositionEntity(floor, 0, -1.2f, 1, 0);
  EntityColor(floor, 150, 150, 150);

  // One brush per sphere; PaintEntity copies the brush's values into the sphere.
  TBrush* brushes[6];
  brushes[0] = CreateBrush(220, 60, 60);  // plain, lit
  brushes[1] = CreateBrush(60, 200, 90);  // shiny
  BrushShininess(brushes[1], 1);
  brushes[2] = CreateBrush(80, 120, 255);  // half transparent: drawn after the opaque ones
  BrushAlpha(brushes[2], 0.5f);
  brushes[3] = CreateBrush(255, 220, 80);  // full-bright: ignores the lights
  BrushFX(brushes[3], kFxFullBright);
  brushes[4] = CreateBrush(200, 200, 200);  // flat shading shows the facets
  BrushFX(brushes[4], kFxFlat);
  brushes[5] = CreateBrush(120, 60, 200);  // added onto what is behind it
  BrushBlend(brushes[5], kBlendAdd);

  for (int i = 0; i < 6; ++i) {
    TMesh* ball = CreateSphere(16, nullptr);
    PaintEntity(ball, brushes[i]);
    FreeBrush(brushes[i]);  // the sphere keeps its own copy
    PositionEntity(ball, -5 + 2.0f * static_cast<float>(i), 0, 0, 0);
    ScaleEntity(ball, 0.8f, 0.8f, 0.8f, 0);
  }

  for (int frame = 0; AppRunning(); ++frame) {
    const float t = static_cast<float>(frame) * 0.04f;  // radians
    PositionEntity(lamp, 5 * std::sin(t), 0.5f, 1.5f * std::cos(t), 0);
    TurnEntity(sun, 0, 1, 0, 0);
    UpdateWorld(1);
    RenderWorld();
    Flip(-1);
  }
  EndGraphics();
  return 0;
}
