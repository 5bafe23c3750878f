// Texture layers as pixels: each environment mode against a full-bright
// material, the layer taken from the entity brush before the surface brush,
// the texture matrix, sphere-mapped coordinates that follow the view rather
// than the mesh, and a cube map that reflects the world, not the eye.
#include <functional>

#include "draw_fixture.h"

namespace drawtest {
namespace {

using corvane::TBrush;

TEST_F(DrawTest, TextureEnvironmentModes) {
  struct Case {
    const char* name;
    int blend;
    int mr, mg, mb;  // material colour
    int tr, tg, tb;  // texel colour
    int r, g, b;
  };
  const Case cases[] = {
      {"replace 0", 0, 255, 0, 0, 0, 200, 60, 0, 200, 60},
      {"replace 1", 1, 255, 0, 0, 0, 200, 60, 0, 200, 60},
      {"modulate", 2, 255, 128, 255, 128, 255, 64, 128, 128, 64},
      {"add", 3, 100, 50, 0, 128, 255, 64, 228, 255, 64},
      {"dot3 aligned", 4, 255, 128, 128, 255, 128, 128, 255, 255, 255},
      {"dot3 square", 4, 128, 255, 128, 128, 128, 128, 0, 0, 0},
      {"modulate x2", 5, 255, 255, 128, 128, 64, 255, 255, 128, 255},
      {"unknown mode modulates", 9, 255, 128, 255, 128, 255, 64, 128, 128, 64},
  };
  for (const Case& c : cases) {
    TMesh* m = Quad(0, 0, 5, float(c.mr), float(c.mg), float(c.mb));
    TTexture* t = Solid(Rgba(c.tr, c.tg, c.tb));
    t->TextureBlend(c.blend);
    m->EntityTexture(t, 0, 0);
    const auto p = RenderAndRead();
    EXPECT_TRUE(testsupport::Near(p, c.r, c.g, c.b, 5)) << c.name << " " << Str(p);
    m->FreeEntity();
    t->FreeTexture();
  }
}

TEST_F(DrawTest, EntityLayerHidesTheSurfaceLayer) {
  TMesh* m = Quad(0, 0, 5, 255, 255, 255);
  TTexture* green = Solid(Rgba(0, 255, 0));
  TTexture* red = Solid(Rgba(255, 0, 0));
  m->GetSurface(1)->brush.BrushTexture(red, 0, 0);
  EXPECT_TRUE(testsupport::Near(RenderAndRead(), 255, 0, 0));
  m->EntityTexture(green, 0, 0);
  EXPECT_TRUE(testsupport::Near(RenderAndRead(), 0, 255, 0));
  // A second layer in the surface brush still modulates on top.
  TTexture* half = Solid(Rgba(128, 128, 128));
  m->GetSurface(1)->brush.BrushTexture(half, 0, 1);
  const auto p = RenderAndRead();
  EXPECT_TRUE(testsupport::Near(p, 0, 128, 0, 4)) << Str(p);
}

TEST_F(DrawTest, TextureMatrixOffsetsTheLayer) {
  TMesh* m = Quad(0, 0, 5, 255, 255, 255);
  TTexture* t = TwoTone(Rgba(255, 0, 0), Rgba(0, 0, 255));
  m->EntityTexture(t, 0, 0);
  const int left = kMid - 6, right = kMid + 6;
  RenderAndRead();
  EXPECT_TRUE(testsupport::Near(testsupport::ReadPixel(left, kMid), 255, 0, 0));
  EXPECT_TRUE(testsupport::Near(testsupport::ReadPixel(right, kMid), 0, 0, 255));
  t->PositionTexture(0.5f, 0);
  RenderAndRead();
  EXPECT_TRUE(testsupport::Near(testsupport::ReadPixel(left, kMid), 0, 0, 255));
  EXPECT_TRUE(testsupport::Near(testsupport::ReadPixel(right, kMid), 255, 0, 0));
  // The texture matrix is back to identity for meshes drawn afterwards.
  glActiveTextureARB(GL_TEXTURE0_ARB);
  GLfloat tm[16];
  glGetFloatv(GL_TEXTURE_MATRIX, tm);
  EXPECT_FLOAT_EQ(tm[12], 0.0f);
}

// Sphere-mapped coordinates come from the view: turning the mesh changes
// nothing, and the right side of a sphere samples the right of the texture.
TEST_F(DrawTest, SphereMapFollowsTheView) {
  TMesh* ball = TMesh::CreateSphere(16, nullptr);
  ball->PositionEntity(0, 0, 4, 0);
  ball->EntityFX(TBrush::kFxFullBright);
  ball->EntityTexture(TwoTone(Rgba(255, 0, 0), Rgba(0, 0, 255), TTexture::kSphereMap), 0, 0);
  for (float yaw : {0.0f, 90.0f}) {
    ball->RotateEntity(0, yaw, 0, 0);
    RenderAndRead();
    const auto left = testsupport::ReadPixel(kMid - 9, kMid);
    const auto right = testsupport::ReadPixel(kMid + 9, kMid);
    EXPECT_TRUE(testsupport::Near(left, 255, 0, 0, 8)) << "yaw " << yaw << " " << Str(left);
    EXPECT_TRUE(testsupport::Near(right, 0, 0, 255, 8)) << "yaw " << yaw << " " << Str(right);
  }
}

// A flat mirror facing the camera reflects what is behind the camera. With the
// camera turned round, the other side of the cube map shows: the reflection is
// in world space.
TEST_F(DrawTest, CubeMapReflectsTheWorld) {
  TTexture* cube = TTexture::CreateTexture(4, 4, TTexture::kCubeMap, 1);
  const GLenum faces[6] = {GL_TEXTURE_CUBE_MAP_POSITIVE_X, GL_TEXTURE_CUBE_MAP_NEGATIVE_X,
                           GL_TEXTURE_CUBE_MAP_POSITIVE_Y, GL_TEXTURE_CUBE_MAP_NEGATIVE_Y,
                           GL_TEXTURE_CUBE_MAP_POSITIVE_Z, GL_TEXTURE_CUBE_MAP_NEGATIVE_Z};
  const std::uint32_t colours[6] = {Rgba(255, 0, 0),   Rgba(0, 255, 0),   Rgba(0, 0, 255),
                                    Rgba(255, 255, 0), Rgba(255, 0, 255), Rgba(0, 255, 255)};
  glBindTexture(GL_TEXTURE_CUBE_MAP, cube->gltex[0]);
  for (int f = 0; f < 6; ++f) {
    const std::vector<std::uint32_t> px(16, colours[f]);
    glTexSubImage2D(faces[f], 0, 0, 0, 4, 4, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
  }
  cube->TextureBlend(1);
  // Looking along +z the mirror shows the -z face (GL's -z target, cyan);
  // turned round, the +z face (magenta).
  struct Case {
    float cam_yaw;
    int r, g, b;
  };
  // Positive yaw turns the view toward -x. Looking along +z the mirror shows
  // the -z face (cyan); along -x, the +x face (red); and so on.
  for (const Case& c :
       {Case{0, 0, 255, 255}, Case{90, 255, 0, 0}, Case{180, 255, 0, 255}, Case{270, 0, 255, 0}}) {
    cam->RotateEntity(0, c.cam_yaw, 0, 0);
    TMesh* mirror = Quad(0, 0, 0, 255, 255, 255);
    mirror->RotateEntity(0, c.cam_yaw, 0, 0);
    mirror->MoveEntity(0, 0, 5);
    mirror->EntityTexture(cube, 0, 0);
    const auto p = RenderAndRead();
    EXPECT_TRUE(testsupport::Near(p, c.r, c.g, c.b)) << "camera yaw " << c.cam_yaw << " " << Str(p);
    mirror->FreeEntity();
  }
}

// A render draws a two-layer mesh, then a one-layer mesh, then a plain one
// (newest first): no layer reaches a mesh that does not have it. After a
// render, also one that ends on a textured mesh, every unit is at rest, as
// code drawing after the world expects.
TEST_F(DrawTest, LayersStayWithTheirMesh) {
  TMesh* plain = Quad(2.5f, 0, 5, 255, 255, 255);
  TMesh* one = Quad(0, 0, 5, 255, 255, 255);
  TMesh* two = Quad(-2.5f, 0, 5, 255, 255, 255);
  TTexture* green = Solid(Rgba(0, 255, 0));
  TTexture* red = Solid(Rgba(255, 0, 0));
  TTexture* half = Solid(Rgba(128, 128, 128));
  one->EntityTexture(green, 0, 0);
  two->EntityTexture(red, 0, 0);
  two->EntityTexture(half, 0, 1);
  for (int render = 0; render < 2; ++render) {
    if (render == 1) plain->HideEntity();
    corvane::TGlobal::RenderWorld();
    const auto l = testsupport::ReadPixel(kMid - 32, kMid);
    const auto m = testsupport::ReadPixel(kMid, kMid);
    const auto r = testsupport::ReadPixel(kMid + 32, kMid);
    EXPECT_TRUE(testsupport::Near(l, 128, 0, 0, 4)) << render << Str(l);
    EXPECT_TRUE(testsupport::Near(m, 0, 255, 0, 4)) << render << Str(m);
    if (render == 0) {
      EXPECT_TRUE(testsupport::Near(r, 255, 255, 255, 4)) << Str(r);
    }
    for (int unit = 0; unit < 2; ++unit) {
      glActiveTexture(GL_TEXTURE0 + unit);
      glClientActiveTexture(GL_TEXTURE0 + unit);
      EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D)) << unit;
      EXPECT_FALSE(glIsEnabled(GL_TEXTURE_COORD_ARRAY)) << unit;
    }
  }
}

}  // namespace
}  // namespace drawtest
