// TGlobal: the engine's world. No instances; its statics open the display,
// set the engine's fixed GL state, hold the world-wide options (ambient light,
// anti-aliasing passes and their sub-pixel jitter) and render, update and
// empty the world.
//
// Display set-up, options and the jitter tables live in global.cpp; the render
// loop (RenderWorld .. UpdateWorld) in render_world.cpp; the collision rules in
// the collision unit.
#pragma once

#include <list>

namespace corvane {

class TCamera;
class TMesh;

class TGlobal {
 public:
  // Display, set by Graphics3D.
  static int width;
  static int height;
  static int mode;
  static int depth;  // colour depth handed to the platform; 0 = a window
  static int rate;   // refresh rate in Hz; also paces Flip(-1)

  // Scene ambient light, 0..1 (AmbientLight takes 0..255).
  static float ambient_red;
  static float ambient_green;
  static float ambient_blue;

  static int vbo_enabled;  // 1: meshes draw from vertex buffer objects

  // Anti-aliasing through the accumulation buffer.
  static int aa_enabled;
  static int aa_passes;
  static int aa_pass;          // pass being rendered; 0 outside RenderWorldAA
  static float jitter[16][2];  // sub-pixel offset (x, y) per pass, in pixels

  // Display set-up and world-wide options (global.cpp). Each returns 0.
  static int Graphics3D(int width, int height, int depth, int mode, int rate);
  static int GraphicsInit();
  static int EnableStates();
  // Separate specular, local viewer, clear depth 1, depth test LEQUAL, nicest
  // perspective correction, alpha test GEQUAL 0.5 (also after EndOverlay2D).
  static int FixedStates();
  static int AmbientLight(float red, float green, float blue);
  static int Wireframe(int enable);
  static int AntiAlias(int samples);

  // Collision rules (collision unit).
  static int ClearCollisions();
  static int Collisions(int src_type, int des_type, int method, int response);

  // World update and render loop (render_world.cpp).
  static int ClearWorld(int entities, int brushes, int textures);
  static int UpdateWorld(float anim_speed);
  static int RenderWorld();
  static int RenderWorldAA();
  static int RenderCamera(TCamera* cam);
  static int AutoFade(TCamera* cam, TMesh* ent);
  static int RenderListAdd(TMesh* mesh, std::list<TMesh*>& list);
  static int UpdateSprites(TCamera* cam, std::list<TMesh*>& list);

  // The jitter table for a pass count (1..16), or null with *passes = 0 when
  // that count has no table. Exposed for tests and tools.
  static const float (*JitterTable(int samples, int* passes))[2];
};

}  // namespace corvane
