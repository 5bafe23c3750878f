// A first-person walk through a small level on the flat function layer: a
// checkered floor, a flight of steps up to a platform, a ramp down its side,
// walls all round and a few pillars. The walker is an ellipsoid (0.5 wide,
// 1 high in radius) that collides with the level's triangles: gravity pulls
// it down, it slides along walls and pillars, climbs the low steps and walks
// the ramp without sliding back (response 3 limits a slide to the walker's own
// horizontal motion).
//
//   example_walk [--capture DIR] [--frames N] [--window]
//
// Arrow keys: up/down walk, left/right turn. Escape quits. --capture runs on
// the virtual clock and walks a fixed path instead of reading the keys,
// writing every frame as DIR/000001.png ...; --frames stops after N frames.
// Everything here comes through corvane.h, the engine's public interface.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include <corvane/corvane.h>

using namespace corvane;

namespace {

// Collision types: the walker and the level.
constexpr int kWalker = 1;
constexpr int kLevel = 2;

constexpr float kWalkSpeed = 0.12f;  // units per frame (30 frames a second)
constexpr float kTurnSpeed = 3.0f;   // degrees per frame
constexpr float kGravity = 0.012f;   // units per frame, added to the fall speed every frame
constexpr float kMaxFall = 0.5f;     // units per frame

// A box-shaped part of the level: a cube scaled to half-sizes (hx, hy, hz)
// with its centre at (x, y, z).
TMesh* Block(float x, float y, float z, float hx, float hy, float hz, float r, float g, float b) {
  TMesh* m = CreateCube(nullptr);
  ScaleEntity(m, hx, hy, hz, 0);
  PositionEntity(m, x, y, z, 0);
  EntityColor(m, r, g, b);
  EntityType(m, kLevel, 0);
  return m;
}

// The quad p, p+u, p+u+v, p+v, its front face along u x v, uv 0..reps.
void Quad(TSurface* s, const float p[3], const float u[3], const float v[3], float reps) {
  const int a = AddVertex(s, p[0], p[1], p[2], 0, 0, 0);
  const int b = AddVertex(s, p[0] + u[0], p[1] + u[1], p[2] + u[2], 0, reps, 0);
  const int c =
      AddVertex(s, p[0] + u[0] + v[0], p[1] + u[1] + v[1], p[2] + u[2] + v[2], reps, reps, 0);
  const int d = AddVertex(s, p[0] + v[0], p[1] + v[1], p[2] + v[2], reps, 0, 0);
  AddTriangle(s, a, b, c);
  AddTriangle(s, a, c, d);
}

TTexture* Checker() {
  TTexture* t = CreateTexture(64, 64, kTexColor | kTexMipmapped, 1);
  std::vector<std::uint32_t> px(64 * 64);
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x)
      px[static_cast<size_t>(y) * 64 + x] = ((x / 32 + y / 32) & 1) ? 0xFF8C9AA8u : 0xFFD8DDE2u;
  WriteTexture(t, px, 0);
  return t;
}

void BuildLevel() {
  // Floor, 40 x 40, facing up.
  TMesh* floor = CreateMesh(nullptr);
  const float fp[3] = {-20, 0, -20}, fu[3] = {0, 0, 40}, fv[3] = {40, 0, 0};
  Quad(CreateSurface(floor, nullptr), fp, fu, fv, 20);
  UpdateNormals(floor);
  EntityTexture(floor, Checker(), 0, 0);
  EntityType(floor, kLevel, 0);

  // Walls round the floor.
  Block(0, 2, 20.5f, 21, 2, 0.5f, 120, 130, 160);
  Block(0, 2, -20.5f, 21, 2, 0.5f, 120, 130, 160);
  Block(20.5f, 2, 0, 0.5f, 2, 20, 120, 130, 160);
  Block(-20.5f, 2, 0, 0.5f, 2, 20, 120, 130, 160);

  // Five steps of 0.3 up to a platform 1.5 high (z 7..12).
  for (int i = 0; i < 5; ++i) {
    const float h = 0.3f * static_cast<float>(i + 1);
    Block(0, h / 2, 2.5f + static_cast<float>(i), 2, h / 2, 0.5f, 200, 150, 90);
  }
  Block(0, 0.75f, 9.5f, 2, 0.75f, 2.5f, 200, 150, 90);

  // A ramp from the platform's right edge (x = 2, height 1.5) down to the
  // floor at x = 9: a wedge whose sloping top faces up and to +x.
  TMesh* ramp = CreateMesh(nullptr);
  TSurface* rs = CreateSurface(ramp, nullptr);
  const float top_p[3] = {2, 1.5f, 7}, top_u[3] = {0, 0, 5}, top_v[3] = {7, -1.5f, 0};
  Quad(rs, top_p, top_u, top_v, 1);
  const float side_p[3] = {2, 0, 7}, side_u[3] = {0, 1.5f, 0}, side_v[3] = {0, 0, 5};
  Quad(rs, side_p, side_u, side_v, 1);  // its back, against the platform, facing -x
  UpdateNormals(ramp);
  EntityColor(ramp, 110, 170, 110);
  EntityType(ramp, kLevel, 0);

  // Pillars.
  const float pillars[4][2] = {{-8, -6}, {8, -6}, {-12, 6}, {12, 13}};
  for (const auto& p : pillars) {
    TMesh* c = CreateCylinder(16, 1, nullptr);
    ScaleEntity(c, 0.6f, 2, 0.6f, 0);
    PositionEntity(c, p[0], 2, p[1], 0);
    EntityColor(c, 210, 200, 180);
    EntityType(c, kLevel, 0);
  }
}

// The fixed path of a capture run: what the arrow keys would do on a frame.
struct Input {
  int walk = 0;  // 1 forward, -1 back
  int turn = 0;  // 1 left, -1 right
};

Input ScriptedInput(long frame) {
  // Up the steps onto the platform, turn right, down the ramp, past a pillar,
  // into the far wall at an angle; then circle.
  if (frame < 20) return {0, 0};    // land and settle
  if (frame < 190) return {1, 0};   // across the floor, up the steps onto the platform
  if (frame < 220) return {0, -1};  // face +x (90 degrees right)
  if (frame < 290) return {1, 0};   // down the ramp
  if (frame < 320) return {0, -1};  // face -z
  if (frame < 600) return {1, 0};   // glancing off a pillar, on to the far wall
  if (frame < 615) return {0, -1};  // turn 45 degrees toward the wall
  if (frame < 700) return {1, 0};   // pressing into the wall: slides along it
  return {1, 1};
}

Input KeyInput() {
  Input in;
  in.walk = KeyDown(kKeyUp) - KeyDown(kKeyDown);
  in.turn = KeyDown(kKeyLeft) - KeyDown(kKeyRight);
  return in;
}

int Usage() {
  std::fprintf(stderr, "usage: example_walk [--capture DIR] [--frames N] [--window]\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  bool scripted = false;
  for (int i = 1; i < argc; ++i) scripted = scripted || std::strcmp(argv[i], "--capture") == 0;
  if (AppArgs(argc, argv) != 1) return Usage();
  AppTitle("Corvane walk example");
  Graphics3D(640, 480, 0, 2, 30);
  if (!GraphicsOpen()) return 1;  // the reason is on standard error

  AmbientLight(90, 90, 100);
  TLight* sun = CreateLight(kLightDirectional, nullptr);
  RotateEntity(sun, 50, -30, 0, 0);
  BuildLevel();

  // The walker: an ellipsoid with the camera at eye height.
  TPivot* walker = CreatePivot(nullptr);
  EntityRadius(walker, 0.5f, 1.0f);
  PositionEntity(walker, 0, 1.2f, -10, 0);
  EntityType(walker, kWalker, 0);
  TCamera* eye = CreateCamera(walker);
  PositionEntity(eye, 0, 0.7f, 0, 0);
  RotateEntity(eye, 8, 0, 0, 0);
  CameraRange(eye, 0.1f, 100);
  CameraClsColor(eye, 150, 185, 220);

  // Slide along the level; a slide is never longer horizontally than the step.
  Collisions(kWalker, kLevel, kCollidePolygon, kResponseSlideXZ);

  float fall = 0;  // units per frame, downward
  for (long frame = 0; AppRunning(); ++frame) {
    const Input in = scripted ? ScriptedInput(frame) : KeyInput();
    TurnEntity(walker, 0, kTurnSpeed * static_cast<float>(in.turn), 0, 0);
    MoveEntity(walker, 0, 0, kWalkSpeed * static_cast<float>(in.walk));
    fall = std::fmin(fall + kGravity, kMaxFall);
    TranslateEntity(walker, 0, -fall, 0, 0);

    UpdateWorld(1);  // collisions move the walker back out of the level

    // Standing on something (a contact facing up) stops the fall.
    for (int i = 1; i <= CountCollisions(walker); ++i)
      if (CollisionNY(walker, i) > 0.5f) fall = 0;

    RenderWorld();
    BeginOverlay2D();
    Text(8, 8, "Arrows: walk and turn   Esc: quit");
    char where[96];
    std::snprintf(where, sizeof where, "x %.2f  y %.2f  z %.2f  contacts %d", EntityX(walker, 1),
                  EntityY(walker, 1), EntityZ(walker, 1), CountCollisions(walker));
    Text(8, 24, where);
    EndOverlay2D();
    Flip(-1);
  }
  ClearWorld(1, 1, 1);
  EndGraphics();
  return 0;
}
