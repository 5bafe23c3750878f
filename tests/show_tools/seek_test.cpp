// The show-making commands end to end: --check on the generated script and on
// a bad one, and --from: a capture started at a marker or a time shows the
// same frames as a full capture from that frame on, at two points in
// different scenes (the cube-mapped ball, fire and texts in scene 3; the
// plankton and the breathing ball in scene 6); with --capture-timeline, the
// timeline strip too.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "platform/audio.h"
#include "platform/pixmap.h"
#include "support/show_program.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kScript =
    "PLAY go\n"
    "# go 0\n"
    "EVENT 0 fadein 1\n"
    "EVENT 4 scene 1\n"
    "EVENT 4 cam 0 0 2 -4 0 0 0 1\n"
    "EVENT 20 scene 3\n"
    "EVENT 20 cam 1 3 3.6 -6 10 -26 0 1\n"
    "EVENT 22 flash 1 0.25 0.03\n"
    "EVENT 24 texto 2_1\n"
    "# tres 40\n"
    "EVENT 50 scene 6\n"
    "EVENT 50 cam 0 0 5 -6.5 0 0 0 1\n"
    "EVENT 50 placton mueve 1\n"
    "EVENT 51 texto 9_1\n"
    "STOP 90 0.05\n";

constexpr int kLoading = 510;  // frames of the loading sequence
constexpr int kShown = 3;      // frames captured after each seek

std::string Frame(const std::string& dir, long n) {
  char name[32];
  std::snprintf(name, sizeof name, "/%06ld.png", n);
  return dir + name;
}

// Largest difference of one channel between two captured frames.
int MaxDiff(const platform::Pixmap& a, const platform::Pixmap& b) {
  int worst = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x)
      for (int c = 0; c < 3; ++c)
        worst = std::max(worst, std::abs(static_cast<int>(a.PixelPtr(x, y)[c]) -
                                         static_cast<int>(b.PixelPtr(x, y)[c])));
  return worst;
}

// Frame `n` of the captures in `a` and `b` is the same picture.
void ExpectSameFrame(const std::string& a_dir, const std::string& b_dir, long n) {
  platform::PixmapRef a = platform::Pixmap::Load(Frame(a_dir, n));
  platform::PixmapRef b = platform::Pixmap::Load(Frame(b_dir, n));
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  a = a->Convert(platform::PF_RGBA8888);
  b = b->Convert(platform::PF_RGBA8888);
  EXPECT_EQ(MaxDiff(*a, *b), 0);
}

TEST(ShowTools, CheckPassesTheGeneratedScript) {
  const testsupport::ShowRun r = testsupport::RunShow(testsupport::ShowBinDir(), "--check");
  EXPECT_EQ(r.status, 0) << r.out << r.err;
  EXPECT_NE(r.out.find("data/sincro.script: 0 errors"), std::string::npos) << r.out;
}

TEST(ShowTools, CheckReportsEveryProblemWithItsLine) {
  const std::string dir = testsupport::DataWithScript(
      "tools-check", "PLAY go\n# go 0\nEVENT 10 scene 12\nEVENT 5 flahs 1 0.2 0.1\nSTOP 20 0.1\n");
  const testsupport::ShowRun r = testsupport::RunShow(dir, "--check data/sincro.script");
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.out.find("data/sincro.script:3: error: scene 12 is not in the catalogue"),
            std::string::npos)
      << r.out;
  EXPECT_NE(r.out.find("data/sincro.script:4: error: time 5 comes before time 10 on line 3"),
            std::string::npos)
      << r.out;
  EXPECT_NE(r.out.find("data/sincro.script:4: error: unknown event \"flahs\""), std::string::npos)
      << r.out;
  EXPECT_NE(r.out.find("3 errors, 0 warnings"), std::string::npos) << r.out;
  const testsupport::ShowRun missing = testsupport::RunShow(dir, "--check nowhere.script");
  EXPECT_EQ(missing.status, 1);
  EXPECT_NE(missing.err.find("nowhere.script"), std::string::npos) << missing.err;
  fs::remove_all(dir);
}

// A script of the user's own, outside the data: every mode reads it, and
// every run checks it first, naming it as given (relative to where the
// program was started), while the trace on standard output is the show's.
TEST(ShowTools, ScriptOfOnesOwnForEveryMode) {
  const std::string dir = testsupport::DataWithScript("tools-script", kScript);
  fs::create_directories(fs::path(dir) / "edits");
  std::ofstream(fs::path(dir) / "edits" / "my.script")
      << "PLAY go\n# go 0\nEVENT 0 fadein 1\nEVENT 4 txeto 2_1\nEVENT 5 scene 2\n"
         "# dos 10\nSTOP 60 0.05\n";
  const std::string mine = "--script edits/my.script";
  const std::string problem =
      "edits/my.script:4: error: unknown event \"txeto\" (did you mean texto?)";

  const testsupport::ShowRun check = testsupport::RunShow(dir, mine + " --check");
  EXPECT_EQ(check.status, 1);
  EXPECT_NE(check.out.find(problem), std::string::npos) << check.out;

  const testsupport::ShowRun play =
      testsupport::RunShow(dir, mine + " --window --frames " + std::to_string(kLoading + 12));
  EXPECT_EQ(play.status, 0) << play.err;
  EXPECT_EQ(play.err.rfind(problem, 0), 0u) << play.err;
  // The script's trace, after the model reader's lines of the loading. A play
  // follows the music on the real clock: a slow machine (a sanitizer build)
  // may get as far as the STOP within these frames, so only the start is fixed.
  const std::size_t trace = play.out.find(">>>>>>> go\n");
  ASSERT_NE(trace, std::string::npos) << play.out;
  EXPECT_EQ(play.out.substr(trace).rfind(">>>>>>> go\n0\nfadein\nchange scene 2\n>>>>>>> dos\n", 0),
            0u)
      << play.out.substr(trace);

  const testsupport::ShowRun seek =
      testsupport::RunShow(dir, mine + " --window --from dos --frames 1 --capture from-dos");
  EXPECT_EQ(seek.status, 0) << seek.err;
  EXPECT_NE(seek.err.find(problem), std::string::npos) << seek.err;
  EXPECT_NE(seek.err.find("--from dos: from 0:00.33"), std::string::npos) << seek.err;

  const testsupport::ShowRun missing =
      testsupport::RunShow(dir, "--script nowhere.script --frames 1");
  EXPECT_EQ(missing.status, 1);
  EXPECT_NE(missing.err.find("nowhere.script: the sync script cannot be read"), std::string::npos)
      << missing.err;
  fs::remove_all(dir);
}

TEST(ShowTools, FromShowsTheFramesOfTheFullShow) {
  const std::string dir = testsupport::DataWithScript("tools-seek", kScript);
  const testsupport::ShowRun full = testsupport::RunShow(
      dir, "--window --capture full --frames " + std::to_string(kLoading + 68));
  ASSERT_EQ(full.status, 0) << full.err;

  // A marker in scene 3, and two seconds in (scene 6).
  struct Point {
    const char* from;
    const char* out;
  } points[] = {{"tres", "from-marker"}, {"0:02", "from-time"}};
  for (const Point& pt : points) {
    SCOPED_TRACE(pt.from);
    const std::string out = pt.out;
    const testsupport::ShowRun seek =
        testsupport::RunShow(dir, std::string("--window --from ") + pt.from + " --capture " + out +
                                      " --frames " + std::to_string(kShown));
    ASSERT_EQ(seek.status, 0) << seek.err;
    // Frames are named by their place in the whole show.
    std::vector<long> names;
    for (const auto& e : fs::directory_iterator(fs::path(dir) / out))
      names.push_back(std::stol(e.path().stem().string()));
    std::sort(names.begin(), names.end());
    ASSERT_EQ(names.size(), static_cast<std::size_t>(kShown));
    EXPECT_GT(names[0], kLoading);
    EXPECT_EQ(names.back() - names[0], kShown - 1);
    for (long n : names) {
      SCOPED_TRACE(n);
      ASSERT_NO_FATAL_FAILURE(ExpectSameFrame(dir + "/full", dir + "/" + out, n));
    }
    // The skipped frames leave no trace; the trace goes on from the seek.
    EXPECT_EQ(seek.out.find("change scene"), std::string::npos) << seek.out;
    EXPECT_NE(seek.err.find("show frames computed"), std::string::npos) << seek.err;
  }

  const testsupport::ShowRun bad = testsupport::RunShow(dir, "--window --from nowhere --frames 1");
  EXPECT_NE(bad.status, 0);
  EXPECT_NE(bad.err.find("markers: go, tres"), std::string::npos) << bad.err;
  fs::remove_all(dir);
}

// A seek stops on the first frame whose script step sees the music at or past
// the point. Worked out by hand: the music starts on the show's first frame
// (511, after 510 loading frames), and the virtual clock moves 1/30 s a
// frame, so after n frames the music has played n/30 s (44100 n / 30 sample
// frames, plus the one being played): at 30 frame units after 30 frames
// (30.0007), not after 29 (29.0007). So 30 frames are computed and the first
// one captured is frame 541; the same for a marker at 30 and for one second.
TEST(ShowTools, FromStopsOnTheFrameTheMusicReachesThePoint) {
  const std::string dir = testsupport::DataWithScript(
      "tools-seek-frame",
      "PLAY go\n# go 0\nEVENT 0 fadein 1\n# uno 30\nEVENT 40 scene 1\nSTOP 90 0.05\n");
  for (const char* from : {"30f", "uno", "1", "0:01"}) {
    SCOPED_TRACE(from);
    const testsupport::ShowRun r = testsupport::RunShow(
        dir, std::string("--window --overwrite --capture shot --frames 2 --from ") + from);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.err.find("from 0:01.00 (30 show frames computed)"), std::string::npos) << r.err;
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(fs::path(dir) / "shot"))
      names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"000541.png", "000542.png"}));
  }
  // Past the end of the music: refused, naming the music's length.
  const testsupport::ShowRun past = testsupport::RunShow(dir, "--window --from 99:00 --frames 1");
  EXPECT_EQ(past.status, 1);
  const platform::AudioSampleRef music =
      platform::AudioSample::Load(testsupport::ShowBinDir() + "/data/music.ogg");
  ASSERT_NE(music, nullptr);
  const double seconds = static_cast<double>(music->length()) / music->hertz();
  char length[32];
  std::snprintf(length, sizeof length, "%d:%05.2f", static_cast<int>(seconds / 60),
                seconds - 60.0 * static_cast<int>(seconds / 60));
  EXPECT_NE(past.err.find("99:00.00 is past the end of the music, which is " + std::string(length) +
                          " long"),
            std::string::npos)
      << past.err;
  fs::remove_all(dir);
}

// The timeline in the captured frames of a run from the start is the one of a
// run started --from a point there, bar and beat in the tempo the script
// states (30 beats a minute: 0:00.6 is still on the first beat). Scene 6
// behind it: scene 0's mirror reflects the previous frame's picture, whose
// echo of the loading sequence a seek does not draw.
TEST(ShowTools, TimelineOfAFullRunIsTheOneFromAPoint) {
  const std::string dir = testsupport::DataWithScript(
      "tools-timeline",
      "// 30 beats per minute\nPLAY go\n# go 0\nEVENT 0 fadein 1\nEVENT 0 scene 6\n"
      "EVENT 0 cam 0 0 5 -6.5 0 0 0 1\nSTOP 100 0.05\n");
  constexpr int kFull = kLoading + 24;
  const testsupport::ShowRun full = testsupport::RunShow(
      dir, "--window --capture-timeline --capture full --frames " + std::to_string(kFull));
  ASSERT_EQ(full.status, 0) << full.err;
  const testsupport::ShowRun seek = testsupport::RunShow(
      dir, "--window --from 0:00.6 --capture-timeline --capture from --frames " +
               std::to_string(kShown));
  ASSERT_EQ(seek.status, 0) << seek.err;
  int compared = 0;
  for (const auto& e : fs::directory_iterator(fs::path(dir) / "from")) {
    const long n = std::stol(e.path().stem().string());
    SCOPED_TRACE(n);
    ASSERT_LE(n, kFull);
    ASSERT_NO_FATAL_FAILURE(ExpectSameFrame(dir + "/full", dir + "/from", n));
    ++compared;
  }
  EXPECT_EQ(compared, kShown);
  fs::remove_all(dir);
}

}  // namespace
