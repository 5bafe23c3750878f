// Textures without GL: sizes, paths, filters, stored settings, alpha maps.
#include <gtest/gtest.h>

#include "engine/corvane.h"
#include "engine/geometry/texture.h"
#include "platform/files.h"
#include "texture_fixture.h"

namespace materials_test {
namespace {

using corvane::TTexture;

// Values of n at or below 1 give 1, exact powers of two are kept, and anything else rounds up: 3 →
// 4, 129 → 256, 1025 → 2048.
TEST(Texture, Pow2Size) {
  const int cases[][2] = {{-5, 1},  {0, 1},     {1, 1},     {2, 2},     {3, 4},
                          {60, 64}, {100, 128}, {128, 128}, {129, 256}, {1025, 2048}};
  for (const auto& c : cases) EXPECT_EQ(TTexture::Pow2Size(c[0]), c[1]) << "n = " << c[0];
}

// Backslashes become forward slashes. A relative path gets the current directory and "/" put in
// front, while a drive path or a "/" path stays absolute as it is.
TEST(Texture, FileAbs) {
  const std::string cwd = platform::CurrentDir();
  const std::string cases[][2] = {
      {"wall.png", cwd + "/wall.png"},
      {"tex\\wall.png", cwd + "/tex/wall.png"},
      {"C:\\art\\wall.png", "C:/art/wall.png"},
      {"/srv/art/wall.png", "/srv/art/wall.png"},
  };
  for (const auto& c : cases) EXPECT_EQ(TTexture::FileAbs(c[0]), c[1]);
}

// Scale is stored as its reciprocal (2, 4 → 0.5, 0.25) and position is stored negated (0.1 →
// -0.1). Angle, blend and coords are stored unchanged.
TEST(Texture, MatrixSettingsAreStoredInverted) {
  TTexture t;
  corvane::ScaleTexture(&t, 2, 4);
  corvane::PositionTexture(&t, 0.1f, 0);
  corvane::RotateTexture(&t, 30);
  corvane::TextureBlend(&t, 5);
  corvane::TextureCoords(&t, 1);
  EXPECT_EQ(t.u_scale, 0.5f);
  EXPECT_EQ(t.v_scale, 0.25f);
  EXPECT_EQ(t.u_pos, -0.1f);
  EXPECT_EQ(t.v_pos, 0.0f);
  EXPECT_EQ(t.angle, 30.0f);
  EXPECT_EQ(t.blend, 5);
  EXPECT_EQ(t.coords, 1);
}

// A 128 x 64 texture halves per level, so level 2 is 32 x 16. At level 6 the height has reached 1,
// and level 7 (equal to no_mipmaps) stays at 1 x 1. Levels past no_mipmaps and negative levels
// give 0 x 0.
TEST(Texture, MipmapSizes) {
  TTexture t;
  t.width = 128;
  t.height = 64;
  t.no_mipmaps = 7;
  const int cases[][3] = {{0, 128, 64}, {2, 32, 16}, {6, 2, 1}, {7, 1, 1}, {8, 0, 0}, {-1, 0, 0}};
  for (const auto& c : cases) {
    EXPECT_EQ(t.MipmapWidth(c[0]), c[1]) << "level " << c[0];
    EXPECT_EQ(t.MipmapHeight(c[0]), c[2]) << "level " << c[0];
  }
}

// Frame 1 reads the second GL name. A frame equal to the count, or a negative frame, yields 0
// instead of an index into gltex.
TEST(Texture, GLNameIsZeroOutsideTheFrames) {
  TTexture t;
  t.gltex = {5, 6};
  EXPECT_EQ(t.GLName(1), 6u);
  EXPECT_EQ(t.GLName(2), 0u);
  EXPECT_EQ(t.GLName(-1), 0u);
}

// The new alpha byte is the integer mean of the three colour bytes, truncated: white gives FF,
// black gives 00, and the third pixel gives 0x3C. The colour bytes are copied through unchanged.
TEST(Texture, ApplyAlphaAveragesRgbTruncated) {
  platform::PixmapRef rgb = platform::Pixmap::Create(3, 1, platform::PF_RGB888);
  rgb->WritePixel(0, 0, 0xFFFFFFFF);
  rgb->WritePixel(1, 0, 0xFF000000);
  rgb->WritePixel(2, 0, 0xFF1E3C5B);  // 30 + 60 + 91 = 181, / 3 = 60.33
  platform::PixmapRef out = TTexture::ApplyAlpha(rgb);
  ASSERT_EQ(out->format(), platform::PF_RGBA8888);
  EXPECT_EQ(out->ReadPixel(0, 0), 0xFFFFFFFFu);
  EXPECT_EQ(out->ReadPixel(1, 0), 0x00000000u);
  EXPECT_EQ(out->ReadPixel(2, 0), 0x3C1E3C5Bu);
}

// A pixmap whose sides are already powers of two comes back as the very same reference. A 100 x 60
// pixmap is resized to 128 x 64.
TEST(Texture, AdjustPixmapKeepsPowersOfTwo) {
  platform::PixmapRef square = platform::Pixmap::Create(64, 32);
  EXPECT_EQ(TTexture::AdjustPixmap(square), square);
  platform::PixmapRef odd = TTexture::AdjustPixmap(platform::Pixmap::Create(100, 60));
  EXPECT_EQ(odd->width(), 128);
  EXPECT_EQ(odd->height(), 64);
}

TEST(Texture, FilterFlagsOrsEveryMatchingFilter) {
  // tex_filter_list is static and shared by every texture, so it is saved here and restored at the
  // end.
  const auto saved = TTexture::tex_filter_list;
  corvane::ClearTextureFilters();
  corvane::TextureFilter("", 9);
  corvane::TextureFilter("wall", 16);
  corvane::TextureFilter("rock", 32);
  TTexture t;
  t.file = "data/wall.png";
  t.flags = 2;
  // The flags start at 2 and gain 9 from the empty filter, which matches any file, and 16 from
  // "wall". The "rock" filter does not match, giving 27 in total.
  t.FilterFlags();
  EXPECT_EQ(t.flags, 27);
  corvane::ClearTextureFilters();
  EXPECT_TRUE(TTexture::tex_filter_list.empty());
  TTexture::tex_filter_list = saved;
}

// FileFind strips the path down to its final name, splitting on both kinds of slash, and then
// looks for that name in the current directory. That is why any folder prefix still finds
// wall.png. A missing name writes one diag line with the stripped name and adds nothing to
// errors_.
TEST_F(TextureFiles, FileFind) {
  WriteBytes("wall.png", {1});
  ASSERT_TRUE(platform::CreateDir("folder"));
  struct Case {
    std::string path;
    int found;
    std::string after;
  };
  const Case cases[] = {
      {"wall.png", 1, "wall.png"},
      {"folder", 1, "folder"},
      {"tex\\wall.png", 1, "wall.png"},
      {"C:\\art/tex\\wall.png", 1, "wall.png"},
      {"/nowhere/at/all/wall.png", 1, "wall.png"},
      {"tex\\missing.png", 0, "missing.png"},
      {"gone.png", 0, "gone.png"},
  };
  for (const Case& c : cases) {
    // FileFind rewrites its argument in place, so each case passes a copy.
    std::string path = c.path;
    EXPECT_EQ(TTexture::FileFind(path), c.found) << c.path;
    EXPECT_EQ(path, c.after) << c.path;
  }
  EXPECT_EQ(diag_, (std::vector<std::string>{"ERROR: Cannot find texture: missing.png",
                                             "ERROR: Cannot find texture: gone.png"}));
  EXPECT_TRUE(errors_.empty());
}

}  // namespace
}  // namespace materials_test
