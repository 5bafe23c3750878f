// The generated data set: every file the show loads exists in its format and
// size, the models parse (here and in assimp), the characters' keys agree,
// and the soundtrack decodes with headroom and a real ending.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>

#include "data_readers.h"

namespace {

namespace fs = std::filesystem;
using agtest::DataDir;

// An ASSERT that fails in SetUp stops gtest from running the test body, so a build without
// generated data gives one clear failure instead of a failure for every missing file.
class DataTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(fs::exists(DataDir() + "/sincro.script"))
        << "no data in " << DataDir() << ": the build makes it (assetgen_data)";
  }
};

struct PictureCase {
  const char* path;
  int width, height;  // 0: any size
  bool alpha;         // must carry an alpha channel
};

// Paths are relative to DataDir(). ReadAny picks the decoder from the extension, so each entry
// must end in png, jpg or bmp, or the read reports failure.
const PictureCase kPictures[] = {
    {"bg/bg1.png", 640, 480, false},
    {"bg/bg2.png", 640, 480, false},
    {"bg/bg3.png", 640, 480, false},
    {"bg/bg4.png", 640, 480, false},
    {"bg/bg4b.png", 640, 480, false},
    {"bg/bg5.png", 640, 480, false},
    {"bg/bg00.jpg", 640, 480, false},
    {"imagenes/ol2.png", 0, 0, true},
    {"sol.png", 256, 256, true},
    {"imagenes/cargando.png", 640, 480, true},
    {"imagenes/fin.png", 640, 480, true},
    {"imagenes/heyy.png", 640, 480, true},
    {"imagenes/bin.png", 64, 32, false},
    {"imagenes/gfx.png", 64, 32, false},
    {"imagenes/sfx.png", 64, 32, false},
    {"particulas/fuego.png", 0, 0, true},
    {"particulas/fuego2.png", 0, 0, true},
    {"particulas/fuego3.png", 0, 0, true},
    {"particulas/confeti.png", 56, 8, false},
    {"ruido.png", 0, 0, false},
    {"scn/tv.png", 128, 128, true},
    {"spheremaps/spheremap.bmp", 0, 0, false},
    {"spheremaps/spheremap4.jpg", 0, 0, false},
    {"spheremaps/spheremap11.jpg", 0, 0, false},
    {"spheremaps/halo3.jpg", 0, 0, false},
    {"spheremaps/halo4.jpg", 0, 0, false},
    {"bixo/cartoon.bmp", 0, 0, false},
};

TEST_F(DataTest, EveryPictureDecodesAtItsSize) {
  for (const PictureCase& c : kPictures) {
    SCOPED_TRACE(c.path);
    agtest::Picture p = agtest::ReadAny(DataDir() + "/" + c.path);
    // An ASSERT inside the loop ends the whole test at the first picture that does not decode, so
    // later entries go unchecked.
    ASSERT_TRUE(p.ok);
    // The height is only compared when a width is given, so an entry needs both set or both 0.
    if (c.width) {
      EXPECT_EQ(p.width, c.width);
      EXPECT_EQ(p.height, c.height);
    }
    if (c.alpha) {
      EXPECT_TRUE(p.has_alpha);
    }
    // Pictures without alpha are drawn masked: pure black would turn into holes.
    if (!p.has_alpha) {
      // Counts pixels whose three colour bytes are all 0, stepping 4 bytes per pixel and ignoring
      // the alpha byte.
      size_t black = 0;
      for (size_t i = 0; i < p.rgba.size(); i += 4)
        black += p.rgba[i] == 0 && p.rgba[i + 1] == 0 && p.rgba[i + 2] == 0;
      // Pictures under imagenes/ are counted but exempt from the check. The formation words such
      // as bin.png are meant to be black on white.
      if (std::string(c.path).find("imagenes/") == std::string::npos) {
        EXPECT_EQ(black, 0u);
      }
    }
  }
}

TEST_F(DataTest, FormationPicturesAreBlackWordsOnOpaqueWhite) {
  for (const char* name : {"bin", "gfx", "sfx"}) {
    SCOPED_TRACE(name);
    agtest::Picture p = agtest::ReadPng(DataDir() + "/imagenes/" + name + ".png");
    ASSERT_TRUE(p.ok);
    size_t dark = 0;
    for (size_t i = 0; i < p.rgba.size(); i += 4) {
      // Only exact opaque white or opaque black passes, so any grey edge pixel fails the test.
      bool white =
          p.rgba[i] == 255 && p.rgba[i + 1] == 255 && p.rgba[i + 2] == 255 && p.rgba[i + 3] == 255;
      bool black =
          p.rgba[i] == 0 && p.rgba[i + 1] == 0 && p.rgba[i + 2] == 0 && p.rgba[i + 3] == 255;
      EXPECT_TRUE(white || black) << "pixel " << i / 4;
      dark += black;
    }
    // A word, not a blot: between a tenth and a half of the grid.
    EXPECT_GT(dark, p.rgba.size() / 4 / 10);
    EXPECT_LT(dark, p.rgba.size() / 4 / 2);
  }
}

TEST_F(DataTest, TextTableFillsExactlyTheShowsSlots) {
  // Maps each text group g to how many files it has, numbered 1 up to that count. Groups that are
  // absent, such as 0, 7 or 12, must have no files at all. The counts add up to 93.
  const std::map<int, int> filled = {{1, 5}, {2, 5},  {3, 6},  {4, 10},  {5, 5},  {6, 5},  {8, 5},
                                     {9, 5}, {10, 6}, {11, 9}, {15, 10}, {16, 9}, {19, 9}, {20, 4}};
  int count = 0;
  // Every g and n in range is checked both ways, so a stray file fails as surely as a missing one.
  // Names join g and n with no separator: g 1, n 10 and g 11, n 0 both give texto110, but neither
  // is wanted, so the checks agree.
  for (int g = 0; g <= 20; ++g)
    for (int n = 0; n <= 10; ++n) {
      const std::string path =
          DataDir() + "/textos/texto" + std::to_string(g) + std::to_string(n) + ".png";
      auto it = filled.find(g);
      const bool want = it != filled.end() && n >= 1 && n <= it->second;
      SCOPED_TRACE(path);
      ASSERT_EQ(fs::exists(path), want);
      if (!want) continue;
      ++count;
      agtest::Picture p = agtest::ReadPng(path);
      ASSERT_TRUE(p.ok);
      EXPECT_EQ(p.width, 640);
      EXPECT_EQ(p.height, 480);
      ASSERT_TRUE(p.has_alpha);
      size_t visible = 0;
      // Starts at byte 3, the alpha of the first pixel, and counts pixels that are more than half
      // opaque.
      for (size_t i = 3; i < p.rgba.size(); i += 4) visible += p.rgba[i] > 128;
      EXPECT_GT(visible, 500u) << "the text should be legible, not a few pixels";
    }
  EXPECT_EQ(count, 93);
}

// The logo is drawn at scale 2 from the top-left corner over every frame; no
// text may reach it, even with its strips jittered by 2 px (waved by 10 px in
// scene 6) and the logo's filtered edge: 12 px around its ink stay clear.
TEST_F(DataTest, TextsStayClearOfTheLogo) {
  const agtest::Picture logo = agtest::ReadPng(DataDir() + "/imagenes/ol2.png");
  ASSERT_TRUE(logo.ok);
  // The box starts empty and grows by each logo pixel with nonzero alpha, in screen pixels at
  // scale 2 with exclusive ends. An ink pixel at (130, 190) covers x 260..262 and y 380..382.
  int x0 = 1 << 20, y0 = 1 << 20, x1 = -1, y1 = -1;
  for (int y = 0; y < logo.height; ++y)
    for (int x = 0; x < logo.width; ++x)
      if (logo.rgba[(static_cast<size_t>(y) * logo.width + x) * 4 + 3] > 0) {
        x0 = std::min(x0, 2 * x), y0 = std::min(y0, 2 * y);
        x1 = std::max(x1, 2 * x + 2), y1 = std::max(y1, 2 * y + 2);
      }
  // With no ink, x1 stays -1 and this assert stops the test.
  ASSERT_GT(x1, x0) << "the logo has no ink";
  EXPECT_GT(x0, 240) << "the logo belongs in the bottom-right corner";
  EXPECT_GT(y0, 360) << "the logo belongs in the bottom-right corner";
  // The 12 px margin is taken off the left and top here and added to the right and bottom in the
  // loop bounds below. Those bounds are clamped to each picture's size.
  x0 -= 12, y0 -= 12;
  // Every entry in the folder is read as a PNG whatever its name, so a file of any other kind
  // fails the ok assert.
  for (const auto& e : fs::directory_iterator(DataDir() + "/textos")) {
    SCOPED_TRACE(e.path().string());
    const agtest::Picture p = agtest::ReadPng(e.path().string());
    ASSERT_TRUE(p.ok);
    int inside = 0;
    for (int y = std::max(y0, 0); y < std::min(p.height, y1 + 12); ++y)
      for (int x = std::max(x0, 0); x < std::min(p.width, x1 + 12); ++x)
        inside += p.rgba[(static_cast<size_t>(y) * p.width + x) * 4 + 3] > 0;
    EXPECT_EQ(inside, 0) << "text pixels run into the logo";
  }
}

// Shared by the parse test and the assimp test, so both cover the same models.
const char* const kModels[] = {"bixo/bixo.3ds",         "bixo/bixo0.3ds", "bixo/bixo1.3ds",
                               "bixo/bixo2.3ds",        "bixo/bixo3.3ds", "bixo/bixo4.3ds",
                               "bixo/bixo5.3ds",        "scn/bola5.3ds",  "scn/scn01.3ds",
                               "scn/tv_circle.3ds",     "scn/corona.3ds", "scn/podium.3ds",
                               "particulas/confeti.3ds"};

TEST_F(DataTest, ModelsParseWithTheirTextureMaps) {
  for (const char* m : kModels) {
    SCOPED_TRACE(m);
    const std::string path = DataDir() + "/" + m;
    agtest::Mesh3ds mesh = agtest::Read3ds(path);
    ASSERT_TRUE(mesh.ok) << mesh.error;
    EXPECT_TRUE(mesh.uv_per_vertex);
    // Each model must name at least one map, and each named map must exist next to the model.
    ASSERT_FALSE(mesh.texture_maps.empty());
    // Map names resolve from the model's own folder, as the 3DS reader looks them up.
    for (const std::string& t : mesh.texture_maps)
      EXPECT_TRUE(fs::exists(fs::path(path).parent_path() / t)) << t;
  }
}

TEST_F(DataTest, CharacterKeysShareVerticesAndDiffer) {
  agtest::Mesh3ds body = agtest::Read3ds(DataDir() + "/bixo/bixo.3ds");
  ASSERT_TRUE(body.ok) << body.error;
  // Feet on y 0, about 0.9 units tall (1.8 in the show at scale 2).
  float lo = 1e9f, hi = -1e9f;
  // Starting at index 1 and stepping by 3 reads only the y coordinate of the first object's xyz
  // triples.
  for (size_t i = 1; i < body.positions[0].size(); i += 3)
    lo = std::min(lo, body.positions[0][i]), hi = std::max(hi, body.positions[0][i]);
  EXPECT_NEAR(lo, 0.0f, 0.02f);
  EXPECT_GT(hi - lo, 0.7f);
  EXPECT_LT(hi - lo, 1.3f);
  std::vector<std::vector<float>> keys;
  for (int k = 0; k < 6; ++k) {
    agtest::Mesh3ds key = agtest::Read3ds(DataDir() + "/bixo/bixo" + std::to_string(k) + ".3ds");
    ASSERT_TRUE(key.ok) << key.error;
    // Morphing matches vertices by position in the list, so each key's first object must have as
    // many vertices as the body's.
    ASSERT_EQ(key.vertex_counts.at(0), body.vertex_counts.at(0)) << "key " << k;
    keys.push_back(key.positions[0]);
  }
  // The vectors are compared value by value, so key 0 must match the body exactly, and each other
  // key must differ in at least one coordinate.
  EXPECT_EQ(keys[0], body.positions[0]) << "the rest key is the body";
  for (int k = 1; k < 6; ++k)
    EXPECT_NE(keys[k], keys[0]) << "key " << k << " should change the pose";
}

TEST_F(DataTest, ModelsLoadInAssimp) {
  std::string out;
  // A missing assimp skips the test. The loudness test below requires ffmpeg and fails without it.
  if (agtest::Run("command -v assimp", &out) != 0) GTEST_SKIP() << "assimp is not installed";
  for (const char* m : kModels) {
    out.clear();
    // Both a zero exit status and a "Meshes:" line in the merged output are required.
    EXPECT_EQ(agtest::Run("assimp info '" + DataDir() + "/" + m + "'", &out), 0) << m << "\n"
                                                                                 << out;
    EXPECT_NE(out.find("Meshes:"), std::string::npos) << m << "\n" << out;
  }
}

TEST_F(DataTest, SoundtrackDecodesWithHeadroomAndEnds) {
  agtest::Sound s = agtest::ReadOgg(DataDir() + "/music.ogg");
  ASSERT_TRUE(s.ok);
  EXPECT_EQ(s.channels, 2);
  EXPECT_EQ(s.rate, 44100);
  // For example, 7,938,000 frames at 44100 Hz give 180 s, inside the 150 to 210 s range.
  const double seconds = static_cast<double>(s.frames) / s.rate;
  EXPECT_GE(seconds, 150.0);
  EXPECT_LE(seconds, 210.0);
  EXPECT_LT(s.peak, 1.0f) << "clipped: the peak must stay below 0 dBFS";
  EXPECT_GT(s.peak, 0.5f) << "far too quiet";
  EXPECT_LT(s.tail_peak, 0.01f) << "the music should end in silence, not be cut";
}

// Mastered as streaming services play it: -14 LUFS integrated (within 0.5 LU)
// and a true peak at or below -1 dBTP, measured by ffmpeg's EBU R128 meter.
TEST_F(DataTest, SoundtrackIsMasteredToMinus14Lufs) {
  std::string out;
  ASSERT_EQ(agtest::Run("command -v ffmpeg", &out), 0) << "ffmpeg is needed to measure loudness";
  ASSERT_EQ(agtest::Run("ffmpeg -hide_banner -nostdin -i '" + DataDir() +
                            "/music.ogg' -af ebur128=peak=true -f null - 2>&1",
                        &out),
            0)
      << out;
  // rfind takes the last "Summary:" in the output, and value() searches only after it, so the
  // figures come from the final report.
  const std::size_t summary = out.rfind("Summary:");
  ASSERT_NE(summary, std::string::npos) << out;
  // Parses the number after the label, so "I:  -14.2 LUFS" gives -14.2. A missing label gives 1e9,
  // which fails both checks.
  auto value = [&](const char* label) {
    const std::size_t at = out.find(label, summary);
    return at == std::string::npos ? 1e9 : std::atof(out.c_str() + at + std::strlen(label));
  };
  EXPECT_NEAR(value("I:"), -14.0, 0.5) << out.substr(summary);
  EXPECT_LE(value("Peak:"), -1.0) << out.substr(summary);
}

}  // namespace
