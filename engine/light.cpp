// TLight: creation (claims the next GL light), per-render GL light set-up,
// copying and freeing (releases the highest GL light in use).
#include "engine/light.h"

#include <GL/glew.h>

namespace corvane {

int TLight::light_no = 0;
int TLight::no_lights = 0;
int TLight::max_lights = 8;
const int TLight::gl_light[8] = {GL_LIGHT0, GL_LIGHT1, GL_LIGHT2, GL_LIGHT3,
                                 GL_LIGHT4, GL_LIGHT5, GL_LIGHT6, GL_LIGHT7};
// The list is allocated and never deleted, so the reference stays valid to the end of the process.
TLight::LightList& TLight::light_list = *new LightList;

TLight* TLight::CreateLight(int type, TEntity* parent) {
  // When every GL light is taken, this returns without allocating anything.
  if (no_lights >= max_lights) return nullptr;
  auto* light = new TLight;
  light->light_type = type;
  light->class_name = "Light";

  const GLenum id = gl_light[no_lights++];
  glEnable(id);
  const GLfloat white[4] = {1.0f, 1.0f, 1.0f, 1.0f};
  glLightfv(id, GL_SPECULAR, white);
  // For point and spot lights, constant attenuation is 0, so the linear term set in Update alone
  // sets falloff. With LightRange(1000), range is 0.001, and at distance 500 the factor is
  // 1/(0.001·500) = 2.
  if (type > 1) glLightf(id, GL_CONSTANT_ATTENUATION, 0.0f);
  if (type == 3) glLightf(id, GL_SPOT_EXPONENT, 10.0f);

  light->light_link = light_list.insert(light_list.end(), light);
  light->RegisterEntity(parent);
  return light;
}

TLight* TLight::CopyEntity(TEntity* parent) {
  auto* copy = new TLight;
  CopyEntityBase(copy, parent);
  copy->light_link = light_list.insert(light_list.end(), copy);
  copy->light_type = light_type;
  copy->range = range;
  copy->red = red;
  copy->green = green;
  copy->blue = blue;
  copy->inner_ang = inner_ang;
  copy->outer_ang = outer_ang;
  return copy;
}

// This disables the highest GL light in use, whichever light enabled it. Update's turn-taking then
// gives the remaining lights the lower slots.
int TLight::FreeEntity() {
  light_list.erase(light_link);
  if (no_lights > 0) {
    --no_lights;
    glDisable(gl_light[no_lights]);
  }
  return TEntity::FreeEntity();
}

int TLight::Update() {
  // Lights take GL lights in turn; with no light freed the k-th light of
  // light_list always gets GL_LIGHT0 + k - 1.
  ++light_no;
  // With three lights, successive calls use 1, 2, 3, 1, … so each camera render must call every
  // light once, in list order.
  if (light_no > no_lights) light_no = 1;
  const GLenum id = gl_light[light_no - 1];

  if (Hidden() == 1) {
    glDisable(id);
    return 0;
  }
  glEnable(id);
  glPushMatrix();
  // Multiplying the entity matrix onto the loaded view matrix puts the position into eye space.
  glMultMatrixf(mat.data());

  const bool positional = light_type > 1;
  // With w = 0, the light is directional and shines along the entity's local -z. With w = 1, it
  // sits at the entity's origin.
  const GLfloat position[4] = {0.0f, 0.0f, positional ? 0.0f : 1.0f, positional ? 1.0f : 0.0f};
  glLightfv(id, GL_POSITION, position);
  const GLfloat diffuse[4] = {red, green, blue, 1.0f};
  glLightfv(id, GL_DIFFUSE, diffuse);
  if (positional) glLightf(id, GL_LINEAR_ATTENUATION, range);
  if (light_type == 3) {
    const GLfloat direction[3] = {0.0f, 0.0f, -1.0f};
    glLightfv(id, GL_SPOT_DIRECTION, direction);
    glLightf(id, GL_SPOT_CUTOFF, outer_ang);
  }
  glPopMatrix();
  return 0;
}

int TLight::LightRange(float new_range) {
  // For example, a range of 1000 is stored as 0.001, and Update hands it to GL as linear
  // attenuation.
  range = 1.0f / new_range;
  return 0;
}

int TLight::LightColor(float r, float g, float b) {
  // For example, LightColor(255, 128, 0) stores 1, about 0.502, and 0.
  red = r / 255.0f;
  green = g / 255.0f;
  blue = b / 255.0f;
  return 0;
}

int TLight::LightConeAngles(float inner, float outer) {
  // For example, LightConeAngles(30, 90) gives a GL spot cut-off of 45 degrees.
  inner_ang = inner / 2.0f;
  outer_ang = outer / 2.0f;
  return 0;
}

}  // namespace corvane
