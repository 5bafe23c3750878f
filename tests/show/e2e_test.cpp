// The show program end to end, headless, on the virtual clock: a short script
// that visits the scenes one after the other prints exactly its trace, and
// downscaled frames at cue times match the references kept beside this file
// region by region (OSTROVAR_UPDATE_REFERENCE=1 rewrites them). Bad data stops the program
// with status 1 and a message naming the file.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/pixmap.h"
#include "platform/video_sink.h"
#include "show/expected_trace.h"
#include "support/reference_image.h"
#include "support/show_program.h"
#include "support/test_support.h"

namespace fs = std::filesystem;

namespace {

using testsupport::kRefH;
using testsupport::kRefW;
using testsupport::Luma;
using testsupport::Mismatch;

// Scenes one after the other, each with a fixed camera; the loading sequence
// ends at frame 510, so show frame k is presented as frame 510 + k.
constexpr const char* kScript =
    "// every scene for a moment\n"
    "PLAY go\n"
    "EVENT 1 scene 9\n"  // skipped: before PLAY's marker
    "# go 0\n"
    "EVENT 0 fadein 1\n"
    "EVENT 0 texto 2_1\n"
    "EVENT 4 scene 1\n"
    "EVENT 4 cam 0 0 2 -4 0 0 0 1\n"
    "EVENT 4 texto NULL\n"
    "EVENT 20 scene 2\n"
    "EVENT 20 cam 0 0 4 -10 10 0 0 1\n"
    "EVENT 21 flash 1 0.25 0.03\n"
    "# tres 40\n"
    "EVENT 40 scene 3\n"
    "EVENT 40 cam 1 3 3.6 -6 10 -26 0 1\n"
    "EVENT 60 scene 5\n"
    "EVENT 60 cam 0 0 3.2 -7 10 0 0 1\n"
    "EVENT 61 clap\n"
    "EVENT 80 scene 6\n"
    "EVENT 80 cam 0 0 5 -6.5 0 0 0 1\n"
    "EVENT 80 placton mueve 1\n"
    "EVENT 80 texto 9_1\n"
    "EVENT 100 scene 7\n"
    "EVENT 100 cam 1 0 2.4 -5 5 0 0 1\n"
    "EVENT 100 change 1\n"
    "EVENT 120 scene 8\n"
    "EVENT 120 cam 0 0 2.8 -8.5 5 0 0 1\n"
    "EVENT 121 imgheyy\n"
    "EVENT 140 scene 10\n"
    "EVENT 140 cam 0 0 4.5 -12 10 0 0 1\n"
    "EVENT 141 ponfin\n"
    "STOP 150 0.05\n";
constexpr int kFrames = 510 + 160;

struct Cue {
  int frame;
  const char* name;
};
const Cue kCues[] = {{5, "loading"},  {513, "scene0"}, {525, "scene1"}, {545, "scene2"},
                     {565, "scene3"}, {585, "scene5"}, {605, "scene6"}, {625, "scene7"},
                     {645, "scene8"}, {668, "scene10"}};

TEST(EndToEnd, ScenesTraceAndCueFrames) {
  const std::string dir = testsupport::DataWithScript("show-e2e", kScript);
  const testsupport::ShowRun r =
      testsupport::RunShow(dir, "--window --capture frames --frames " + std::to_string(kFrames));
  ASSERT_EQ(r.status, 0) << r.err;
  // The reader's trace starts at the first marker (the model loader writes before it).
  std::vector<std::string> got = showtest::Lines(r.out);
  const auto first = std::find_if(got.begin(), got.end(),
                                  [](const std::string& l) { return l.rfind(">>>>>>> ", 0) == 0; });
  got.erase(got.begin(), first);
  EXPECT_EQ(got, showtest::ExpectedTrace(kScript));

  const std::string refs = testsupport::SourceDir() + "/tests/show/reference/";
  for (const Cue& c : kCues) {
    SCOPED_TRACE(c.name);
    char name[32];
    std::snprintf(name, sizeof name, "/frames/%06d.png", c.frame);
    EXPECT_EQ(testsupport::CheckAgainstReference(dir + name, refs + c.name + ".png"), "");
  }
  fs::remove_all(dir);
}

// The comparison sees what matters on every reference: a black 16 x 16 block
// over the brightest part of the frame, or the whole frame 10 % darker.
TEST(EndToEnd, ReferenceComparisonRejectsABlankBlockOrADarkerFrame) {
  const std::string refs = testsupport::SourceDir() + "/tests/show/reference/";
  for (const Cue& c : kCues) {
    SCOPED_TRACE(c.name);
    platform::PixmapRef ref = platform::Pixmap::Load(refs + c.name + ".png");
    ASSERT_NE(ref, nullptr);
    ref = ref->Convert(platform::PF_RGBA8888);
    ASSERT_EQ(Mismatch(*ref, *ref), "");
    int bx = 0, by = 0;
    double best = -1;
    for (int y = 0; y + 4 <= kRefH; ++y)
      for (int x = 0; x + 4 <= kRefW; ++x) {
        double l = 0;
        for (int j = 0; j < 4; ++j)
          for (int i = 0; i < 4; ++i) l += Luma(*ref, x + i, y + j);
        if (l > best) best = l, bx = x, by = y;
      }
    platform::PixmapRef blank = ref->Copy();
    for (int j = 0; j < 4; ++j)
      for (int i = 0; i < 4; ++i) blank->WritePixel(bx + i, by + j, 0xFF000000u);
    EXPECT_NE(Mismatch(*blank, *ref), "") << "a blank block passes";
    platform::PixmapRef dark = ref->Copy();
    for (int y = 0; y < kRefH; ++y)
      for (int x = 0; x < kRefW; ++x) {
        std::uint8_t* p = dark->PixelPtr(x, y);
        for (int k = 0; k < 3; ++k) p[k] = static_cast<std::uint8_t>(p[k] * 0.9);
      }
    EXPECT_NE(Mismatch(*dark, *ref), "") << "a frame 10 % darker passes";
  }
}

TEST(EndToEnd, BadDataStopsWithTheFileNamed) {
  struct Case {
    const char* file;
    const char* content;  // null: the file is removed
  };
  const Case cases[] = {{"data/bg/bg2.png", nullptr},
                        {"data/sincro.script", nullptr},
                        {"data/scn/corona.3ds", "not a model"},
                        {"data/imagenes/fin.png", "\x89PNG truncated"},
                        {"data/imagenes/sfx.png", "small"}};  // a formation under 64 x 32
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const std::string dir = testsupport::DataWithScript("show-bad", kScript);
    fs::remove(fs::path(dir) / c.file);
    if (c.content && std::string(c.content) == "small")
      ASSERT_TRUE(platform::Pixmap::Create(32, 16)->SavePNG((fs::path(dir) / c.file).string()));
    else if (c.content)
      std::ofstream(fs::path(dir) / c.file, std::ios::binary) << c.content;
    const testsupport::ShowRun r = testsupport::RunShow(dir, "--window --frames 1");
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find(c.file), std::string::npos) << r.err;
    fs::remove_all(dir);
  }
}

// What a command writes to standard output (and error, with "2>&1" in it).
std::string Output(const std::string& cmd) {
  std::string out;
  if (FILE* f = popen(cmd.c_str(), "r")) {
    char buf[4096];
    for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, f)) > 0;) out.append(buf, n);
    pclose(f);
  }
  return out;
}

// A video capture has every frame and the soundtrack starting with the frame
// on which PLAY ran: after the 510 frames of the loading sequence, 17 s in.
TEST(EndToEnd, VideoCarriesTheSoundtrackInStep) {
  if (!platform::FfmpegAvailable()) GTEST_SKIP() << "no ffmpeg";
  const std::string dir = testsupport::DataWithScript("show-video", kScript);
  const testsupport::ShowRun r =
      testsupport::RunShow(dir, "--window --capture show.mkv --frames 540");
  ASSERT_EQ(r.status, 0) << r.err;
  const std::string video = dir + "/show.mkv";
  EXPECT_EQ(Output("ffprobe -v error -count_frames -select_streams v:0 -show_entries "
                   "stream=nb_read_frames -of csv=p=0 '" +
                   video + "'"),
            "540\n");
  const std::string silence = Output("ffmpeg -hide_banner -nostdin -i '" + video +
                                     "' -map 0:a -af silencedetect=noise=-50dB:d=1 -f null - 2>&1");
  const std::size_t at = silence.find("silence_end: ");
  ASSERT_NE(at, std::string::npos) << silence;
  EXPECT_NEAR(std::atof(silence.c_str() + at + 13), 17.0, 0.3) << silence;
  fs::remove_all(dir);
}

TEST(EndToEnd, VideoWithoutFfmpegIsRefused) {
  const std::string dir = testsupport::MakeTempDir("show-noffmpeg");
  const testsupport::ShowRun r =
      testsupport::RunShow(dir, "--window --capture show.mp4", "PATH=/nonexistent");
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("show.mp4"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("ffmpeg"), std::string::npos) << r.err;
  fs::remove_all(dir);
}

// Started from a folder without "data", the show uses the data beside it.
TEST(EndToEnd, FindsTheDataBesideTheProgram) {
  const std::string dir = testsupport::MakeTempDir("show-elsewhere");
  const testsupport::ShowRun r = testsupport::RunShow(dir, "--window --frames 2");
  EXPECT_EQ(r.status, 0) << r.err;
  fs::remove_all(dir);
}

}  // namespace
