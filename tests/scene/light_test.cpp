// Lights: the eight GL lights, their set-up per render (read back from GL
// light state), freeing, hiding, copying; and ClearWorld.
#include <GL/glew.h>
#include <gtest/gtest.h>

#include <vector>

#include "engine/camera.h"
#include "engine/corvane.h"
#include "engine/geometry/texture.h"
#include "engine/light.h"
#include "engine/pivot.h"
#include "scene_fixture.h"

namespace corvane {
namespace {

// The buffer is pre-filled with -99 so any component GL leaves unwritten shows up, then trimmed to
// the n values asked for.
class LightTest : public scenetest::GlWorldTest {
 protected:
  static std::vector<float> LightState(GLenum light, GLenum pname, int n) {
    std::vector<float> v(4, -99.0f);
    glGetLightfv(light, pname, v.data());
    v.resize(n);
    return v;
  }
};

// Only eight GL lights exist, so the ninth request returns nullptr and adds nothing to either
// list.
TEST_F(LightTest, EightLightsThenNull) {
  std::vector<TLight*> lights;
  for (int i = 0; i < 8; ++i) lights.push_back(CreateLight(1, nullptr));
  for (TLight* l : lights) EXPECT_NE(l, nullptr);
  EXPECT_EQ(CreateLight(2, nullptr), nullptr);
  EXPECT_EQ(TLight::no_lights, 8);
  EXPECT_EQ(TLight::light_list.size(), 8u);
  EXPECT_EQ(TEntity::entity_list.size(), 8u);
  EXPECT_TRUE(glIsEnabled(GL_LIGHT7));
}

// a, b and c take GL_LIGHT0 to GL_LIGHT2; freeing b turns off the highest one, not b's.
TEST_F(LightTest, FreeingALightReleasesTheHighestGlLight) {
  TLight* a = CreateLight(1, nullptr);
  TLight* b = CreateLight(1, nullptr);
  TLight* c = CreateLight(1, nullptr);
  LightColor(a, 255, 0, 0);
  LightColor(c, 0, 0, 255);
  CreateCamera(nullptr);
  FreeEntity(b);
  EXPECT_FALSE(glIsEnabled(GL_LIGHT2));
  EXPECT_EQ(TLight::no_lights, 2);
  // At render the remaining lights are assigned in list order, so a's red lands on GL_LIGHT0 and
  // c's blue on GL_LIGHT1, with 255 read back as 1.
  TLight::light_no = 0;  // start the rotation at GL_LIGHT0
  RenderWorld();
  EXPECT_EQ(LightState(GL_LIGHT0, GL_DIFFUSE, 3), (std::vector<float>{1, 0, 0}));
  EXPECT_EQ(LightState(GL_LIGHT1, GL_DIFFUSE, 3), (std::vector<float>{0, 0, 1}));
  EXPECT_FALSE(glIsEnabled(GL_LIGHT2));
}

// Range r becomes linear attenuation 1/r with no constant term: 10 gives 0.1, 4 gives 0.25.
TEST_F(LightTest, RangeAndConeReachGl) {
  TLight* point = CreateLight(2, nullptr);
  TLight* spot = CreateLight(3, nullptr);
  LightRange(point, 10);
  LightRange(spot, 4);
  LightConeAngles(spot, 20, 60);
  CreateCamera(nullptr);
  TLight::light_no = 0;
  RenderWorld();
  EXPECT_FLOAT_EQ(LightState(GL_LIGHT0, GL_LINEAR_ATTENUATION, 1)[0], 0.1f);
  EXPECT_FLOAT_EQ(LightState(GL_LIGHT0, GL_CONSTANT_ATTENUATION, 1)[0], 0.0f);
  EXPECT_FLOAT_EQ(LightState(GL_LIGHT0, GL_POSITION, 4)[3], 1.0f);  // positional
  EXPECT_FLOAT_EQ(LightState(GL_LIGHT1, GL_LINEAR_ATTENUATION, 1)[0], 0.25f);
  // The cutoff is half the outer angle (60 gives 30), and inner_ang keeps half the inner one (20
  // gives 10).
  EXPECT_FLOAT_EQ(LightState(GL_LIGHT1, GL_SPOT_CUTOFF, 1)[0], 30.0f);
  EXPECT_FLOAT_EQ(LightState(GL_LIGHT1, GL_SPOT_EXPONENT, 1)[0], 10.0f);
  EXPECT_FLOAT_EQ(spot->inner_ang, 10.0f);
}

// A directional light's GL_POSITION has w = 0 and points back toward where the light comes from,
// opposite its facing.
TEST_F(LightTest, DirectionFollowsGlobalRotationInEyeSpace) {
  struct Case {
    float parent_yaw, yaw, pitch;
    std::vector<float> position;  // eye space, camera at the origin looking down +z
  };
  const Case cases[] = {
      {0, 0, 0, {0, 0, 1, 0}},
      {0, 90, 0, {1, 0, 0, 0}},   // facing -x, so the light comes from +x
      {45, 45, 0, {1, 0, 0, 0}},  // the parent's turn adds up
      {0, 0, 90, {0, 1, 0, 0}},   // facing down
  };
  TPivot* rig = CreatePivot(nullptr);
  TLight* light = CreateLight(1, rig);
  PositionEntity(light, 5, 5, 5, 0);  // irrelevant for a directional light
  CreateCamera(nullptr);
  for (const Case& c : cases) {
    // RotateEntity sets rather than adds angles, so each case starts from its own values; a parent
    // yaw of 45 plus 45 matches a yaw of 90.
    RotateEntity(rig, 0, c.parent_yaw, 0, 0);
    RotateEntity(light, c.pitch, c.yaw, 0, 0);
    TLight::light_no = 0;
    RenderWorld();
    const std::vector<float> got = LightState(GL_LIGHT0, GL_POSITION, 4);
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(got[i], c.position[i], 1e-5f) << i;
  }
}

// Hiding must switch the GL light off for that render only; showing it again re-enables it.
TEST_F(LightTest, HiddenLightIsOffForTheRender) {
  TLight* light = CreateLight(1, nullptr);
  CreateCamera(nullptr);
  HideEntity(light);
  RenderWorld();
  EXPECT_FALSE(glIsEnabled(GL_LIGHT0));
  ShowEntity(light);
  RenderWorld();
  EXPECT_TRUE(glIsEnabled(GL_LIGHT0));
}

// The copy takes no GL light of its own: no_lights stays 1 while light_list grows to 2.
TEST_F(LightTest, CopiedLightSharesTheGlLights) {
  TLight* light = CreateLight(3, nullptr);
  LightColor(light, 0, 255, 0);
  LightConeAngles(light, 10, 40);
  auto* copy = static_cast<TLight*>(CopyEntity(light, nullptr));
  EXPECT_EQ(TLight::no_lights, 1);
  EXPECT_EQ(TLight::light_list.size(), 2u);
  EXPECT_EQ(copy->light_type, 3);
  EXPECT_FLOAT_EQ(copy->green, 1.0f);
  // outer_ang keeps half the outer cone angle: 40 gives 20.
  EXPECT_FLOAT_EQ(copy->outer_ang, 20.0f);
  FreeEntity(light);
  // After freeing the original no GL light is counted, yet the copy must still be lit on
  // GL_LIGHT0.
  EXPECT_EQ(TLight::no_lights, 0);
  EXPECT_EQ(TLight::light_list.size(), 1u);
  CreateCamera(nullptr);
  RenderWorld();  // the copy still finds a GL light to use
  EXPECT_TRUE(glIsEnabled(GL_LIGHT0));
}

TEST_F(LightTest, ClearWorldFreesEntitiesAndOptionallyTextures) {
  TPivot* root = CreatePivot(nullptr);
  CreateCamera(root);
  CreateLight(2, root);
  CreatePivot(nullptr);
  TTexture* tex = TTexture::CreateTexture(8, 8, 1, 1);
  ASSERT_NE(tex, nullptr);
  const size_t textures = TTexture::tex_list.size();

  // Frees every entity, camera and light and resets no_lights, but leaves the texture list as it
  // was.
  ClearWorld(1, 1, 0);
  EXPECT_TRUE(TEntity::entity_list.empty());
  EXPECT_TRUE(TCamera::cam_list.empty());
  EXPECT_TRUE(TLight::light_list.empty());
  EXPECT_EQ(TLight::no_lights, 0);
  EXPECT_EQ(TTexture::tex_list.size(), textures);

  // The third flag alone empties the texture list.
  ClearWorld(0, 0, 1);
  EXPECT_TRUE(TTexture::tex_list.empty());
}

}  // namespace
}  // namespace corvane
