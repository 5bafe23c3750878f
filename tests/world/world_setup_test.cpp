// World set-up: the engine's fixed GL state after Graphics3D and after a 2D
// overlay round trip, the 2D layer's state inside the overlay, AntiAlias,
// ambient light, wireframe and the Graphics3D depth rule.
#include <GL/glew.h>
#include <gtest/gtest.h>

#include <vector>

#include "engine/corvane.h"
#include "engine/global.h"
#include "engine/overlay2d.h"
#include "platform/display.h"
#include "platform/draw2d.h"
#include "support/gl_fixture.h"

namespace {

using corvane::TGlobal;

// The GL state the engine promises after set-up and after every EndOverlay2D.
struct GLState {
  // One flag per entry of kCaps, read with glIsEnabled in the same order, so index i here and in
  // expect_on refer to the same capability.
  std::vector<GLboolean> enabled;  // kCaps order
  GLint color_control = 0, local_viewer = 0, depth_func = 0, hint = 0, alpha_func = 0;
  GLfloat clear_depth = 0, alpha_ref = 0;
  // GL_POLYGON_MODE returns two values; only the first is checked below.
  GLint polygon[2] = {0, 0};
};

// These are the capabilities compared after set-up and across overlay round trips; GL_TEXTURE_2D
// is the one expected off.
constexpr GLenum kCaps[] = {GL_LIGHTING,     GL_DEPTH_TEST, GL_FOG,          GL_CULL_FACE,
                            GL_SCISSOR_TEST, GL_NORMALIZE,  GL_VERTEX_ARRAY, GL_COLOR_ARRAY,
                            GL_NORMAL_ARRAY, GL_TEXTURE_2D};

// Reads the state of the current GL context, so it only gives meaningful values once the fixture
// has opened the display.
GLState Read() {
  GLState s;
  for (GLenum cap : kCaps) s.enabled.push_back(glIsEnabled(cap));
  glGetIntegerv(GL_LIGHT_MODEL_COLOR_CONTROL, &s.color_control);
  glGetIntegerv(GL_LIGHT_MODEL_LOCAL_VIEWER, &s.local_viewer);
  glGetIntegerv(GL_DEPTH_FUNC, &s.depth_func);
  glGetIntegerv(GL_PERSPECTIVE_CORRECTION_HINT, &s.hint);
  glGetIntegerv(GL_ALPHA_TEST_FUNC, &s.alpha_func);
  glGetFloatv(GL_DEPTH_CLEAR_VALUE, &s.clear_depth);
  glGetFloatv(GL_ALPHA_TEST_REF, &s.alpha_ref);
  glGetIntegerv(GL_POLYGON_MODE, s.polygon);
  return s;
}

class World : public ::testing::Test {
 protected:
  // ASSERT in SetUp ends the test before its body runs when the engine display cannot be opened.
  void SetUp() override { ASSERT_TRUE(testsupport::OpenEngineDisplay()); }
};

TEST_F(World, Graphics3DLeavesTheFixedEngineState) {
  const GLState s = Read();
  const GLboolean expect_on[] = {GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE,
                                 GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE, GL_FALSE};
  for (std::size_t i = 0; i < std::size(kCaps); ++i) {
    EXPECT_EQ(s.enabled[i], expect_on[i]) << "capability #" << i;
  }
  EXPECT_EQ(s.color_control, GL_SEPARATE_SPECULAR_COLOR);
  EXPECT_EQ(s.local_viewer, 1);
  EXPECT_EQ(s.depth_func, GL_LEQUAL);
  EXPECT_EQ(s.hint, GL_NICEST);
  EXPECT_EQ(s.alpha_func, GL_GEQUAL);
  EXPECT_FLOAT_EQ(s.clear_depth, 1.0f);
  EXPECT_FLOAT_EQ(s.alpha_ref, 0.5f);
  EXPECT_EQ(s.polygon[0], GL_FILL);
  // glGetError reports an error flag left by any earlier GL call, so this covers the queries in
  // Read as well as set-up.
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(World, OverlayRoundTripRestoresBothStates) {
  const GLState before = Read();
  GLint depth_before = 0;
  // The attribute stack depth taken here is compared after EndOverlay2D, so a push without a
  // matching pop shows up after a single round trip.
  glGetIntegerv(GL_ATTRIB_STACK_DEPTH, &depth_before);

  corvane::BeginOverlay2D();
  // Inside: the 2D layer's own state, whatever the engine had on.
  EXPECT_FALSE(glIsEnabled(GL_LIGHTING));
  EXPECT_FALSE(glIsEnabled(GL_DEPTH_TEST));
  EXPECT_FALSE(glIsEnabled(GL_FOG));
  EXPECT_FALSE(glIsEnabled(GL_CULL_FACE));
  GLint vp[4];
  glGetIntegerv(GL_VIEWPORT, vp);
  // Inside the overlay the viewport covers the whole display, which the pixel reads below rely on.
  EXPECT_EQ(vp[2], platform::DisplayWidth());
  EXPECT_EQ(vp[3], platform::DisplayHeight());
  platform::SetBlend(platform::ALPHABLEND);
  platform::SetClsColor(10, 20, 30);
  platform::Cls();
  platform::SetColor(255, 255, 0);
  platform::SetAlpha(1);
  platform::DrawRect(4, 4, 8, 8);
  corvane::Text(20, 20, "Corvane");
  // (6, 6) lies inside the 8 x 8 rectangle drawn from (4, 4) and reads yellow. (2, 2) lies outside
  // it and still shows the clear colour from Cls.
  EXPECT_TRUE(testsupport::Near(testsupport::ReadPixel(6, 6), 255, 255, 0));
  EXPECT_TRUE(testsupport::Near(testsupport::ReadPixel(2, 2), 10, 20, 30));
  corvane::EndOverlay2D();

  const GLState after = Read();
  // Only these fields are compared across the round trip; local viewer, hint, clear depth and
  // polygon mode are read but not checked here.
  EXPECT_EQ(after.enabled, before.enabled);
  EXPECT_EQ(after.color_control, before.color_control);
  EXPECT_EQ(after.depth_func, before.depth_func);
  EXPECT_EQ(after.alpha_func, before.alpha_func);
  EXPECT_FLOAT_EQ(after.alpha_ref, before.alpha_ref);
  GLint depth_after = 0;
  glGetIntegerv(GL_ATTRIB_STACK_DEPTH, &depth_after);
  EXPECT_EQ(depth_after, depth_before);  // balanced: nothing leaks per frame

  // A second round trip: Text left lighting on in the 2D state, and 2D
  // drawing still comes out in its own colour.
  corvane::BeginOverlay2D();
  glGetIntegerv(GL_VIEWPORT, vp);
  EXPECT_EQ(vp[2], platform::DisplayWidth());
  // With solid blend the rectangle must come out as exactly this new colour, not tinted by state
  // left over from the first overlay.
  platform::SetBlend(platform::SOLIDBLEND);
  platform::SetColor(0, 200, 100);
  platform::DrawRect(30, 30, 4, 4);
  EXPECT_TRUE(testsupport::Near(testsupport::ReadPixel(31, 31), 0, 200, 100));
  corvane::EndOverlay2D();
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(World, AntiAliasSelectsJitterTables) {
  struct Case {
    int samples;
    int enabled, passes;
    float x0, y0, x_last, y_last;  // first and last offsets loaded
  } cases[] = {
      {1, 1, 2, 0.25f, 0.75f, 0.75f, 0.25f},
      {2, 1, 2, 0.25f, 0.75f, 0.75f, 0.25f},
      {3, 1, 3, 0.5033922635f, 0.8317967229f, 0.2261828938f, 0.4131553612f},
      {9, 1, 9, 0.5f, 0.5f, 5.0f / 6, 1.0f / 18},
      {12, 1, 12, 5.0f / 12, 0.625f, 7.0f / 12, 0.875f},
      {16, 1, 16, 0.375f, 0.4375f, 0.625f, 0.8125f},
      {7, 0, 0, 0, 0, 0, 0},
      {-4, 0, 0, 0, 0, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.samples);
    // Samples 1 and 2 both load the 2-pass table, and 3, 9, 12 and 16 load a table of that many
    // passes. 7 and -4 leave anti-aliasing off with 0 passes, and the table checks are skipped for
    // them.
    TGlobal::AntiAlias(c.samples);
    EXPECT_EQ(TGlobal::aa_enabled, c.enabled);
    EXPECT_EQ(TGlobal::aa_passes, c.passes);
    if (c.passes == 0) continue;
    // Offsets are compared exactly, so the table entries must match these float constants bit for
    // bit.
    EXPECT_EQ(TGlobal::jitter[0][0], c.x0);
    EXPECT_EQ(TGlobal::jitter[0][1], c.y0);
    EXPECT_EQ(TGlobal::jitter[c.passes - 1][0], c.x_last);
    EXPECT_EQ(TGlobal::jitter[c.passes - 1][1], c.y_last);
  }
  // 0 switches it off but keeps the passes and table.
  TGlobal::AntiAlias(4);
  // The 4-sample table's last x offset is 0.625, and it is still in place after switching off.
  TGlobal::AntiAlias(0);
  EXPECT_EQ(TGlobal::aa_enabled, 0);
  EXPECT_EQ(TGlobal::aa_passes, 4);
  EXPECT_EQ(TGlobal::jitter[3][0], 0.625f);
}

TEST_F(World, AmbientLightAndWireframe) {
  // Components are divided by 255, so 127.5 gives 0.5. The second call leaves a mid-grey ambient
  // for whatever runs after this test.
  corvane::AmbientLight(255, 127.5f, 0);
  EXPECT_FLOAT_EQ(TGlobal::ambient_red, 1.0f);
  EXPECT_FLOAT_EQ(TGlobal::ambient_green, 0.5f);
  EXPECT_FLOAT_EQ(TGlobal::ambient_blue, 0.0f);
  corvane::AmbientLight(127.5f, 127.5f, 127.5f);

  GLint mode[2];
  // Wireframe switches the polygon mode between line and fill; the first value read is the
  // front-face mode.
  corvane::Wireframe(1);
  glGetIntegerv(GL_POLYGON_MODE, mode);
  EXPECT_EQ(mode[0], GL_LINE);
  corvane::Wireframe(0);
  glGetIntegerv(GL_POLYGON_MODE, mode);
  EXPECT_EQ(mode[0], GL_FILL);
}

TEST_F(World, Graphics3DDepthFollowsTheMode) {
  struct Case {
    int depth, mode, expect;
  } cases[] = {{0, 0, 16}, {0, 1, 16}, {24, 1, 24}, {32, 2, 0}, {16, 7, 0}};
  const int w = platform::DisplayWidth(), h = platform::DisplayHeight();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mode);
    // ForceWindowed is set before each Graphics3D call, whatever mode the case requests.
    platform::ForceWindowed(true);
    corvane::Graphics3D(w, h, c.depth, c.mode, 60);
    EXPECT_EQ(TGlobal::depth, c.expect);
    EXPECT_EQ(TGlobal::mode, c.mode);
    EXPECT_EQ(platform::DisplayDepth(), c.expect);
    EXPECT_EQ(platform::DisplayRate(), 60);
    EXPECT_EQ(glIsEnabled(GL_LIGHTING), GL_TRUE);  // set up again on the new display
  }
}

}  // namespace
