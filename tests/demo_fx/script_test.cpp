// Sync script: the reader's line handling and the per-frame script step,
// driven against the music on the virtual clock.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "demo/script_step.h"
#include "platform/clock.h"
#include "platform/log.h"
#include "support/test_support.h"

namespace {

using ostrovar::ScriptStep;
using ostrovar::teventscript;
using ostrovar::tfade;
using ostrovar::tmusic;

constexpr int kHz = 44100;
constexpr std::int64_t kFrameMicros = 1000000 / 30;

// A silent 16-bit stereo soundtrack of `seconds`.
std::unique_ptr<tmusic> SilentMusic(float seconds, int hertz = kHz) {
  const auto frames = static_cast<std::size_t>(seconds * static_cast<float>(hertz));
  return std::make_unique<tmusic>(platform::AudioSample::FromBytes(
      std::vector<std::uint8_t>(frames * 4, 0), hertz, platform::SF_STEREO16LE));
}

class ScriptTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::SetVirtualClock(true);
    platform::SetErrorHook([this](const std::string& l) { errors_.push_back(l); });
    music_ = SilentMusic(400.0f);
  }
  void TearDown() override {
    music_->stop();
    platform::SetErrorHook(nullptr);
  }

  std::unique_ptr<teventscript> Open(const std::vector<std::string>& lines) {
    path_ = testsupport::MakeTempDir("demofx-script") + "/sincro.script";
    std::ofstream out(path_, std::ios::binary);
    for (const std::string& l : lines) out << l << "\n";
    out.close();
    return teventscript::crea(path_);
  }

  // Runs one frame's script step, then moves the clock on by one frame.
  // Returns the names (token 2) of the events dispatched in that frame.
  std::vector<std::string> Frame(teventscript& s) {
    std::vector<std::string> fired;
    ScriptStep(s, *music_, fade_, [&](teventscript& sc) {
      fired.push_back(sc.token(2));
      if (sc.token(2) == "scene") sc.escena = std::stoi(sc.token(3));
    });
    platform::AdvanceVirtualClock(kFrameMicros);
    return fired;
  }

  std::unique_ptr<tmusic> music_;
  tfade fade_ = tfade::crea();
  std::vector<std::string> errors_;
  std::string path_;
};

TEST_F(ScriptTest, FourLineScriptPlaysSwitchesSceneAndFades) {
  auto s = Open({"PLAY start", "# start 0", "EVENT 30 scene 1", "STOP 9000 0.01"});
  ASSERT_TRUE(s);
  testing::internal::CaptureStdout();
  s->interpreta();
  EXPECT_EQ(s->token(0), "PLAY");
  EXPECT_EQ(s->token(1), "0");
  Frame(*s);  // PLAY
  EXPECT_EQ(music_->estado, 1);
  EXPECT_EQ(s->token(0), "EVENT");
  int scene_frame = -1;
  for (int f = 1; f < 40 && scene_frame < 0; ++f) {
    if (!Frame(*s).empty()) scene_frame = f;
  }
  EXPECT_EQ(s->escena, 1);
  // One second in: the position passes 30 on the 31st frame after PLAY.
  EXPECT_GE(scene_frame, 30);
  EXPECT_LE(scene_frame, 32);
  EXPECT_EQ(s->token(0), "STOP");
  // Jump close to five minutes in.
  platform::AdvanceVirtualClock(299LL * 1000000);
  for (int f = 0; f < 60 && s->fin == 0; ++f) Frame(*s);
  const std::string out = testing::internal::GetCapturedStdout();
  EXPECT_EQ(s->fin, 1);
  EXPECT_EQ(fade_.estado, 2);
  EXPECT_FLOAT_EQ(fade_.vel, 0.01f);
  EXPECT_GT(music_->position(), 9000.0f);
  EXPECT_LT(music_->position(), 9000.0f + 3.0f);
  EXPECT_EQ(out, ">>>>>>> start\n30\nSTOP\n");
  EXPECT_TRUE(errors_.empty());
}

TEST_F(ScriptTest, PlayJumpsToLaterMarkerSkippingLinesBetween) {
  auto s = Open({"// intro", "# intro 0", "PLAY middle", "EVENT 10 flash 1 1 1", "EVENT 20 scene 3",
                 "# middle 1800", "EVENT 1850 scene 2", "STOP 1900 0.5"});
  ASSERT_TRUE(s);
  testing::internal::CaptureStdout();
  s->interpreta();
  EXPECT_EQ(s->token(1), "1800");
  std::vector<std::string> fired = Frame(*s);
  EXPECT_TRUE(fired.empty());
  EXPECT_FLOAT_EQ(music_->in, 1800.0f);
  EXPECT_GE(music_->position(), 1800.0f);
  EXPECT_LT(music_->position(), 1802.0f);
  const std::string out = testing::internal::GetCapturedStdout();
  EXPECT_EQ(out, ">>>>>>> intro\n>>>>>>> middle\n1850\n");
  EXPECT_EQ(s->token(2), "scene");
  EXPECT_EQ(s->token(3), "2");
}

TEST_F(ScriptTest, EventsDueTogetherFireOnConsecutiveFramesInFileOrder) {
  // Before the first PLAY the position is 0: only negative times are due.
  auto s =
      Open({"EVENT -5 a", "EVENT -5 b", "EVENT -5 c", "EVENT 0 d", "EVENT 3 e", "STOP 9000 1"});
  ASSERT_TRUE(s);
  s->interpreta();
  const std::vector<std::vector<std::string>> expected = {{"a"}, {"b"}, {"c"}, {}, {}};
  for (std::size_t f = 0; f < expected.size(); ++f) {
    EXPECT_EQ(Frame(*s), expected[f]) << "frame " << f;
  }
  EXPECT_EQ(s->token(2), "d");
  EXPECT_EQ(music_->position(), 0.0f);
}

TEST_F(ScriptTest, EventWithTwoSpacesReadsTimeZeroAndShiftsTheName) {
  auto s = Open({"EVENT  -3 scene 4", "STOP 9000 1"});
  ASSERT_TRUE(s);
  s->interpreta();
  EXPECT_EQ(s->token(1), "");
  EXPECT_EQ(s->token(2), "-3");
  EXPECT_TRUE(Frame(*s).empty());  // time 0 is not below position 0
  music_->Play(0, 0, 1.0f);
  platform::AdvanceVirtualClock(kFrameMicros);
  EXPECT_EQ(Frame(*s), std::vector<std::string>{"-3"});
  EXPECT_EQ(s->escena, 0);
  EXPECT_EQ(s->token(0), "STOP");
}

TEST_F(ScriptTest, LineClassification) {
  // Comments, unknown keywords, lower-case keywords, empty lines and tabs are
  // skipped; missing tokens read as empty strings.
  auto s = Open({"", "//", "// EVENT -1 x", "//EVENT -1 y", "event -1 z", "\tEVENT -1 t", "#",
                 "FOO", "EVENT", "STOP"});
  ASSERT_TRUE(s);
  testing::internal::CaptureStdout();
  s->interpreta();
  EXPECT_EQ(testing::internal::GetCapturedStdout(), ">>>>>>> \n");
  ASSERT_EQ(s->instruccion.size(), 1u);
  EXPECT_EQ(s->token(1), "");
  EXPECT_EQ(s->token(7), "");
  s->interpreta();
  EXPECT_EQ(s->token(0), "STOP");
  EXPECT_TRUE(errors_.empty());
}

TEST_F(ScriptTest, EndOfFileEndsTheScriptWithoutFade) {
  const std::vector<std::vector<std::string>> scripts = {
      {},
      {"EVENT -1 flash 1 1 1"},
      {"PLAY nowhere", "EVENT 1 scene 1", "# elsewhere 0"},
  };
  for (const auto& lines : scripts) {
    errors_.clear();
    auto s = Open(lines);
    ASSERT_TRUE(s);
    s->interpreta();
    for (int f = 0; f < 3; ++f) Frame(*s);
    s->interpreta();  // reading on after the end neither hangs nor reports again
    EXPECT_EQ(s->fin, 1) << lines.size() << " lines";
    EXPECT_TRUE(s->instruccion.empty());
    EXPECT_EQ(fade_.estado, 0);
    EXPECT_EQ(music_->estado, 0);
    ASSERT_EQ(errors_.size(), 1u);
    EXPECT_NE(errors_[0].find(path_), std::string::npos) << errors_[0];
  }
}

// Script values that would misbehave get a safe outcome and one message
// naming the file and line: a PLAY marker before the music plays from 0 with
// the clock at 0 (cues keep time); a STOP whose fade cannot move starts none.
TEST_F(ScriptTest, UnsafeValuesAreNamedByLineAndMadeSafe) {
  struct Case {
    const char* name;
    std::vector<std::string> lines;
    std::string line;  // "FILE:LINE" expected in the one message
    float in;          // music clock start after PLAY
    int fade;          // fade state after STOP
  };
  const Case cases[] = {
      {"negative PLAY", {"// x", "PLAY early", "# early -45", "STOP 1 0.5"}, ":3: ", 0.0f, 2},
      {"zero STOP speed", {"PLAY go", "# go 0", "STOP 1 0"}, ":3: ", 0.0f, 0},
      {"negative STOP speed", {"PLAY go", "# go 30", "", "STOP 31 -0.2"}, ":4: ", 30.0f, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    errors_.clear();
    fade_ = tfade::crea();
    auto s = Open(c.lines);
    s->interpreta();
    for (int f = 0; f < 200 && s->fin == 0; ++f) Frame(*s);
    EXPECT_EQ(s->fin, 1);
    EXPECT_EQ(music_->in, c.in);
    EXPECT_EQ(fade_.estado, c.fade);
    ASSERT_EQ(errors_.size(), 1u);
    EXPECT_NE(errors_[0].find(path_ + c.line), std::string::npos) << errors_[0];
  }
}

TEST_F(ScriptTest, MissingScriptFileIsReportedByName) {
  const std::string missing = testsupport::MakeTempDir("demofx-noscript") + "/sincro.script";
  EXPECT_EQ(teventscript::crea(missing), nullptr);
  ASSERT_EQ(errors_.size(), 1u);
  EXPECT_NE(errors_[0].find(missing), std::string::npos);
}

}  // namespace
