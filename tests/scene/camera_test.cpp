// Cameras through the render loop: viewport, clearing, zoom, fog, frustum
// tests, projection, hidden and copied cameras, anti-aliased rendering.
// Rendering is checked by reading back pixels of a 128 x 128 display.
#include <gtest/gtest.h>

#include "engine/camera.h"
#include "engine/corvane.h"
#include "engine/pivot.h"
#include "scene_fixture.h"

namespace corvane {
namespace {

using scenetest::FlatQuad;
using testsupport::Near;
using testsupport::ReadPixel;

class CameraTest : public scenetest::GlWorldTest {};

TEST_F(CameraTest, ViewportFromTheTopLeft) {
  TCamera* cam = CreateCamera(nullptr);
  EXPECT_EQ(cam->vx, 0);
  EXPECT_EQ(cam->vy, 0);
  EXPECT_EQ(cam->vwidth, kSize);
  EXPECT_EQ(cam->vheight, kSize);
  struct Case {
    int x, y, w, h, vy;
  };
  const Case cases[] = {{0, 0, 64, 32, 96}, {10, 20, 30, 40, 68}, {0, 64, 128, 64, 0}};
  for (const Case& c : cases) {
    CameraViewport(cam, c.x, c.y, c.w, c.h);
    EXPECT_EQ(cam->vx, c.x);
    EXPECT_EQ(cam->vy, c.vy);
    EXPECT_EQ(cam->vwidth, c.w);
    EXPECT_EQ(cam->vheight, c.h);
  }
}

TEST_F(CameraTest, ClearModes) {
  struct Case {
    int color, depth;
    int centre_r, centre_g, centre_b;  // where the quad is
    int corner_r, corner_g, corner_b;  // background
  };
  // The buffer starts blue with depth 0, so the quad shows only where depth
  // was cleared; the camera clears to red.
  const Case cases[] = {
      {1, 1, 0, 255, 0, 255, 0, 0},
      {1, 0, 255, 0, 0, 255, 0, 0},
      {0, 1, 0, 255, 0, 0, 0, 255},
      {0, 0, 0, 0, 255, 0, 0, 255},
  };
  TCamera* cam = CreateCamera(nullptr);
  CameraClsColor(cam, 255, 0, 0);
  FlatQuad* quad = FlatQuad::Make(0, 255, 0);
  PositionEntity(quad, 0, 0, 4, 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "mode " << c.color << "," << c.depth);
    Prefill(0, 0, 1, 0.0);
    CameraClsMode(cam, c.color, c.depth);
    RenderWorld();
    EXPECT_TRUE(Near(ReadPixel(64, 64), c.centre_r, c.centre_g, c.centre_b));
    EXPECT_TRUE(Near(ReadPixel(2, 2), c.corner_r, c.corner_g, c.corner_b));
  }
}

TEST_F(CameraTest, ZoomMagnifies) {
  // A 2-unit quad 4 units away covers x 48..80 at zoom 1 (90 degrees), 32..96 at zoom 2.
  struct Case {
    float zoom;
    int x;
    bool on_quad;
  };
  const Case cases[] = {{1, 60, true}, {1, 40, false}, {2, 40, true}, {2, 100, false}};
  TCamera* cam = CreateCamera(nullptr);
  FlatQuad* quad = FlatQuad::Make(255, 255, 255);
  PositionEntity(quad, 0, 0, 4, 0);
  for (const Case& c : cases) {
    CameraZoom(cam, c.zoom);
    RenderWorld();
    EXPECT_EQ(Near(ReadPixel(c.x, 64), 255, 255, 255), c.on_quad) << c.zoom << " " << c.x;
  }
}

TEST_F(CameraTest, LinearFogByDistance) {
  TCamera* cam = CreateCamera(nullptr);
  FlatQuad* quad = FlatQuad::Make(255, 0, 0);
  PositionEntity(quad, 0, 0, 50, 0);
  CameraFogColor(cam, 0, 0, 255);
  CameraFogRange(cam, 1, 10);
  const struct {
    int mode;
    int r, b;
  } cases[] = {{1, 0, 255}, {7, 0, 255}, {0, 255, 0}};
  for (const auto& c : cases) {
    CameraFogMode(cam, c.mode);
    RenderWorld();
    EXPECT_TRUE(Near(ReadPixel(64, 64), c.r, 0, c.b)) << "fog mode " << c.mode;
  }
}

TEST_F(CameraTest, EntityInFrustumCases) {
  TCamera* cam = CreateCamera(nullptr);
  RenderWorld();  // the frustum is taken from the last render
  struct Case {
    float x, y, z, radius;
    float expected;  // -1: any positive value
  };
  const Case cases[] = {
      {0, 0, 10, 1, 10},     // near distance 9 + radius 1
      {0, 0, -10, 1, 0},     // behind
      {0, 0, 0, 0, 0},       // at the camera, radius 0
      {0, 0, 2000, 1, 0},    // beyond the far plane
      {15, 0, 10, 6, -1},    // straddles the right plane
      {15, 0, 10, 3, 0},     // just outside it
      {0, 0, 1.5f, 0, 0.5f}  // in view but under one unit past the near plane
  };
  for (const Case& c : cases) {
    TPivot* p = CreatePivot(nullptr);
    PositionEntity(p, c.x, c.y, c.z, 0);
    MeshCullRadius(p, c.radius);
    const float got = cam->EntityInFrustum(p);
    if (c.expected < 0) {
      EXPECT_GT(got, 0) << c.x << "," << c.z;
    } else {
      EXPECT_NEAR(got, c.expected, 1e-3f) << c.x << "," << c.z;
    }
  }
  // A mesh is tested by its bounding box under its scale.
  FlatQuad* quad = FlatQuad::Make(1, 1, 1);
  ScaleEntity(quad, 10, 10, 10, 0);
  PositionEntity(quad, 20, 0, 10, 0);
  EXPECT_GT(EntityInView(quad, cam), 0);
  PositionEntity(quad, 0, 0, -30, 0);
  EXPECT_EQ(EntityInView(quad, cam), 0);
}

TEST_F(CameraTest, ProjectOnTheViewAxisGivesTheViewportCentre) {
  TCamera* cam = CreateCamera(nullptr);
  CameraViewport(cam, 0, 0, 64, 32);
  PositionEntity(cam, 1, 2, 3, 0);
  RotateEntity(cam, 10, 30, 0, 0);
  RenderWorld();
  TFormPoint(0, 0, 10, cam, nullptr);
  CameraProject(cam, TFormedX(), TFormedY(), TFormedZ());
  EXPECT_NEAR(ProjectedX(), 32, 1e-2f);
  EXPECT_NEAR(ProjectedY(), 16, 1e-2f);
  EXPECT_GT(ProjectedZ(), 0);
  EXPECT_LT(ProjectedZ(), 1);
  // Up in the world is up on screen (smaller y).
  TFormPoint(0, 1, 10, cam, nullptr);
  CameraProject(cam, TFormedX(), TFormedY(), TFormedZ());
  EXPECT_LT(ProjectedY(), 16);
}

TEST_F(CameraTest, HiddenCameraNeitherClearsNorDraws) {
  TPivot* rig = CreatePivot(nullptr);
  TCamera* cam = CreateCamera(rig);
  CameraClsColor(cam, 255, 0, 0);
  FlatQuad* quad = FlatQuad::Make(0, 255, 0);
  PositionEntity(quad, 0, 0, 4, 0);
  Prefill(0, 0, 1);
  HideEntity(rig);  // hidden through its parent
  RenderWorld();
  EXPECT_TRUE(Near(ReadPixel(64, 64), 0, 0, 255));
  EXPECT_TRUE(Near(ReadPixel(2, 2), 0, 0, 255));
  ShowEntity(rig);
  RenderWorld();
  EXPECT_TRUE(Near(ReadPixel(64, 64), 0, 255, 0));
  EXPECT_TRUE(Near(ReadPixel(2, 2), 255, 0, 0));
}

TEST_F(CameraTest, CopiedCameraRendersWithCopiedSettings) {
  TCamera* cam = CreateCamera(nullptr);
  CameraViewport(cam, 0, 0, 64, 128);  // left half
  CameraClsColor(cam, 255, 0, 0);
  CameraZoom(cam, 2);
  FlatQuad* quad = FlatQuad::Make(0, 255, 0);
  PositionEntity(quad, 0, 0, 8, 0);
  HideEntity(cam);
  auto* copy = static_cast<TCamera*>(CopyEntity(cam, nullptr));
  ASSERT_EQ(TCamera::cam_list.size(), 2u);
  EXPECT_EQ(copy->Hidden(), 0);
  Prefill(0, 0, 1);
  RenderWorld();
  EXPECT_TRUE(Near(ReadPixel(2, 64), 255, 0, 0));    // cleared by the copy
  EXPECT_TRUE(Near(ReadPixel(100, 64), 0, 0, 255));  // outside its viewport
  // Zoom 2 at distance 8: 8 pixels per unit, so the quad spans x 24..40.
  EXPECT_TRUE(Near(ReadPixel(26, 64), 0, 255, 0));
  EXPECT_TRUE(Near(ReadPixel(20, 64), 255, 0, 0));
}

TEST_F(CameraTest, AntiAliasedRenderKeepsFlatAreas) {
  TCamera* cam = CreateCamera(nullptr);
  CameraClsColor(cam, 0, 0, 255);
  FlatQuad* quad = FlatQuad::Make(255, 255, 0);
  PositionEntity(quad, 0, 0, 4, 0);
  AntiAlias(4);
  RenderWorld();
  EXPECT_EQ(TGlobal::aa_pass, 0);
  EXPECT_TRUE(Near(ReadPixel(64, 64), 255, 255, 0, 4));
  EXPECT_TRUE(Near(ReadPixel(5, 5), 0, 0, 255, 4));
}

}  // namespace
}  // namespace corvane
