// The render loop's pieces that need no display: draw ordering of the render
// list, sprite orientation and distance fade; and, with the display, what the
// loop culls and the order it draws in (read back as pixels).
#include <gtest/gtest.h>

#include <list>
#include <vector>

#include "engine/camera.h"
#include "engine/corvane.h"
#include "engine/global.h"
#include "engine/sprite.h"
#include "scene_fixture.h"

namespace corvane {
namespace {

using scenetest::FlatQuad;
using testsupport::Near;
using testsupport::ReadPixel;

class RenderListTest : public scenetest::WorldTest {};

TEST_F(RenderListTest, OrderThenOpaqueThenAlphaFarToNearThenNegative) {
  struct Mesh {
    int order;
    float alpha_order;  // 0 = opaque
  };
  struct Case {
    const char* what;
    std::vector<Mesh> added;
    std::vector<int> expected;  // indices into `added`, in draw order
  };
  const Case cases[] = {
      {"mixed", {{0, 0}, {0, 100}, {0, 10}, {1, 0}, {-1, 0}}, {3, 0, 1, 2, 4}},
      {"opaque newest first", {{0, 0}, {0, 0}, {0, 0}}, {2, 1, 0}},
      {"alpha far to near, ties in order", {{0, 5}, {0, 50}, {0, 5}, {0, 20}}, {1, 3, 0, 2}},
      {"positive highest first", {{1, 0}, {3, 0}, {1, 0}}, {1, 2, 0}},
      {"negative highest first", {{-1, 0}, {-3, 0}, {-1, 0}}, {0, 2, 1}},
      {"opaque after alpha", {{0, 30}, {-2, 0}, {0, 0}}, {2, 0, 1}},
      {"alpha after negative", {{-2, 0}, {0, 30}}, {1, 0}},
      // A near alpha mesh of positive order still comes before farther order-0 alpha meshes.
      {"positive alpha stays first", {{1, 5}, {0, 100}}, {0, 1}},
  };
  for (const Case& c : cases) {
    std::vector<TMesh*> meshes;
    std::list<TMesh*> list;
    for (const Mesh& m : c.added) {
      TMesh* mesh = TMesh::CreateMesh(nullptr);
      mesh->order = m.order;
      mesh->alpha_order = m.alpha_order;
      TGlobal::RenderListAdd(mesh, list);
      meshes.push_back(mesh);
    }
    std::vector<int> got;
    for (TMesh* m : list) {
      for (size_t i = 0; i < meshes.size(); ++i) {
        if (meshes[i] == m) got.push_back(static_cast<int>(i));
      }
    }
    EXPECT_EQ(got, c.expected) << c.what;
  }
}

TEST_F(RenderListTest, SpritesFaceTheCamera) {
  TCamera* cam = CreateCamera(nullptr);
  PositionEntity(cam, 0, 0, -10, 0);
  RotateEntity(cam, 20, 35, 10, 0);
  TSprite* sprite = TSprite::CreateSprite(nullptr);
  PositionEntity(sprite, 3, 4, 5, 0);
  RotateEntity(sprite, 0, 80, 0, 0);  // ignored while facing the camera
  sprite->HandleSprite(-1, -1);
  std::list<TMesh*> list{sprite};
  TGlobal::UpdateSprites(cam, list);
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) EXPECT_FLOAT_EQ(sprite->mat_sp.grid[i][j], cam->mat.grid[i][j]);
  }
  // The handle (-1, -1) puts the quad's bottom-left corner at the position:
  // mat_sp moves the origin by one unit along the camera's right and up.
  TMatrix expected = cam->mat;
  expected.grid[3][0] = 3;
  expected.grid[3][1] = 4;
  expected.grid[3][2] = -5;
  expected.Translate(1, 1, 0);
  for (int j = 0; j < 3; ++j) EXPECT_NEAR(sprite->mat_sp.grid[3][j], expected.grid[3][j], 1e-5f);
  EXPECT_FLOAT_EQ(sprite->EntityX(1), 3);  // its own position is kept

  // Scale and view-plane rotation.
  sprite->HandleSprite(0, 0);
  sprite->ScaleSprite(2, 1);
  sprite->RotateSprite(90);
  TGlobal::UpdateSprites(cam, list);
  TMatrix turned = cam->mat;
  turned.RotateRoll(90);
  turned.Scale(2, 1, 1);
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) EXPECT_NEAR(sprite->mat_sp.grid[i][j], turned.grid[i][j], 1e-5f);
  }
}

TEST_F(RenderListTest, FreeSpriteKeepsItsRotation) {
  TCamera* cam = CreateCamera(nullptr);
  RotateEntity(cam, 0, 45, 0, 0);
  TSprite* sprite = TSprite::CreateSprite(nullptr);
  RotateEntity(sprite, 0, 80, 0, 0);
  sprite->SpriteViewMode(2);
  sprite->ScaleSprite(3, 1);
  sprite->HandleSprite(1, 1);  // ignored in free mode
  const TMatrix own = sprite->mat;
  std::list<TMesh*> list{sprite};
  TGlobal::UpdateSprites(cam, list);
  TMatrix expected = own;
  expected.Scale(3, 1, 1);
  for (int i = 0; i < 4; ++i) {
    for (int j = 0; j < 4; ++j) EXPECT_FLOAT_EQ(sprite->mat_sp.grid[i][j], expected.grid[i][j]);
  }
}

TEST_F(RenderListTest, AutoFadeByDistance) {
  struct Case {
    float distance, fade_alpha;
  };
  const Case cases[] = {{5, 0}, {10, 1}, {15, 0.5f}, {17.5f, 0.75f}, {20, 1}, {25, 1}};
  TCamera* cam = CreateCamera(nullptr);
  TMesh* mesh = TMesh::CreateMesh(nullptr);
  EntityAutoFade(mesh, 10, 20);
  for (const Case& c : cases) {
    PositionEntity(mesh, 0, 0, c.distance, 0);
    TGlobal::AutoFade(cam, mesh);
    EXPECT_FLOAT_EQ(mesh->fade_alpha, c.fade_alpha) << c.distance;
  }
}

class RenderLoopTest : public scenetest::GlWorldTest {};

TEST_F(RenderLoopTest, HiddenAndTransparentMeshesAreNotDrawn) {
  TCamera* cam = CreateCamera(nullptr);
  CameraClsColor(cam, 0, 0, 255);
  TPivot* group = CreatePivot(nullptr);
  FlatQuad* quad = FlatQuad::Make(0, 255, 0, group);
  PositionEntity(quad, 0, 0, 4, 0);
  struct Case {
    bool hide_group;
    float alpha;
    bool drawn;
  };
  const Case cases[] = {{false, 1, true}, {true, 1, false}, {false, 0, false}, {false, 0.5f, true}};
  for (const Case& c : cases) {
    if (c.hide_group) {
      HideEntity(group);
    } else {
      ShowEntity(group);
    }
    EntityAlpha(quad, c.alpha);
    RenderWorld();
    const bool green = Near(ReadPixel(64, 64), 0, 255, 0);
    EXPECT_EQ(green, c.drawn) << c.hide_group << " " << c.alpha;
  }
}

TEST_F(RenderLoopTest, DrawOrderDecidesOverlaps) {
  struct Case {
    int red_order, green_order;
    int r, g;  // the colour on top
  };
  const Case cases[] = {{0, 0, 255, 0},   // opaque order 0 newest first: red drawn last
                        {1, 0, 0, 255},   // red first, green over it
                        {0, 1, 255, 0},   // green first, red over it
                        {-1, 0, 255, 0},  // red last
                        {0, -1, 0, 255}};
  CreateCamera(nullptr);
  FlatQuad* red = FlatQuad::Make(255, 0, 0);
  FlatQuad* green = FlatQuad::Make(0, 255, 0);
  red->depth_test = green->depth_test = false;
  PositionEntity(red, 0, 0, 4, 0);
  PositionEntity(green, 0, 0, 5, 0);
  for (const Case& c : cases) {
    EntityOrder(red, c.red_order);
    EntityOrder(green, c.green_order);
    RenderWorld();
    EXPECT_TRUE(Near(ReadPixel(64, 64), c.r, c.g, 0)) << c.red_order << " " << c.green_order;
  }
}

}  // namespace
}  // namespace corvane
