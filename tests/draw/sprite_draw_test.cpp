// Sprites on screen: the quad faces the camera whatever the camera's turn,
// and the handle, scale and view-plane rotation place and shape it.
#include "draw_fixture.h"
#include "engine/sprite.h"

namespace drawtest {
namespace {

using corvane::TSprite;

// Whether the pixel at (mid + dx, mid - dy) is lit (dy up the screen).
bool Lit(int dx, int dy) {
  return testsupport::ReadPixel(DrawTest::kMid + dx, DrawTest::kMid - dy).r > 128;
}

TEST(Sprite, QuadLayoutAndDefaults) {
  TSprite* s = TSprite::CreateSprite(nullptr);
  EXPECT_EQ(s->EntityClass(), "Sprite");
  EXPECT_EQ(s->brush.fx, corvane::TBrush::kFxFullBright);
  const TSurface* q = s->GetSurface(1);
  ASSERT_EQ(q->CountVertices(), 4);
  EXPECT_FLOAT_EQ(q->VertexX(1), -1);
  EXPECT_FLOAT_EQ(q->VertexY(1), 1);
  EXPECT_FLOAT_EQ(q->VertexU(1, 0), 0);
  EXPECT_FLOAT_EQ(q->VertexV(1, 0), 0);
  EXPECT_FLOAT_EQ(q->VertexU(3, 0), 1);
  EXPECT_FLOAT_EQ(q->VertexV(3, 0), 1);
  TSprite* copy = s->CopyEntity(nullptr);
  EXPECT_EQ(copy->GetSurface(1), s->GetSurface(1));  // the quad is shared
  EXPECT_EQ(copy->view_mode, 1);
  s->FreeEntity();
  EXPECT_EQ(copy->CountVertices(), 4);
  copy->FreeEntity();
}

TEST_F(DrawTest, SpriteHandleScaleAndRotation) {
  // At distance 5 a unit of the quad is 64/5 = 12.8 pixels.
  struct Case {
    const char* name;
    float sx, sy, hx, hy, angle;
    std::vector<std::pair<int, int>> lit, dark;
  };
  const Case cases[] = {
      {"plain", 1, 1, 0, 0, 0, {{0, 0}, {10, 10}, {-10, -10}}, {{16, 0}, {0, 16}}},
      {"wide", 2, 1, 0, 0, 0, {{22, 0}, {-22, 0}}, {{0, 16}, {30, 0}}},
      {"wide turned a quarter", 2, 1, 0, 0, 90, {{0, 22}, {0, -22}}, {{16, 0}, {0, 30}}},
      {"bottom-left handle", 1, 1, -1, -1, 0, {{6, 6}, {20, 20}}, {{-6, -6}, {-6, 6}, {6, -6}}},
      {"handle then scale", 2, 1, -1, 0, 0, {{40, 0}, {6, 0}}, {{-6, 0}, {56, 0}}},
  };
  for (const Case& c : cases) {
    TSprite* s = TSprite::CreateSprite(nullptr);
    s->PositionEntity(0, 0, 5, 0);
    s->ScaleSprite(c.sx, c.sy);
    s->HandleSprite(c.hx, c.hy);
    s->RotateSprite(c.angle);
    RenderAndRead();
    for (auto [x, y] : c.lit) EXPECT_TRUE(Lit(x, y)) << c.name << " at " << x << ", " << y;
    for (auto [x, y] : c.dark) EXPECT_FALSE(Lit(x, y)) << c.name << " at " << x << ", " << y;
    s->FreeEntity();
  }
}

// With the camera turned and the sprite straight ahead of it, the quad still
// fills the full width a face-on quad has (an unturned quad would be narrower).
TEST_F(DrawTest, SpriteFacesATurnedCamera) {
  cam->RotateEntity(20, 50, 0, 0);
  TSprite* s = TSprite::CreateSprite(cam);
  s->PositionEntity(0, 0, 5, 0);
  s->EntityParent(nullptr, 1);  // keep the place, drop the camera's turn
  s->ScaleSprite(2, 2);
  RenderAndRead();
  for (auto [x, y] : {std::pair{24, 0}, {-24, 0}, {0, 24}, {0, -24}, {23, 23}})
    EXPECT_TRUE(Lit(x, y)) << x << ", " << y;
  for (auto [x, y] : {std::pair{28, 0}, {0, -28}}) EXPECT_FALSE(Lit(x, y)) << x << ", " << y;
  // Free mode keeps the sprite's own (now unturned) orientation: narrower.
  s->RotateEntity(0, 0, 0, 0);
  s->SpriteViewMode(2);
  RenderAndRead();
  EXPECT_FALSE(Lit(24, 0));
}

}  // namespace
}  // namespace drawtest
