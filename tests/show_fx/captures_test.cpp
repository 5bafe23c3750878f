// Mirror, TV and cube map: the camera comes back exactly as it was, the
// mirror sees the scene from below the floor and is drawn flipped, the TV
// corner reaches its texture and the cube map's target hides from itself.
// Checked by reading back pixels.
#include <GL/glew.h>

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <utility>
#include <vector>

#include "demo/tcubemap.h"
#include "demo/tmirror.h"
#include "demo/tprevio.h"
#include "demo/ttv.h"
#include "engine/camera.h"
#include "engine/corvane.h"
#include "engine/degrees.h"
#include "engine/global.h"
#include "engine/geometry/mesh.h"
#include "engine/sprite.h"
#include "platform/display.h"
#include "platform/draw2d.h"
#include "support/gl_fixture.h"
#include "show_fx_fixture.h"

namespace showfxtest {
namespace {

using testsupport::Near;
using testsupport::ReadPixel;
using testsupport::Rgba;

class CapturesTest : public ShowFxTest {
 protected:
  void SetUp() override {
    ShowFxTest::SetUp();
    if (IsSkipped()) return;
    cam = corvane::CreateCamera(nullptr);
    corvane::CameraClsColor(cam, 0, 0, 255);
  }
  // A full-bright cube of one colour.
  static corvane::TMesh* Cube(float x, float y, float z, float size, int r, int g, int b) {
    corvane::TMesh* m = corvane::CreateCube(nullptr);
    corvane::ScaleEntity(m, size, size, size, 0);
    corvane::PositionEntity(m, x, y, z, 0);
    corvane::EntityColor(m, r, g, b);
    corvane::EntityFX(m, 1);
    return m;
  }
  // The show keeps its cube map for good; a test gives the brush back.
  ostrovar::tcubemap CubeMap(int resolucion) {
    ostrovar::tcubemap c = ostrovar::tcubemap::crea(resolucion);
    brushes.push_back(c.brocha);
    return c;
  }
  void TearDown() override {
    for (corvane::TBrush* b : brushes) corvane::FreeBrush(b);
    ShowFxTest::TearDown();
  }
  static bool Red(const testsupport::Rgba& p) { return p.r > 200 && p.g < 40 && p.b < 40; }

  corvane::TCamera* cam = nullptr;
  std::vector<corvane::TBrush*> brushes;
};

TEST_F(CapturesTest, CapturesLeaveTheCameraAsTheyFoundIt) {
  ostrovar::tmirror mirror = ostrovar::tmirror::crea(0.5f);
  ostrovar::ttv tv;
  ostrovar::tcubemap cube = CubeMap(64);
  corvane::TTexture* tvtex = corvane::CreateTexture(128, 128, 1, 1);
  corvane::TMesh* ball = Cube(0, 3, 0, 0.5f, 255, 0, 0);
  const std::pair<const char*, std::function<void()>> captures[] = {
      {"mirror", [&] { mirror.actualiza(cam); }},
      {"tv", [&] { tv.actualiza(cam, nullptr, tvtex); }},
      {"cube map", [&] { cube.actualiza(cam, ball, 1); }},
  };
  for (const auto& [name, capture] : captures) {
    SCOPED_TRACE(name);
    corvane::PositionEntity(cam, 1.5f, 3.0f, -8.0f, 0);
    corvane::RotateEntity(cam, 10.0f, -20.0f, 3.0f, 0);
    const corvane::TMatrix before = cam->mat;
    capture();
    EXPECT_EQ(corvane::EntityX(cam, 0), 1.5f);
    EXPECT_EQ(corvane::EntityY(cam, 0), 3.0f);
    EXPECT_EQ(corvane::EntityZ(cam, 0), -8.0f);
    EXPECT_EQ(corvane::EntityPitch(cam, 0), 10.0f);
    EXPECT_EQ(corvane::EntityYaw(cam, 0), -20.0f);
    EXPECT_EQ(corvane::EntityRoll(cam, 0), 3.0f);
    for (int i = 0; i < 4; ++i) {
      for (int j = 0; j < 4; ++j) EXPECT_EQ(cam->mat.grid[i][j], before.grid[i][j]);
    }
    EXPECT_EQ(cam->vx, 0);
    EXPECT_EQ(cam->vy, 0);
    EXPECT_EQ(cam->vwidth, kW);
    EXPECT_EQ(cam->vheight, kH);
  }
  EXPECT_NE(mirror.render, nullptr);
  EXPECT_EQ(ball->Hidden(), 0);
}

TEST_F(CapturesTest, MirrorSeesTheSceneFromBelowTheFloor) {
  const ostrovar::tmirror::Pose m = ostrovar::tmirror::Espejo({0, 3, -8, 10, 0, 0});
  EXPECT_EQ(m.y, -3.0f);
  EXPECT_EQ(m.z, -8.0f);
  EXPECT_EQ(m.pitch, -10.0f);

  // Camera at (0, 3, -8) looking down by 10 degrees: its reflection looks up
  // by 10 degrees from (0, -3, -8) at a red cube 8 units ahead on that line.
  corvane::PositionEntity(cam, 0, 3, -8, 0);
  corvane::RotateEntity(cam, 10, 0, 0, 0);
  Cube(0, -3 + 8 * corvane::TanDeg(10), 0, 0.3f, 255, 0, 0);
  ostrovar::tmirror mirror = ostrovar::tmirror::crea(0.5f);
  mirror.actualiza(cam);
  ASSERT_NE(mirror.render, nullptr);
  ASSERT_EQ(platform::ImageWidth(mirror.render), kW / 2);
  ASSERT_EQ(platform::ImageHeight(mirror.render), kH / 2);
  platform::PixmapRef shot = platform::LockImage(mirror.render);
  ASSERT_NE(shot, nullptr);
  EXPECT_EQ(shot->ReadPixel(kW / 4, kH / 4) & 0xFFFFFFu, 0xFF0000u);
  EXPECT_EQ(shot->ReadPixel(2, 2) & 0xFFFFFFu, 0x0000FFu);
  // The camera itself does not see the cube at its centre.
  corvane::RenderWorld();
  EXPECT_FALSE(Red(ReadPixel(kW / 2, kH / 2)));
}

TEST_F(CapturesTest, MirrorIsDrawnFlippedAndStretchedPastTheBottom) {
  // Top half red, bottom half green.
  auto map = platform::Pixmap::Create(64, 64);
  for (int y = 0; y < 64; ++y) {
    for (int x = 0; x < 64; ++x) map->WritePixel(x, y, y < 32 ? 0xFFFF0000u : 0xFF00FF00u);
  }
  ostrovar::tmirror mirror = ostrovar::tmirror::crea(0.5f);
  mirror.dibuja();  // nothing captured yet: draws nothing
  mirror.render = platform::LoadImageFromPixmap(map, platform::FILTEREDIMAGE);
  mirror.dibuja();
  // Picture rows run from y = 496 (its top) up to y = 0: the halves meet at y = 248.
  EXPECT_TRUE(Near(ReadPixel(10, 10), 0, 255, 0));
  EXPECT_TRUE(Near(ReadPixel(kW - 10, 240), 0, 255, 0));
  EXPECT_TRUE(Near(ReadPixel(10, 256), 255, 0, 0));
  EXPECT_TRUE(Near(ReadPixel(kW / 2, kH - 1), 255, 0, 0));
}

TEST_F(CapturesTest, TvCornerReachesTheTexture) {
  // The TV picture (white) under a render of a red cube in the 128 x 128 corner.
  WritePNG(dir + "/tv.png", 128, 128, 0xFFFFFFFF);
  platform::ImageRef picture = platform::LoadImage(dir + "/tv.png");
  ASSERT_NE(picture, nullptr);
  corvane::CameraClsMode(cam, 0, 1);  // as the show: depth only, the picture stays
  Cube(0, 0, 5, 1, 255, 0, 0);
  corvane::TTexture* tvtex = corvane::CreateTexture(128, 128, 1, 1);
  ostrovar::ttv tv;
  tv.actualiza(cam, picture, tvtex);
  EXPECT_TRUE(Red(ReadPixel(64, 64)));
  EXPECT_TRUE(Near(ReadPixel(4, 4), 255, 255, 255));

  // A full-screen sprite wearing the texture shows the corner: red middle, white rim.
  corvane::TGlobal::ClearWorld(1, 0, 0);
  cam = corvane::CreateCamera(nullptr);
  corvane::CameraClsColor(cam, 0, 0, 0);
  corvane::TSprite* s = corvane::CreateSprite(nullptr);
  corvane::EntityTexture(s, tvtex, 0, 0);
  corvane::PositionEntity(s, 0, 0, 1, 0);
  corvane::RenderWorld();
  EXPECT_TRUE(Red(ReadPixel(kW / 2, kH / 2)));
  EXPECT_TRUE(Near(ReadPixel(kW / 2, 8), 255, 255, 255, 8));
}

// Texel (x, y) of one face of the cube map (GL face order), read back from
// the texture.
Rgba TexelOf(const corvane::TTexture& cube, int size, GLenum face, int x, int y) {
  std::vector<std::uint8_t> texels(static_cast<std::size_t>(size) * size * 4);
  glBindTexture(GL_TEXTURE_CUBE_MAP, cube.GLName(0));
  glGetTexImage(face, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
  glBindTexture(GL_TEXTURE_CUBE_MAP, 0);
  const std::uint8_t* c = &texels[(static_cast<std::size_t>(y) * size + x) * 4];
  return {c[0], c[1], c[2], c[3]};
}
Rgba CentreOf(const corvane::TTexture& cube, int size, GLenum face) {
  return TexelOf(cube, size, face, size / 2, size / 2);
}

// How many of the cube map's faces are (mostly) of the given colour.
int FacesOf(const corvane::TTexture& cube, int size, int r, int g, int b) {
  int n = 0;
  for (int f = 0; f < 6; ++f)
    if (Near(CentreOf(cube, size, GL_TEXTURE_CUBE_MAP_POSITIVE_X + f), r, g, b, 7)) ++n;
  return n;
}

TEST_F(CapturesTest, CubeMapTargetIsHiddenFromItsOwnFaces) {
  ostrovar::tcubemap cube = CubeMap(64);
  ASSERT_NE(cube.texturacubo, nullptr);
  EXPECT_EQ(cube.brocha->tex[0].get(), cube.texturacubo);
  EXPECT_EQ(cube.brocha->fx, 25);
  // The target's geometry hangs below its origin, right under the last face
  // (looking down); a green floor lies further below.
  corvane::TMesh* target = Cube(0, 5, 0, 1, 255, 0, 0);
  corvane::PositionMesh(target, 0, -3, 0);
  corvane::TMesh* floor = Cube(0, -10, 0, 1, 0, 255, 0);
  corvane::ScaleEntity(floor, 20, 1, 20, 0);
  for (int mode : {0, 1}) {
    cube.actualiza(cam, target, mode);
    EXPECT_EQ(cube.texturacubo->cube_mode, mode ? 2 : 1);
    // The last face looks down (GL's +Y, as the copies number them).
    EXPECT_TRUE(Near(CentreOf(*cube.texturacubo, 64, GL_TEXTURE_CUBE_MAP_POSITIVE_Y), 0, 255, 0))
        << mode;
    EXPECT_EQ(target->Hidden(), 0);
  }
  // Seen while visible, the target covers the same spot.
  corvane::PositionEntity(cam, 0, 5, 0, 0);
  corvane::RotateEntity(cam, 90, 0, 0, 0);
  corvane::CameraViewport(cam, 0, 0, 64, 64);
  corvane::RenderWorld();
  EXPECT_TRUE(Red(ReadPixel(32, 32)));
}

// The designed look: every update renders all six faces.
TEST_F(CapturesTest, CubeMapRendersAllSixFacesEveryUpdate) {
  ostrovar::tcubemap cube = CubeMap(32);
  corvane::TMesh* ball = Cube(0, 0, 0, 0.5f, 255, 255, 255);
  const int colours[][3] = {{0, 0, 255}, {255, 0, 0}, {0, 255, 0}};
  for (const auto& c : colours) {
    corvane::CameraClsColor(cam, c[0], c[1], c[2]);
    platform::Flip(0);
    cube.actualiza(cam, ball, 1);
    EXPECT_EQ(FacesOf(*cube.texturacubo, 32, c[0], c[1], c[2]), 6);
  }
}

// A camera that clears only depth sees, where the world leaves the face
// empty, the previous frame's picture rather than what the buffer held.
TEST_F(CapturesTest, CubeFacesShowThePreviousFrameBehindTheWorld) {
  ostrovar::tcubemap cube = CubeMap(32);
  corvane::TMesh* ball = Cube(0, 0, 0, 0.5f, 255, 255, 255);
  corvane::CameraClsMode(cam, 0, 1);
  ostrovar::tprevio previo = ostrovar::tprevio::crea(64, 64);
  cube.fondo = &previo;
  const auto pinta = [](int r, int g, int b) {
    corvane::BeginOverlay2D();
    platform::SetClsColor(r, g, b);
    platform::Cls();
    corvane::EndOverlay2D();
  };
  pinta(255, 255, 0);  // the frame before
  previo.guarda();
  pinta(255, 0, 255);  // what an undefined buffer might hold
  cube.actualiza(cam, ball, 0);
  EXPECT_EQ(FacesOf(*cube.texturacubo, 32, 255, 255, 0), 6);
}

// The backdrop goes under the world, never over it: a face that sees
// something shows it in front of the previous frame's picture, and the faces
// that see nothing show only the picture.
TEST_F(CapturesTest, CubeFacesDrawTheWorldOverTheirBackdrop) {
  ostrovar::tcubemap cube = CubeMap(32);
  corvane::TMesh* ball = Cube(0, 0, 0, 0.5f, 255, 255, 255);
  Cube(0, 0, 5, 1, 255, 0, 0);  // straight ahead of one face, a quarter of its width
  corvane::CameraClsMode(cam, 0, 1);
  ostrovar::tprevio previo = ostrovar::tprevio::crea(64, 64);
  cube.fondo = &previo;
  corvane::BeginOverlay2D();
  platform::SetClsColor(255, 255, 0);
  platform::Cls();
  corvane::EndOverlay2D();
  previo.guarda();
  for (int frame = 0; frame < 2; ++frame) {
    platform::Flip(0);
    cube.actualiza(cam, ball, 1);
    int red_centres = 0, yellow_corners = 0;
    for (int f = 0; f < 6; ++f) {
      const GLenum face = GL_TEXTURE_CUBE_MAP_POSITIVE_X + f;
      if (Red(CentreOf(*cube.texturacubo, 32, face))) ++red_centres;
      if (Near(TexelOf(*cube.texturacubo, 32, face, 1, 1), 255, 255, 0, 7)) ++yellow_corners;
    }
    EXPECT_EQ(red_centres, 1) << frame;
    EXPECT_EQ(yellow_corners, 6) << frame;
    EXPECT_EQ(FacesOf(*cube.texturacubo, 32, 255, 255, 0), 5) << frame;
  }
}

// --fast: while the map stays current only some faces are rendered a frame.
TEST_F(CapturesTest, CubeMapRefreshesFacesInTurnWhileCurrent) {
  ostrovar::tcubemap cube = CubeMap(32);
  cube.porTurnos = true;
  corvane::TMesh* ball = Cube(0, 0, 0, 0.5f, 255, 255, 255);
  corvane::CameraClsColor(cam, 0, 0, 255);
  cube.actualiza(cam, ball, 1);  // first use: all six
  EXPECT_EQ(FacesOf(*cube.texturacubo, 32, 0, 0, 255), 6);

  // Every frame after that: one more face by normal, two more by reflection.
  corvane::CameraClsColor(cam, 255, 0, 0);
  for (int expected : {1, 2, 3}) {
    platform::Flip(0);
    cube.actualiza(cam, ball, 1);
    EXPECT_EQ(FacesOf(*cube.texturacubo, 32, 255, 0, 0), expected);
  }
  // Another mode makes the map stale: all six again.
  corvane::CameraClsColor(cam, 0, 255, 0);
  platform::Flip(0);
  cube.actualiza(cam, ball, 0);
  EXPECT_EQ(FacesOf(*cube.texturacubo, 32, 0, 255, 0), 6);
  corvane::CameraClsColor(cam, 255, 255, 0);
  platform::Flip(0);
  cube.actualiza(cam, ball, 0);
  EXPECT_EQ(FacesOf(*cube.texturacubo, 32, 255, 255, 0), 2);
  // A skipped frame makes it stale too.
  platform::Flip(0);
  platform::Flip(0);
  cube.actualiza(cam, ball, 0);
  EXPECT_EQ(FacesOf(*cube.texturacubo, 32, 255, 255, 0), 6);
}

}  // namespace
}  // namespace showfxtest
