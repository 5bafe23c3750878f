// TLight: an entity that drives one of the eight fixed-function GL lights:
// directional, point or spot, with a diffuse colour, a range and a cone.
// `light_list` holds the lights; each camera render calls every light's
// Update after the view matrix is loaded, so positions and directions reach
// GL in the camera's eye space.
#pragma once

#include <list>

#include "engine/entity.h"

namespace corvane {

class TLight : public TEntity {
 public:
  using LightList = std::list<TLight*>;

  int light_type = 0;                  // 1 directional, 2 point, 3 spot; 0 as directional
  float range = 0.001f;                // reciprocal of the range (default range 1000)
  float red = 1, green = 1, blue = 1;  // diffuse, 0..1
  float inner_ang = 0;                 // half the inner cone angle, degrees (kept, unused)
  float outer_ang = 45;                // half the outer cone angle: the GL spot cut-off

  LightList::iterator light_link{};  // place in light_list

  static int light_no;   // 1-based GL light used by the last Update
  static int no_lights;  // lights holding a GL light
  static int max_lights;
  static const int gl_light[8];  // GL_LIGHT0 .. GL_LIGHT7
  static LightList& light_list;  // lives for the whole process

  // A new light, or null when eight lights already hold GL lights.
  static TLight* CreateLight(int type, TEntity* parent);

  TLight* CopyEntity(TEntity* parent) override;
  int FreeEntity() override;
  int Update() override;

  int LightRange(float new_range);
  int LightColor(float r, float g, float b);      // 0..255
  int LightConeAngles(float inner, float outer);  // full angles, degrees
};

}  // namespace corvane
