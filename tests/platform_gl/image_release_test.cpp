// Pictures that give up their decoded pixels once uploaded (UploadImage):
// they draw and read back exactly as before, survive a new display by reading
// their file again, and fail safely when the file is gone by then. Blank
// strip frames of different pictures share one map.
#include <GL/glew.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/display.h"
#include "platform/draw2d.h"
#include "platform/draw2d_internal.h"
#include "platform/log.h"
#include "platform_display.h"
#include "support/gl_fixture.h"
#include "support/test_support.h"

namespace {

using platformtest::kH;
using platformtest::kW;

// A 32 x 32 strip picture of four 16 x 16 cells: cell 0 blank, cells 1-3 with
// a coloured block at a different place, half-transparent texels beside it.
platform::PixmapRef Strip() {
  auto pix = platform::Pixmap::Create(32, 32, platform::PF_RGBA8888);
  for (int cell = 1; cell < 4; ++cell) {
    const int cx = (cell % 2) * 16, cy = (cell / 2) * 16;
    for (int y = 3; y < 9 + cell; ++y)
      for (int x = 2 + cell; x < 10; ++x)
        pix->WritePixel(cx + x, cy + y,
                        0xFF000000u | static_cast<std::uint32_t>(cell * 70) << 16 |
                            static_cast<std::uint32_t>(x * 20) << 8 |
                            static_cast<std::uint32_t>(y * 15));
    pix->WritePixel(cx + 1 + cell, cy + 4, 0x80FFFF00u);
  }
  return pix;
}

// Each frame drawn alone over blue, turned and scaled, read back.
std::vector<platform::PixmapRef> Shots(const platform::ImageRef& img, int mode) {
  std::vector<platform::PixmapRef> shots;
  for (int f = 0; f < platform::ImageFrames(img); ++f) {
    platform::SetClsColor(0, 0, 200);
    platform::Cls();
    platform::SetBlend(mode);
    platform::SetRotation(15);
    platform::SetScale(1.5f, 2.0f);
    platform::DrawImage(img, 20.4f, 6.7f, f);
    platform::SetRotation(0);
    platform::SetScale(1, 1);
    shots.push_back(platform::GrabPixmap(0, 0, kW, kH));
  }
  return shots;
}

bool Same(const platform::Pixmap& a, const platform::Pixmap& b) {
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x)
      if (a.ReadPixel(x, y) != b.ReadPixel(x, y)) return false;
  return true;
}

class ImageRelease : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(platformtest::EnsureDisplay());
    platform::SetColor(255, 255, 255);
    platform::SetAlpha(1);
    dir_ = testsupport::MakeTempDir("image-release");
    path_ = dir_ + "/strip.png";
    ASSERT_TRUE(Strip()->SavePNG(path_));
  }
  std::string dir_, path_;
};

// Released frames hold no pixels yet draw (every blend) and read back as the
// picture kept in memory does; the blank frame keeps its shared map.
TEST_F(ImageRelease, ReleasedPicturesDrawAndReadAsKeptOnes) {
  auto kept = platform::LoadAnimImage(path_, 16, 16, 0, 4);
  auto released = platform::LoadAnimImage(path_, 16, 16, 0, 4);
  ASSERT_TRUE(kept && released);
  platform::UploadImage(released);
  for (int f = 1; f < 4; ++f) {
    EXPECT_EQ(released->frames[static_cast<std::size_t>(f)].pixels, nullptr) << f;
    EXPECT_NE(released->frames[static_cast<std::size_t>(f)].texture, 0u) << f;
  }
  EXPECT_EQ(released->frames[0].texture, 0u);  // no ink: uploaded only if a draw shows it
  for (int mode : {platform::ALPHABLEND, platform::LIGHTBLEND, platform::SOLIDBLEND}) {
    SCOPED_TRACE(mode);
    const auto a = Shots(kept, mode), b = Shots(released, mode);
    for (std::size_t f = 0; f < a.size(); ++f) EXPECT_TRUE(Same(*a[f], *b[f])) << "frame " << f;
  }
  for (int f = 0; f < 4; ++f) {
    auto x = platform::LockImage(kept, f), y = platform::LockImage(released, f);
    ASSERT_TRUE(x && y);
    EXPECT_TRUE(Same(*x, *y)) << "frame " << f;
  }
  EXPECT_EQ(released->frames[2].pixels, nullptr);  // a read does not bring the copy back
}

// A display opened anew has lost every texture: released frames read their
// file again and draw as before; with the file gone they draw nothing, and the
// read names the file.
TEST_F(ImageRelease, ANewDisplayReadsTheFileAgainOrDrawsNothing) {
  auto img = platform::LoadImage(path_, platform::FILTEREDIMAGE);
  ASSERT_TRUE(img);
  platform::UploadImage(img);
  ASSERT_EQ(img->frames[0].pixels, nullptr);
  const auto before = Shots(img, platform::ALPHABLEND);

  platform::CloseDisplay();
  ASSERT_TRUE(platformtest::EnsureDisplay());
  const auto after = Shots(img, platform::ALPHABLEND);
  EXPECT_TRUE(Same(*before[0], *after[0]));
  EXPECT_EQ(img->frames[0].pixels, nullptr);  // released again once uploaded

  platform::CloseDisplay();
  ASSERT_TRUE(platformtest::EnsureDisplay());
  ASSERT_EQ(std::remove(path_.c_str()), 0);
  std::vector<std::string> said;
  platform::SetErrorHook([&said](const std::string& line) { said.push_back(line); });
  const auto gone = Shots(img, platform::ALPHABLEND);
  EXPECT_EQ(platform::LockImage(img, 0), nullptr);
  platform::SetErrorHook({});
  ASSERT_FALSE(said.empty());
  EXPECT_NE(said.back().find("strip.png"), std::string::npos) << said.back();
  EXPECT_EQ(gone[0]->ReadPixel(kW / 2, kH / 2), 0xFF0000C8u);  // the blue, untouched
}

// Transparent black frames of any picture share one map and draw black in
// solid blending; a transparent frame with colour keeps its own colour.
TEST_F(ImageRelease, BlankFramesShareOneMapButColouredOnesKeepTheirs) {
  auto tinted = platform::Pixmap::Create(16, 16, platform::PF_RGBA8888);
  tinted->ClearPixels(0x0000FF00u);  // alpha 0, green
  const std::string tinted_path = dir_ + "/tinted.png";
  ASSERT_TRUE(tinted->SavePNG(tinted_path));
  auto a = platform::LoadAnimImage(path_, 16, 16, 0, 4);
  auto b = platform::LoadAnimImage(path_, 16, 16, 0, 1);
  auto c = platform::LoadAnimImage(tinted_path, 16, 16, 0, 1);
  ASSERT_TRUE(a && b && c);
  EXPECT_EQ(a->frames[0].pixels, b->frames[0].pixels);
  EXPECT_NE(c->frames[0].pixels, a->frames[0].pixels);
  const struct {
    const char* name;
    platform::ImageRef img;
    std::uint32_t argb;
  } cases[] = {{"blank", a, 0xFF000000u}, {"tinted", c, 0xFF00FF00u}};
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    const auto shot = Shots(k.img, platform::SOLIDBLEND)[0];
    EXPECT_EQ(shot->ReadPixel(26, 14), k.argb);
  }
}

// Uploading a picture and grabbing the back buffer happen in the middle of
// 3D rendering, where the engine keeps its 2D state on the attribute stack:
// they leave the caller's texture unit, binding and read buffer as they were
// and need no level of that stack (a full one raises no error and is left
// as it was).
TEST_F(ImageRelease, UploadAndGrabKeepTheCallersStateWithoutTheAttributeStack) {
  auto img = platform::LoadAnimImage(path_, 16, 16, 0, 4);
  ASSERT_TRUE(img);
  GLuint caller = 0;
  glGenTextures(1, &caller);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, caller);
  glActiveTexture(GL_TEXTURE1);
  glReadBuffer(GL_FRONT);
  while (glGetError() != GL_NO_ERROR) {
  }
  GLint most = 0, depth = 0;
  glGetIntegerv(GL_MAX_ATTRIB_STACK_DEPTH, &most);
  for (glGetIntegerv(GL_ATTRIB_STACK_DEPTH, &depth); depth < most; ++depth)
    glPushAttrib(GL_CURRENT_BIT);

  platform::UploadImage(img);
  const auto grab = platform::GrabPixmap(0, 0, 8, 8);

  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
  GLint after = 0, unit = 0, read = 0, bound = 0;
  glGetIntegerv(GL_ATTRIB_STACK_DEPTH, &after);
  glGetIntegerv(GL_ACTIVE_TEXTURE, &unit);
  glGetIntegerv(GL_READ_BUFFER, &read);
  glActiveTexture(GL_TEXTURE0);
  glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
  for (; depth > 0; --depth) glPopAttrib();
  EXPECT_EQ(after, most);
  EXPECT_EQ(unit, GL_TEXTURE1);
  EXPECT_EQ(read, GL_FRONT);
  EXPECT_EQ(bound, static_cast<GLint>(caller));
  EXPECT_NE(img->frames[1].texture, 0u);
  EXPECT_TRUE(grab);
  glReadBuffer(GL_BACK);
  glBindTexture(GL_TEXTURE_2D, 0);
  glDeleteTextures(1, &caller);
}

// With idle release on, an uploaded picture not drawn for the given number of
// presented frames gives its textures back; its next draw reads the file
// again and shows the same pixels. A picture drawn every frame keeps its
// textures, and so does one made in memory (it has no file to read).
TEST_F(ImageRelease, IdlePicturesGiveTheirTexturesBackAndDrawAsBefore) {
  auto idle = platform::LoadAnimImage(path_, 16, 16, 0, 4);
  auto busy = platform::LoadImage(path_);
  auto made = platform::LoadImageFromPixmap(Strip());
  ASSERT_TRUE(idle && busy && made);
  for (const auto& img : {idle, busy, made}) platform::UploadImage(img);
  const auto before = Shots(idle, platform::ALPHABLEND);
  platform::SetIdleImageRelease(3);
  for (int i = 0; i < 5; ++i) {
    platform::DrawImage(busy, 0, 0);
    platform::Flip(0);
  }
  platform::DrawImage(busy, 0, 0);
  for (int f = 1; f < 4; ++f) EXPECT_EQ(idle->frames[static_cast<std::size_t>(f)].texture, 0u) << f;
  EXPECT_NE(busy->frames[0].texture, 0u);
  EXPECT_NE(made->frames[0].texture, 0u);
  const auto after = Shots(idle, platform::ALPHABLEND);
  platform::SetIdleImageRelease(0);
  for (std::size_t f = 0; f < before.size(); ++f) EXPECT_TRUE(Same(*before[f], *after[f])) << f;
  for (int f = 1; f < 4; ++f) {
    EXPECT_NE(idle->frames[static_cast<std::size_t>(f)].texture, 0u) << f;
    EXPECT_EQ(idle->frames[static_cast<std::size_t>(f)].pixels, nullptr) << f;  // released again
  }
}

}  // namespace
