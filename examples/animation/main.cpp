// Loading and animating a model: a skinned B3D character twice side by side,
// the left one looping its whole animation, the right one playing the first
// half of it back and forth, switching with a blend every few seconds.
//
//   example_animation MODEL.b3d [--capture DIR] [--frames N] [--window]
//
// Any animated B3D file will do (tests/data/models/b3d/irrlicht/ninja.b3d in
// the source tree, for one); its textures are looked for beside it.
// --capture runs on the virtual clock and writes every frame as
// DIR/000001.png ...; --frames stops after N frames. Escape quits.
#include <cstdio>
#include <string>

#include <corvane/corvane.h>

using namespace corvane;

int main(int argc, char** argv) {
  if (AppArgs(argc, argv) != 2) {
    std::fprintf(stderr,
                 "usage: example_animation MODEL.b3d [--capture DIR] [--frames N] [--window]\n");
    return 2;
  }
  const std::string file = argv[1];
  Graphics3D(640, 480, 0, kGfxWindow, 30);
  if (!GraphicsOpen()) return 1;

  TCamera* camera = CreateCamera(nullptr);
  CameraClsColor(camera, 70, 80, 100);
  TLight* light = CreateLight(kLightDirectional, nullptr);
  RotateEntity(light, 30, 20, 0, 0);
  AmbientLight(90, 90, 90);

  // The size of the model: LoadMesh gives it as one flat mesh to measure.
  TMesh* measure = LoadMesh(file, nullptr);
  if (!measure) return 1;                  // the reason, naming the file, is on standard error
  const float size = MeshHeight(measure);  // characters usually stand on y = 0
  FreeEntity(measure);

  // LoadAnimMesh keeps the bones and the animation. Sequence 0 is all of it.
  TMesh* left = LoadAnimMesh(file, nullptr);
  if (!left) return 1;
  TEntity* right = CopyEntity(left, nullptr);  // shares the geometry and keys
  const float gap = size * 0.6f;
  PositionEntity(left, -gap, 0, 0, 0);
  PositionEntity(right, gap, 0, 0, 0);
  RotateEntity(left, 0, 160, 0, 0);  // turned a little towards the camera
  RotateEntity(right, 0, 200, 0, 0);
  PositionEntity(camera, 0, size * 0.5f, -size * 2.2f, 0);

  const int length = AnimLength(left);  // frames in sequence 0
  Animate(left, 1, 0.5f, 0, 0);         // loop sequence 0 at half a frame per update
  // A second sequence: the first half of the animation.
  const int half = ExtractAnimSeq(right, 0, length / 2, 0);
  Animate(right, 2, 0.5f, half, 0);  // ping-pong

  for (int frame = 0; AppRunning(); ++frame) {
    // Every 90 frames the right one switches sequence, blending over 10 updates.
    if (frame > 0 && frame % 90 == 0) {
      const int next = AnimSeq(right) == half ? 0 : half;
      Animate(right, next == 0 ? 1 : 2, 0.5f, next, 10);
    }
    UpdateWorld(1);  // advances every animation by speed x 1 frames
    RenderWorld();
    BeginOverlay2D();
    Text(8, 8, file.substr(file.find_last_of('/') + 1));  // the file's own name
    Text(8, 460,
         "sequence 0: " + std::to_string(static_cast<int>(AnimTime(left))) + " / " +
             std::to_string(length));
    Text(340, 460,
         "sequence " + std::to_string(AnimSeq(right)) +
             (Animating(right) ? ", playing" : ", stopped"));
    EndOverlay2D();
    Flip(-1);
  }
  EndGraphics();
  return 0;
}
