// The frame timer on the virtual clock (no display: Flip presents nothing and
// the test moves the clock by hand), and the show's command-line options.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "demo/options.h"
#include "demo/tsync.h"
#include "platform/clock.h"

namespace {

// Advances the virtual clock to the exact time of frame k at `rate` Hz.
class FrameClock {
 public:
  explicit FrameClock(int rate) : rate_(rate), start_(platform::VirtualMicros()) {}
  void Next() {
    ++k_;
    platform::AdvanceVirtualClock(start_ + k_ * 1000000 / rate_ - platform::VirtualMicros());
  }
  void Stall(std::int64_t micros) {
    platform::AdvanceVirtualClock(micros);
    start_ += micros;
  }

 private:
  std::int64_t rate_, start_, k_ = 0;
};

class TSync : public ::testing::Test {
 protected:
  void SetUp() override { platform::SetVirtualClock(true); }
  void TearDown() override { platform::SetVirtualClock(false); }
};

TEST_F(TSync, DtIsNominalRateOverMeasuredRate) {
  struct Case {
    int rate;
    float maxfps;
    int fps;
    float dt;
  } cases[] = {{30, 60, 30, 2.0f}, {60, 60, 60, 1.0f}, {20, 60, 20, 3.0f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rate);
    auto s = ostrovar::tSync::crea(c.maxfps);
    FrameClock clock(c.rate);
    EXPECT_EQ(s.fps, 0);
    for (int i = 0; i < c.rate; ++i) {
      clock.Next();
      s.sync(-1);
    }
    // The frame at exactly 1000 ms closes the window and counts in it.
    EXPECT_EQ(s.fps, c.fps);
    EXPECT_EQ(s.renders, 0);
    EXPECT_FLOAT_EQ(s.dt, c.dt);
    for (int i = 0; i < c.rate - 1; ++i) {  // dt holds until the next window closes
      clock.Next();
      s.sync(-1);
      EXPECT_FLOAT_EQ(s.dt, c.dt);
    }
  }
}

TEST_F(TSync, BeforeTheFirstWindowDtIsNeutral) {
  auto s = ostrovar::tSync::crea(60);
  FrameClock clock(30);
  clock.Next();
  s.sync(-1);
  EXPECT_EQ(s.fps, 0);
  EXPECT_EQ(s.renders, 1);
  EXPECT_FLOAT_EQ(s.dt, 1.0f);
}

TEST_F(TSync, AStallCountsAllFramesOfTheLongWindow) {
  auto s = ostrovar::tSync::crea(60);
  FrameClock clock(30);
  for (int i = 0; i < 10; ++i) {  // a third of a second of frames
    clock.Next();
    s.sync(-1);
  }
  clock.Stall(4000000);  // then four seconds of start-up work
  clock.Next();
  s.sync(-1);
  EXPECT_EQ(s.fps, 11);
  EXPECT_FLOAT_EQ(s.dt, 60.0f / 11);
  const int window_start = s.old_ms;
  for (int i = 0; i < 29; ++i) {
    clock.Next();
    s.sync(-1);
  }
  EXPECT_EQ(s.old_ms, window_start);  // 29 frames after the stall: still inside the window
  clock.Next();
  s.sync(-1);
  EXPECT_EQ(s.fps, 30);
  EXPECT_FLOAT_EQ(s.dt, 2.0f);
}

TEST(Options, ParsesTheShowsCommandLine) {
  struct Case {
    std::vector<std::string> args;
    ostrovar::ParseResult result;
    bool window;
    long long frames;
    std::string capture;
  } cases[] = {
      {{}, ostrovar::ParseResult::kRun, false, -1, ""},
      {{"--window", "--frames", "90"}, ostrovar::ParseResult::kRun, true, 90, ""},
      {{"--capture", "out", "--frames=30"}, ostrovar::ParseResult::kRun, false, 30, "out"},
      {{"--help"}, ostrovar::ParseResult::kHelp, false, -1, ""},
      {{"--frames"}, ostrovar::ParseResult::kError, false, -1, ""},
      {{"--frames", "0"}, ostrovar::ParseResult::kError, false, -1, ""},
      {{"--frames", "-3"}, ostrovar::ParseResult::kError, false, -1, ""},
      {{"--frames", "12x"}, ostrovar::ParseResult::kError, false, -1, ""},
      {{"--frames", "99999999999999999999999"}, ostrovar::ParseResult::kError, false, -1, ""},
      {{"--capture="}, ostrovar::ParseResult::kError, false, -1, ""},
      {{"--window=1"}, ostrovar::ParseResult::kError, true, -1, ""},
      {{"--fullscreen"}, ostrovar::ParseResult::kError, false, -1, ""},
  };
  for (const auto& c : cases) {
    std::string joined;
    for (const auto& a : c.args) joined += a + " ";
    SCOPED_TRACE(joined);
    ostrovar::Options o;
    std::string error;
    EXPECT_EQ(ostrovar::ParseOptions(c.args, o, error), c.result);
    EXPECT_EQ(!error.empty(), c.result == ostrovar::ParseResult::kError);
    if (c.result != ostrovar::ParseResult::kRun) continue;
    EXPECT_EQ(o.window, c.window);
    EXPECT_EQ(o.frames, c.frames);
    EXPECT_EQ(o.capture, c.capture);
  }
}

}  // namespace
