// Render to texture and cube maps: a "TV" screen showing what a second
// camera sees (rendered into a 128 x 128 corner of the window and copied into
// a texture), and a mirror ball whose cube map is rendered from its centre,
// one face per direction, every frame.
//
//   example_render_to_texture [--capture DIR] [--frames N] [--window]
//
// --capture runs on the virtual clock and writes every frame as
// DIR/000001.png ...; --frames stops after N frames. Escape quits.
#include <cstdio>

#include <corvane/corvane.h>

using namespace corvane;

namespace {

constexpr int kTexSize = 128;  // pixels; textures are powers of two

// Renders the world through `camera` into the top-left kTexSize square and
// copies it into `texture` (a cube map: into the face chosen with SetCubeFace).
void RenderInto(TCamera* camera, TTexture* texture) {
  ShowEntity(camera);
  RenderWorld();  // only shown cameras render
  BackBufferToTex(texture, 0, 0);
  HideEntity(camera);
}

}  // namespace

int main(int argc, char** argv) {
  if (AppArgs(argc, argv) != 1) {
    std::fprintf(stderr,
                 "usage: example_render_to_texture [--capture DIR] [--frames N] [--window]\n");
    return 2;
  }
  Graphics3D(640, 480, 0, kGfxWindow, 30);
  if (!GraphicsOpen()) return 1;

  TCamera* main_camera = CreateCamera(nullptr);
  CameraClsColor(main_camera, 20, 20, 30);
  PositionEntity(main_camera, 0, 2, -8, 0);
  RotateEntity(main_camera, 12, 0, 0, 0);
  TLight* light = CreateLight(kLightDirectional, nullptr);
  RotateEntity(light, 40, 30, 0, 0);

  // Some coloured blocks to look at, turning round the middle.
  TPivot* carousel = CreatePivot(nullptr);
  for (int i = 0; i < 6; ++i) {
    TMesh* block = CreateCube(carousel);
    EntityColor(block, i % 2 ? 255 : 60, i % 3 ? 200 : 60, i % 3 ? 60 : 255);
    TurnEntity(block, 0, 60.0f * static_cast<float>(i), 0, 0);
    MoveEntity(block, 0, 0, 4);  // along its own +z: out from the middle
    ScaleEntity(block, 0.5f, 0.5f, 0.5f, 0);
  }

  // The TV: a flat box whose front face shows the texture the second camera fills.
  TTexture* screen = CreateTexture(kTexSize, kTexSize, kTexColor, 1);
  TMesh* tv = CreateCube(nullptr);
  ScaleEntity(tv, 1.2f, 1.2f, 0.05f, 0);
  PositionEntity(tv, -2.2f, 2.2f, 0, 0);
  EntityTexture(tv, screen, 0, 0);
  EntityFX(tv, kFxFullBright);
  TCamera* tv_camera = CreateCamera(nullptr);
  CameraViewport(tv_camera, 0, 0, kTexSize, kTexSize);
  CameraClsColor(tv_camera, 40, 70, 40);
  PositionEntity(tv_camera, 0, 6, 0, 0);
  RotateEntity(tv_camera, 90, 0, 0, 0);  // looking straight down
  HideEntity(tv_camera);

  // The mirror ball: a cube map filled by a 90-degree camera at its centre.
  TTexture* env = CreateTexture(kTexSize, kTexSize, kTexColor | kTexCubeMap, 1);
  SetCubeMode(env, kCubeReflection);
  TMesh* ball = CreateSphere(24, nullptr);
  PositionEntity(ball, 1.5f, 0, 0, 0);
  EntityTexture(ball, env, 0, 0);
  TCamera* cube_camera = CreateCamera(nullptr);
  CameraViewport(cube_camera, 0, 0, kTexSize, kTexSize);  // square: zoom 1 is 90 degrees
  CameraRange(cube_camera, 0.1f, 100);
  CameraClsColor(cube_camera, 90, 140, 210);  // a sky for the ball to reflect
  PositionEntity(cube_camera, 1.5f, 0, 0, 0);
  HideEntity(cube_camera);
  // The direction each face looks (pitch, yaw), in the kCube... order.
  const float kFaces[6][2] = {{0, 90}, {0, 0}, {0, -90}, {0, 180}, {-90, 0}, {90, 0}};

  while (AppRunning()) {
    TurnEntity(carousel, 0, 1, 0, 0);
    UpdateWorld(1);

    // Off-screen passes first, with the main camera hidden; the main render
    // clears the corner they used.
    HideEntity(main_camera);
    RenderInto(tv_camera, screen);
    HideEntity(ball);  // the ball does not see itself
    for (int face = 0; face < 6; ++face) {
      RotateEntity(cube_camera, kFaces[face][0], kFaces[face][1], 0, 0);
      SetCubeFace(env, face);
      RenderInto(cube_camera, env);
    }
    ShowEntity(ball);
    ShowEntity(main_camera);

    RenderWorld();
    Flip(-1);
  }
  EndGraphics();
  return 0;
}
