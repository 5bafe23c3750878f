// Textures on GL: uploads and mipmaps, the cache, strips, alpha and mask
// flags, bad files, freeing, cube maps and back-buffer copies. Texture
// contents and sizes are read back from GL.
#include <GL/glew.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/corvane.h"
#include "engine/geometry/brush.h"
#include "engine/geometry/texture.h"
#include "engine/global.h"
#include "platform/files.h"
#include "texture_fixture.h"

namespace materials_test {
namespace {

using corvane::Ref;
using corvane::TTexture;

// Every pixel is opaque (200, 100, 50), so any resized copy or mipmap level keeps that exact
// colour.
std::uint32_t Solid(int, int) {
  return 0xFFC86432;
}  // (200, 100, 50)

// Checks identity in the cache list, not a match by file or flags.
bool Cached(const TTexture* t) {
  return std::any_of(TTexture::tex_list.begin(), TTexture::tex_list.end(),
                     [&](const Ref<TTexture>& c) { return c.get() == t; });
}

// Colour of cell (col, row) of a strip: unique per cell.
std::uint32_t Cell(int col, int row) {
  // col * 60 and row * 120 give each cell of a 4 x 2 strip its own red and green bytes; for
  // example, cell (2, 1) is 0xFF787807.
  return 0xFF000000u | (static_cast<std::uint32_t>(col * 60) << 16) |
         (static_cast<std::uint32_t>(row * 120) << 8) | 7u;
}

// 100 x 60 is rounded up to 128 x 64. Flag 8 gives seven extra levels, down to 128 >> 7 = 1; flag
// 1 alone gives none. Each level's size is read back from GL and compared with MipmapWidth.
TEST_F(TextureGL, UploadSizeAndMipmapChain) {
  WritePng("odd.png", 100, 60, Solid);
  struct Case {
    int flags;
    int levels;  // no_mipmaps
  };
  for (const Case c : {Case{1, 0}, Case{8, 7}}) {
    // Filters are cleared, so only the flags passed here apply; the default list would otherwise
    // add mipmaps to the flag-1 case.
    corvane::ClearTextureFilters();
    TTexture* t = corvane::LoadTexture("odd.png", c.flags);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->width, 128);
    EXPECT_EQ(t->height, 64);
    EXPECT_EQ(t->CountMipmaps(), c.levels);
    for (int level = 0; level <= c.levels; ++level) {
      SCOPED_TRACE("flags " + std::to_string(c.flags) + " level " + std::to_string(level));
      TexImage img = ReadTexture(GL_TEXTURE_2D, t->GLName(0), level);
      EXPECT_EQ(img.w, std::max(1, 128 >> level));
      EXPECT_EQ(img.h, std::max(1, 64 >> level));
      EXPECT_EQ(img.w, t->MipmapWidth(level));
      // A solid picture stays solid through resizing and every level.
      EXPECT_EQ(img.At(img.w - 1, img.h - 1), 0xFFC86432u);
    }
  }
}

// Filters are left in place here, so the defaults turn flags 0 into 9 and add two extra levels
// below 4 x 4.
TEST_F(TextureGL, DefaultFilterFromGraphicsInitAddsColourAndMipmaps) {
  WritePng("plain.png", 4, 4, Solid);
  TTexture* t = corvane::LoadTexture("plain.png", 0);
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->flags, 9);
  EXPECT_EQ(t->CountMipmaps(), 2);
}

// When the given path is not found, its folder part is dropped and the bare name in the current
// folder is loaded without any diagnostic line.
TEST_F(TextureGL, BareNameFallback) {
  WritePng("wall.png", 4, 4, Solid);
  TTexture* t = corvane::LoadTexture("tex\\wall.png", 1);
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->file, "wall.png");
  EXPECT_EQ(corvane::TextureName(t), platform::CurrentDir() + "/wall.png");
  EXPECT_TRUE(diag_.empty());
}

// The same file and flags return the same object, while other flags give another. After
// ScaleTexture, a no longer matches a plain load, so a new object is made, and a still appears in
// the list exactly once.
TEST_F(TextureGL, CacheSharesEqualLoads) {
  WritePng("a.png", 4, 4, Solid);
  TTexture* a = corvane::LoadTexture("a.png", 1);
  TTexture* again = corvane::LoadTexture("a.png", 1);
  TTexture* masked = corvane::LoadTexture("a.png", 4);
  EXPECT_EQ(again, a);
  EXPECT_NE(masked, a);
  corvane::ScaleTexture(a, 2, 2);  // settings take part in the comparison
  TTexture* unscaled = corvane::LoadTexture("a.png", 1);
  EXPECT_NE(unscaled, a);
  EXPECT_TRUE(Cached(a) && Cached(masked) && Cached(unscaled));
  EXPECT_EQ(std::count_if(TTexture::tex_list.begin(), TTexture::tex_list.end(),
                          [&](const Ref<TTexture>& c) { return c.get() == a; }),
            1);
}

// The 256 x 128 picture holds 4 x 2 cells of 64 pixels. Frames count along a row and then onto the
// next, so first frame 5 is cell (1, 1), and first frame 3 wraps from (3, 0) to (0, 1).
TEST_F(TextureGL, StripFramesRunLeftToRightThenDown) {
  WritePng("strip.png", 256, 128, [](int x, int y) { return Cell(x / 64, y / 64); });
  struct Case {
    int first, count;
    std::vector<std::pair<int, int>> cells;
  };
  const Case cases[] = {
      {5, 2, {{1, 1}, {2, 1}}},
      {3, 2, {{3, 0}, {0, 1}}},
      {0, 1, {{0, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("first " + std::to_string(c.first));
    // Distinct flags per case keep the cache from handing back the last one.
    TTexture* t = corvane::LoadAnimTexture("strip.png", 1 + 16 * c.first, 64, 64, c.first, c.count);
    ASSERT_NE(t, nullptr);
    ASSERT_EQ(t->no_frames, c.count);
    for (int k = 0; k < c.count; ++k) {
      TexImage img = ReadTexture(GL_TEXTURE_2D, t->GLName(k), 0);
      ASSERT_EQ(img.w, 64);
      // Checking opposite corners makes a frame shifted into a neighbouring cell show the wrong
      // colour at one of them.
      EXPECT_EQ(img.At(0, 0), Cell(c.cells[k].first, c.cells[k].second)) << "frame " << k;
      EXPECT_EQ(img.At(63, 63), Cell(c.cells[k].first, c.cells[k].second)) << "frame " << k;
    }
  }
}

// Flag 2 sets alpha to the mean of R, G and B: red gives 255 / 3 = 85, and the grey gives (30 + 60
// + 91) / 3 = 60. A picture with its own alpha keeps it (0x4D = 77). Flag 4 makes black clear and
// everything else opaque, and 6 behaves like 2 on these pixels. The colour bytes never change.
TEST_F(TextureGL, AlphaAndMaskFlags) {
  // Pixels: white, black, grey (30, 60, 91), and pure red.
  const std::uint32_t colours[] = {0xFFFFFFFF, 0xFF000000, 0xFF1E3C5B, 0xFFFF0000};
  auto pixel = [&](int x, int) { return colours[x]; };
  WritePng("rgb.png", 4, 1, pixel, platform::PF_RGB888);
  WritePng(
      "rgba.png", 4, 1, [&](int x, int y) { return (pixel(x, y) & 0xFFFFFF) | 0x4D000000; },
      platform::PF_RGBA8888);
  struct Case {
    const char* file;
    int flags;
    int alpha[4];
  };
  const Case cases[] = {
      {"rgb.png", 1, {255, 255, 255, 255}}, {"rgb.png", 2, {255, 0, 60, 85}},
      {"rgba.png", 2, {77, 77, 77, 77}},  // its own alpha stays
      {"rgb.png", 4, {255, 0, 255, 255}},   {"rgb.png", 6, {255, 0, 60, 85}},
  };
  // Cleared once, so each case loads with exactly its own flags.
  corvane::ClearTextureFilters();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.file) + " flags " + std::to_string(c.flags));
    TTexture* t = corvane::LoadTexture(c.file, c.flags);
    ASSERT_NE(t, nullptr);
    TexImage img = ReadTexture(GL_TEXTURE_2D, t->GLName(0), 0);
    ASSERT_EQ(img.w, 4);
    for (int x = 0; x < 4; ++x) {
      EXPECT_EQ(img.At(x, 0) >> 24, static_cast<std::uint32_t>(c.alpha[x])) << "pixel " << x;
      EXPECT_EQ(img.At(x, 0) & 0xFFFFFF, colours[x] & 0xFFFFFF) << "pixel " << x;
    }
  }
}

// The texture comes back top row first, so the row stored last in the file reads as row 0.
TEST_F(TextureGL, BmpLoads) {
  // 2 x 2, 24-bit, rows bottom-up, each padded to 8 bytes: bottom row blue,
  // green; top row red, white.
  std::vector<std::uint8_t> bmp = {'B',  'M',  70,  0, 0, 0, 0,  0, 0,   0,   54,   0,    0,   0,
                                   40,   0,    0,   0, 2, 0, 0,  0, 2,   0,   0,    0,    1,   0,
                                   24,   0,    0,   0, 0, 0, 16, 0, 0,   0,   0x13, 0x0B, 0,   0,
                                   0x13, 0x0B, 0,   0, 0, 0, 0,  0, 0,   0,   0,    0,    255, 0,
                                   0,    0,    255, 0, 0, 0, 0,  0, 255, 255, 255,  255,  0,   0};
  WriteBytes("pic.bmp", bmp);
  TTexture* t = corvane::LoadTexture("pic.bmp", 1);
  ASSERT_NE(t, nullptr);
  TexImage img = ReadTexture(GL_TEXTURE_2D, t->GLName(0), 0);
  ASSERT_EQ(img.w, 2);
  EXPECT_EQ(img.At(0, 0), 0xFFFF0000u);
  EXPECT_EQ(img.At(1, 0), 0xFFFFFFFFu);
  EXPECT_EQ(img.At(0, 1), 0xFF0000FFu);
  EXPECT_EQ(img.At(1, 1), 0xFF00FF00u);
}

// Each failure returns null, leaves the cache size unchanged and reports exactly one error line
// naming the file. Only the missing file also writes the diagnostic line. Flags 129 add the cube
// flag to the corrupt file.
TEST_F(TextureGL, BadFilesGiveNullAndOneMessage) {
  WriteBytes("corrupt.png", {'n', 'o', 't', ' ', 'a', ' ', 'p', 'i', 'c'});
  WritePng("small.png", 64, 64, Solid);
  struct Case {
    const char* name;
    std::function<TTexture*()> load;
    bool diag;         // the "cannot find" line
    const char* file;  // named by the error line, if any
  };
  const Case cases[] = {
      {"missing", [] { return corvane::LoadTexture("gone.png", 1); }, true, "gone.png"},
      {"corrupt", [] { return corvane::LoadTexture("corrupt.png", 1); }, false, "corrupt.png"},
      {"corrupt cube", [] { return corvane::LoadTexture("corrupt.png", 129); }, false,
       "corrupt.png"},
      {"frame wider than the image",
       [] { return corvane::LoadAnimTexture("small.png", 1, 128, 64, 0, 1); }, false, "small.png"},
      {"no frames", [] { return corvane::LoadAnimTexture("small.png", 1, 32, 32, 0, 0); }, false,
       "small.png"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    diag_.clear();
    errors_.clear();
    const std::size_t cached = TTexture::tex_list.size();
    EXPECT_EQ(c.load(), nullptr);
    EXPECT_EQ(TTexture::tex_list.size(), cached);
    EXPECT_EQ(diag_.size(), c.diag ? 1u : 0u);
    if (c.file) {
      ASSERT_EQ(errors_.size(), 1u);
      EXPECT_NE(errors_[0].find(c.file), std::string::npos) << errors_[0];
    } else {
      EXPECT_TRUE(errors_.empty());
    }
  }
}

// Starting at frame 1 of a strip 128 wide with 64-pixel frames, only one frame fits. The other two
// keep name 0, and one error line is reported for the whole load.
TEST_F(TextureGL, FramesPastTheImageStayEmpty) {
  WritePng("two.png", 128, 64, Solid);
  TTexture* t = corvane::LoadAnimTexture("two.png", 1, 64, 64, 1, 3);
  ASSERT_NE(t, nullptr);
  EXPECT_NE(t->GLName(0), 0u);
  EXPECT_EQ(t->GLName(1), 0u);
  EXPECT_EQ(t->GLName(2), 0u);
  EXPECT_EQ(errors_.size(), 1u);
}

// FreeTexture removes the texture from the cache and deletes its GL name, while the brush's Ref
// keeps the object alive with a count of 1.
TEST_F(TextureGL, FreeTextureDeletesGLNamesAndLeavesBrushesSafe) {
  WritePng("f.png", 8, 8, Solid);
  TTexture* t = corvane::LoadTexture("f.png", 1);
  ASSERT_NE(t, nullptr);
  const GLuint name = t->GLName(0);
  ASSERT_TRUE(glIsTexture(name));
  corvane::TBrush brush;
  brush.BrushTexture(t, 0, 0);
  corvane::FreeTexture(t);
  EXPECT_FALSE(Cached(t));
  EXPECT_FALSE(glIsTexture(name));
  // The brush's reference keeps the object; it now names no GL texture.
  EXPECT_EQ(brush.tex[0]->GLName(0), 0u);
  EXPECT_EQ(brush.tex[0]->RefCount(), 1);
  // A new load makes a fresh texture rather than the freed one.
  TTexture* fresh = corvane::LoadTexture("f.png", 1);
  EXPECT_NE(fresh, brush.tex[0].get());
}

// 100 x 50 rounds up to 128 x 64, and flag 8 gives seven extra levels, so level 7 of each frame is
// 1 pixel wide. Each of the 3 frames gets its own GL name.
TEST_F(TextureGL, CreateTextureFrames) {
  TTexture* t = corvane::CreateTexture(100, 50, 8, 3);
  ASSERT_NE(t, nullptr);
  EXPECT_TRUE(Cached(t));
  EXPECT_EQ(t->no_frames, 3);
  EXPECT_EQ(corvane::TextureWidth(t), 128);
  EXPECT_EQ(corvane::TextureHeight(t), 64);
  EXPECT_EQ(t->CountMipmaps(), 7);
  for (int k = 0; k < 3; ++k) {
    EXPECT_TRUE(glIsTexture(t->GLName(k)));
    EXPECT_EQ(ReadTexture(GL_TEXTURE_2D, t->GLName(k), 7).w, 1);
  }
  EXPECT_NE(t->GLName(0), t->GLName(1));
}

// The cube face given to each 16-pixel square of a strip, left to right. The tests also loop over
// it as the list of all six faces.
constexpr GLenum kStripFaces[6] = {GL_TEXTURE_CUBE_MAP_NEGATIVE_X, GL_TEXTURE_CUBE_MAP_POSITIVE_Z,
                                   GL_TEXTURE_CUBE_MAP_POSITIVE_X, GL_TEXTURE_CUBE_MAP_NEGATIVE_Z,
                                   GL_TEXTURE_CUBE_MAP_POSITIVE_Y, GL_TEXTURE_CUBE_MAP_NEGATIVE_Y};

// 96 x 16 holds six squares. Flag 128 makes one cube texture 16 wide with no mipmaps, and each
// face shows its square's colour in kStripFaces order.
TEST_F(TextureGL, CubeMapFromStrip) {
  WritePng("cube.png", 96, 16, [](int x, int y) { return Cell(x / 16, 0); });
  TTexture* t = corvane::LoadTexture("cube.png", 128 + 1);
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->no_frames, 1);
  EXPECT_EQ(t->width, 16);
  EXPECT_EQ(t->CountMipmaps(), 0);
  EXPECT_EQ(t->flags & 128, 128);
  for (int face = 0; face < 6; ++face) {
    TexImage img = ReadTexture(kStripFaces[face], t->GLName(0), 0);
    ASSERT_EQ(img.w, 16) << "face " << face;
    EXPECT_EQ(img.At(8, 8), Cell(face, 0)) << "face " << face;
  }
}

// Flags 129 make a blank cube texture that is cached like a 2D one, with all six faces 32 wide.
TEST_F(TextureGL, BlankCubeMap) {
  TTexture* t = corvane::CreateTexture(32, 32, 129, 1);
  ASSERT_NE(t, nullptr);
  EXPECT_TRUE(Cached(t));
  EXPECT_EQ(t->width, 32);
  for (GLenum face : kStripFaces) EXPECT_EQ(ReadTexture(face, t->GLName(0), 0).w, 32);
}

// Clears the display to blue with its top-left 32 x 32 in (r, g, b), 0..1.
void PaintBackBuffer(float r, float g, float b) {
  const int h = corvane::TGlobal::height;
  glScissor(0, 0, corvane::TGlobal::width, h);
  glClearColor(0, 0, 1, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  // Scissor rows count from the bottom, so h - 32 places the small square at the top-left. The
  // full-display scissor is set back afterwards.
  glScissor(0, h - 32, 32, 32);
  glClearColor(r, g, b, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  glScissor(0, 0, corvane::TGlobal::width, h);
}

// Frame 1 receives the red top-left square; the copy reads red in both corners, while frame 0
// stays all zero.
TEST_F(TextureGL, BackBufferToTexCopiesTheTopLeft) {
  TTexture* t = corvane::CreateTexture(32, 32, 1, 2);
  ASSERT_NE(t, nullptr);
  PaintBackBuffer(1, 0, 0);
  corvane::BackBufferToTex(t, 0, 1);
  TexImage copied = ReadTexture(GL_TEXTURE_2D, t->GLName(1), 0);
  ASSERT_EQ(copied.w, 32);
  EXPECT_EQ(copied.At(0, 0), 0xFFFF0000u);
  EXPECT_EQ(copied.At(31, 31), 0xFFFF0000u);
  EXPECT_EQ(ReadTexture(GL_TEXTURE_2D, t->GLName(0), 0).At(5, 5), 0u);  // other frame untouched
}

// Each face gets a fresh cube, and only the face picked by SetCubeFace turns green while the other
// five read 0. Face 6, outside 0..5, then leaves the green face unchanged when the red buffer is
// copied.
TEST_F(TextureGL, BackBufferToTexCubeFaces) {
  // Copies map face 4 to -Y and 5 to +Y; faces outside 0..5 copy nothing.
  struct Case {
    int face;
    GLenum target;
  };
  // Faces 0..3 follow kStripFaces order, but 4 and 5 are swapped relative to it, where index 4 is
  // +Y and 5 is -Y.
  const Case cases[] = {{0, GL_TEXTURE_CUBE_MAP_NEGATIVE_X}, {1, GL_TEXTURE_CUBE_MAP_POSITIVE_Z},
                        {2, GL_TEXTURE_CUBE_MAP_POSITIVE_X}, {3, GL_TEXTURE_CUBE_MAP_NEGATIVE_Z},
                        {4, GL_TEXTURE_CUBE_MAP_NEGATIVE_Y}, {5, GL_TEXTURE_CUBE_MAP_POSITIVE_Y}};
  for (const Case& c : cases) {
    SCOPED_TRACE("face " + std::to_string(c.face));
    TTexture* t = corvane::CreateTexture(32, 32, 129, 1);
    ASSERT_NE(t, nullptr);
    PaintBackBuffer(0, 1, 0);
    corvane::SetCubeFace(t, c.face);
    corvane::BackBufferToTex(t, 0, 0);
    for (GLenum target : kStripFaces) {
      const std::uint32_t want = target == c.target ? 0xFF00FF00u : 0u;
      EXPECT_EQ(ReadTexture(target, t->GLName(0), 0).At(16, 16), want) << "target " << target;
    }
    PaintBackBuffer(1, 0, 0);
    corvane::SetCubeFace(t, 6);
    corvane::BackBufferToTex(t, 0, 0);
    EXPECT_EQ(ReadTexture(c.target, t->GLName(0), 0).At(16, 16), 0xFF00FF00u);
  }
}

}  // namespace
}  // namespace materials_test
