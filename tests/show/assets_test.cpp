// Scene construction: the text table's files, every mesh hidden after
// construction, scene 0 showing only its background and the overlays, and
// the up-front check of the data files.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "demo/assets.h"
#include "demo/frame.h"
#include "engine/corvane.h"
#include "platform/display.h"
#include "platform/draw2d.h"
#include "platform/files.h"
#include "show/show_fixture.h"
#include "support/show_program.h"
#include "support/test_support.h"

namespace {

// TextPath joins g and n with no separator, so (15, 10) gives texto1510.
TEST(Assets, TextTableFileNames) {
  struct Case {
    int g, n;
    const char* path;
  };
  const Case cases[] = {{4, 10, "data/textos/texto410.png"},
                        {15, 10, "data/textos/texto1510.png"},
                        {4, 1, "data/textos/texto41.png"},
                        {20, 4, "data/textos/texto204.png"}};
  for (const Case& c : cases) EXPECT_EQ(ostrovar::TextPath(c.g, c.n), c.path);

  // Of the 21 x 11 = 231 slots, exactly 93 have a picture.
  int llenas = 0;
  for (int g = 0; g < 21; ++g)
    for (int n = 0; n < 11; ++n) llenas += ostrovar::TextSlotHasPicture(g, n) ? 1 : 0;
  EXPECT_EQ(llenas, 93);
  // Sample empty slots, including n = 0 and g = 0.
  for (auto [g, n] : {std::pair{0, 1}, {7, 1}, {12, 3}, {4, 0}, {20, 5}, {11, 10}, {3, 7}})
    EXPECT_FALSE(ostrovar::TextSlotHasPicture(g, n)) << g << "_" << n;

  // Built: the filled slots hold 60-strip pictures, the others nothing.
  ostrovar::Production* p = showtest::Show();
  ASSERT_NE(p, nullptr);
  for (int g = 0; g < 21; ++g) {
    for (int n = 0; n < 11; ++n) {
      const platform::ImageRef& img = p->a.textos[g][n];
      SCOPED_TRACE(std::to_string(g) + "_" + std::to_string(n));
      if (ostrovar::TextSlotHasPicture(g, n)) {
        ASSERT_NE(img, nullptr);
        EXPECT_EQ(platform::ImageFrames(img), 60);
        EXPECT_EQ(platform::ImageWidth(img), 640);
        EXPECT_EQ(platform::ImageHeight(img), 8);
      } else {
        EXPECT_EQ(img, nullptr);
      }
    }
  }
}

// The first world render goes over a magenta clear; any non-magenta pixel on a 4-pixel grid means
// a mesh was visible.
TEST(Assets, EveryMeshStartsHidden) {
  platform::PixmapRef frame = showtest::FirstWorldRender();
  ASSERT_NE(frame, nullptr);
  int otros = 0;
  for (int y = 0; y < frame->height(); y += 4)
    for (int x = 0; x < frame->width(); x += 4)
      otros += (frame->ReadPixel(x, y) & 0xFFFFFF) != 0xFF00FF ? 1 : 0;
  EXPECT_EQ(otros, 0) << "pixels drawn over the cleared screen by RenderWorld";
}

// Scene 0: the background "bg4.png", with the logo on top and nothing of the
// 3D scene.
TEST(Assets, SceneZeroShowsTheBackgroundAndOverlays) {
  // The fade, flash, text, closing state and script are reset so only the background and overlays
  // can draw.
  ostrovar::Production* p = showtest::Show();
  ASSERT_NE(p, nullptr);
  p->script->escena = 0;
  p->fade = ostrovar::tfade::crea();
  p->flash = ostrovar::tflash::crea();
  p->heyy.alfa = 0.0f;
  p->textos.img = nullptr;
  p->closing = false;
  p->script->fin = 1;  // no script steps
  const float bloom = p->bloom.intensidad;
  p->bloom.intensidad = 0.0f;  // the glow would tint everything
  // Bloom is restored afterwards because later tests share the same production.
  for (int i = 0; i < 2; ++i) ostrovar::ShowFrame(*p);
  p->bloom.intensidad = bloom;
  platform::PixmapRef frame = platform::ReadBackBuffer();
  platform::PixmapRef bg = platform::Pixmap::Load("data/bg/bg4.png");
  platform::PixmapRef logo = platform::Pixmap::Load("data/imagenes/ol2.png");
  ASSERT_TRUE(frame && bg && logo);
  int comparados = 0, lejos = 0, bajo_logo = 0, logo_visto = 0;
  // Samples an 8-pixel grid across 640 x 480; the logo is tested at half the coordinates and
  // counts as covering a point where its alpha byte is non-zero.
  for (int y = 2; y < 480; y += 8) {
    for (int x = 2; x < 640; x += 8) {
      const std::uint32_t got = frame->ReadPixel(x, y);
      const std::uint32_t want = bg->ReadPixel(x, y);
      const bool logo_aqui = (logo->ReadPixel(x / 2, y / 2) >> 24) != 0;
      int d = 0;
      // d is the largest difference over the three colour bytes.
      for (int s = 0; s < 24; s += 8)
        d = std::max(
            d, std::abs(static_cast<int>((got >> s) & 255) - static_cast<int>((want >> s) & 255)));
      if (logo_aqui) {
        ++bajo_logo;
        // Under the logo a point counts as changed when d > 24; elsewhere the background may
        // differ by at most 3.
        logo_visto += d > 24 ? 1 : 0;
      } else {
        ++comparados;
        lejos += d > 3 ? 1 : 0;
      }
    }
  }
  ASSERT_GT(comparados, 1000);
  EXPECT_EQ(lejos, 0) << "of " << comparados << " background pixels";
  // At least a quarter of the points under the logo must differ from the background.
  EXPECT_GT(logo_visto, bajo_logo / 4) << "the logo is drawn";
}

// MissingData is resolved against the current directory: none missing in the show's binary
// directory, all of DataPaths missing in an empty temporary one.
TEST(Assets, MissingFilesAreNamedUpFront) {
  const std::string dir = testsupport::MakeTempDir("show-missing");
  const std::string antes = platform::CurrentDir();
  ASSERT_TRUE(platform::ChangeDir(testsupport::ShowBinDir()));
  const std::vector<std::string> todas = ostrovar::DataPaths();
  EXPECT_TRUE(ostrovar::MissingData().empty());
  ASSERT_TRUE(platform::ChangeDir(dir));
  EXPECT_EQ(ostrovar::MissingData().size(), todas.size());
  // The old directory is restored before the temporary one is removed.
  platform::ChangeDir(antes);
  std::filesystem::remove_all(dir);
  // Spot-checks that music, script, a text picture, a model and a particle texture are among the
  // listed paths.
  for (const char* f : {"data/music.ogg", "data/sincro.script", "data/textos/texto1510.png",
                        "data/bixo/bixo5.3ds", "data/particulas/fuego2.png"})
    EXPECT_NE(std::find(todas.begin(), todas.end(), f), todas.end()) << f;
}

}  // namespace
