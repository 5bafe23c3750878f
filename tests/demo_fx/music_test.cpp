// Music player: position rules on the virtual clock, loading, and the exit
// for a start beyond the end.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "demo/tmusic.h"
#include "support/ogg_writer.h"
#include "platform/clock.h"
#include "platform/log.h"
#include "support/test_support.h"

namespace {

using ostrovar::tmusic;

constexpr std::int64_t kSecond = 1000000;

std::unique_ptr<tmusic> Silent(float seconds, int hertz, int format = platform::SF_STEREO16LE) {
  const auto frames = static_cast<std::size_t>(seconds * static_cast<float>(hertz));
  const auto bytes = frames * static_cast<std::size_t>(platform::BytesPerSampleFrame(format));
  return std::make_unique<tmusic>(
      platform::AudioSample::FromBytes(std::vector<std::uint8_t>(bytes, 0), hertz, format));
}

class MusicTest : public ::testing::Test {
 protected:
  void SetUp() override { platform::SetVirtualClock(true); }
};

TEST_F(MusicTest, PositionFollowsPlaybackInFrameUnits) {
  struct Case {
    const char* name;
    float seconds;  // soundtrack length
    int hertz;
    float inicio;
    std::int64_t advance;  // microseconds of playback
    float expected;        // position, frame units
    float tol;
  };
  const Case cases[] = {
      {"start of the track", 60, 44100, 0, 0, 0, 0.05f},
      {"one second in", 60, 44100, 0, kSecond, 30, 0.05f},
      {"start at 900", 60, 44100, 900, 0, 900, 0.05f},
      {"900 plus two seconds", 60, 44100, 900, 2 * kSecond, 960, 0.05f},
      // 44.1 is the divisor whatever the rate: 48 kHz runs 48/44.1 fast (about 8.8 %).
      {"48 kHz runs fast", 60, 48000, 0, 10 * kSecond, 300.0f * 48000.0f / 44100.0f, 0.1f},
      {"48 kHz start is exact", 60, 48000, 900, 0, 900, 0.05f},
      // After the stretch has finished the channel answers 0: back to `in`.
      {"after the end", 2, 44100, 30, 2 * kSecond, 30, 0.0f},
  };
  for (const Case& c : cases) {
    auto m = Silent(c.seconds, c.hertz);
    EXPECT_EQ(m->position(), 0.0f) << c.name << ": before Play";
    m->Play(c.inicio, 0, 1.0f);
    EXPECT_EQ(m->estado, 1);
    platform::AdvanceVirtualClock(c.advance);
    EXPECT_NEAR(m->position(), c.expected, c.tol) << c.name;
    m->stop();
    EXPECT_EQ(m->position(), 0.0f) << c.name << ": after stop";
  }
}

TEST_F(MusicTest, StretchWithEndStopsThere) {
  auto m = Silent(10, 44100);
  m->Play(30, 60, 1.0f);  // one second, from 1 s to 2 s
  platform::AdvanceVirtualClock(kSecond / 2);
  EXPECT_NEAR(m->position(), 45.0f, 0.05f);
  platform::AdvanceVirtualClock(kSecond);
  EXPECT_EQ(m->position(), 30.0f);
}

TEST_F(MusicTest, FrameMathUsesSinglePrecisionConstants) {
  EXPECT_FLOAT_EQ(tmusic::FrameAt(900, 44100), 900.0f * 33.333332f / 1000.0f * 44100.0f);
  EXPECT_FLOAT_EQ(tmusic::PositionOf(44101, 0), 44101.0f / 44.1f / 33.333332f);
  EXPECT_FLOAT_EQ(tmusic::PositionOf(0, 123), 123.0f);
}

TEST_F(MusicTest, StartBeyondTheEndExitsWithZero) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");  // the audio layer runs threads
  auto m = Silent(1, 44100);
  EXPECT_EXIT(m->Play(31, 0, 1.0f), ::testing::ExitedWithCode(0), "");
}

TEST_F(MusicTest, LoadDecodesOggAndReportsBadFiles) {
  const std::string dir = testsupport::MakeTempDir("demofx-music");
  const std::string ogg = dir + "/music.ogg";
  ASSERT_TRUE(testsupport::WriteOgg(ogg, 2, 44100, 110250, [](int, long) { return 0.0f; }));
  auto m = tmusic::Load(ogg);
  ASSERT_TRUE(m);
  EXPECT_EQ(m->estado, 0);
  EXPECT_NEAR(m->GetLength(), 2500, 1);

  std::vector<std::string> errors;
  platform::SetErrorHook([&](const std::string& l) { errors.push_back(l); });
  const std::string bad = dir + "/bad.ogg";
  {
    std::FILE* f = std::fopen(bad.c_str(), "wb");
    ASSERT_TRUE(f);
    std::fputs("OggS but not really", f);
    std::fclose(f);
  }
  for (const std::string& path : {bad, dir + "/missing.ogg"}) {
    errors.clear();
    EXPECT_EQ(tmusic::Load(path), nullptr) << path;
    ASSERT_FALSE(errors.empty()) << path;
    for (const std::string& e : errors) EXPECT_NE(e.find(path), std::string::npos) << e;
  }
  platform::SetErrorHook(nullptr);
}

}  // namespace
