// The first steps: a display, a camera, a light, a triangle built vertex by
// vertex, and a cube wearing a texture made in memory.
//
//   example_first [--capture DIR] [--frames N] [--window]
//
// --capture runs on the virtual clock and writes every frame as
// DIR/000001.png ...; --frames stops after N frames. Escape quits.
#include <cstdint>
#include <cstdio>
#include <vector>

#include <corvane/corvane.h>

using namespace corvane;

int main(int argc, char** argv) {
  // The options every Corvane program shares; anything else is a mistake here.
  if (AppArgs(argc, argv) != 1) {
    std::fprintf(stderr, "usage: example_first [--capture DIR] [--frames N] [--window]\n");
    return 2;
  }
  Graphics3D(640, 480, 0, kGfxWindow, 30);  // a 640 x 480 window, 30 frames a second
  if (!GraphicsOpen()) return 1;            // the reason is on standard error

  // The camera looks along its +z axis; step it back to see the origin.
  TCamera* camera = CreateCamera(nullptr);
  CameraClsColor(camera, 40, 60, 90);
  PositionEntity(camera, 0, 0, -6, 0);
  TLight* light = CreateLight(kLightDirectional, nullptr);
  RotateEntity(light, 30, -40, 0, 0);  // shining forward, down and to the right

  // A triangle: three vertices with colours, corners clockwise as seen from
  // the front. Vertex colours show with kFxVertexColor; full-bright ignores the
  // lights, so the colours appear as given.
  TMesh* triangle = CreateMesh(nullptr);
  TSurface* surface = CreateSurface(triangle, nullptr);
  const int a = AddVertex(surface, -1, -1, 0, 0, 1, 0);
  const int b = AddVertex(surface, 0, 1, 0, 0.5f, 0, 0);
  const int c = AddVertex(surface, 1, -1, 0, 1, 1, 0);
  VertexColor(surface, a, 255, 0, 0, 1);
  VertexColor(surface, b, 0, 255, 0, 1);
  VertexColor(surface, c, 0, 0, 255, 1);
  AddTriangle(surface, a, b, c);
  UpdateNormals(triangle);
  EntityFX(triangle, kFxVertexColor | kFxFullBright | kFxNoCull);
  PositionEntity(triangle, -1.6f, 0, 0, 0);

  // A 64 x 64 checkerboard written into a texture (pixels 0xAARRGGBB, top row first).
  TTexture* checker = CreateTexture(64, 64, kTexColor | kTexMipmapped, 1);
  std::vector<std::uint32_t> pixels(64 * 64);
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x)
      pixels[static_cast<std::size_t>(y * 64 + x)] =
          ((x / 16 + y / 16) % 2) ? 0xFFE0A030u : 0xFFF4F4F4u;
  WriteTexture(checker, pixels, 0);

  TMesh* cube = CreateCube(nullptr);  // -1..1 on each axis, each face textured 0..1
  EntityTexture(cube, checker, 0, 0);
  ScaleEntity(cube, 0.8f, 0.8f, 0.8f, 0);
  PositionEntity(cube, 1.6f, 0, 0, 0);

  // The frame loop: move things, render, present. Speeds are per frame.
  while (AppRunning()) {
    TurnEntity(cube, 0.7f, 1.3f, 0, 0);  // degrees a frame
    TurnEntity(triangle, 0, 1.0f, 0, 0);
    UpdateWorld(1);
    RenderWorld();
    Flip(-1);
  }
  EndGraphics();
  return 0;
}
