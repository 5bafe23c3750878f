// Music player: position rules on the virtual clock, what the channel plays
// from any start (a ramp read back through the mixer), loading, and the exit
// for a start beyond the end.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "demo/tmusic.h"
#include "support/ogg_writer.h"
#include "platform/clock.h"
#include "platform/log.h"
#include "platform/mixer_internal.h"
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

// A ramp soundtrack whose sample frames can be told apart: frame i is
// left = 4·(i mod 8192) − 16384, right = 16383 − 4·(i mod 8192).
std::unique_ptr<tmusic> Ramp(std::int64_t frames) {
  std::vector<std::uint8_t> b(static_cast<std::size_t>(frames) * 4);
  for (std::int64_t i = 0; i < frames; ++i) {
    const int v = 4 * static_cast<int>(i % 8192);
    const auto l = static_cast<std::uint16_t>(static_cast<std::int16_t>(v - 16384));
    const auto r = static_cast<std::uint16_t>(static_cast<std::int16_t>(16383 - v));
    std::uint8_t* p = &b[static_cast<std::size_t>(i) * 4];
    p[0] = l & 0xFF, p[1] = l >> 8, p[2] = r & 0xFF, p[3] = r >> 8;
  }
  return std::make_unique<tmusic>(
      platform::AudioSample::FromBytes(std::move(b), 44100, platform::SF_STEREO16LE));
}

// What `m`'s channel plays next: `frames` stereo frames from the mixer.
std::vector<std::int16_t> Plays(tmusic& m, int frames) {
  std::vector<platform::ChannelRef> channels = {m.canal};
  std::vector<std::int16_t> out(static_cast<std::size_t>(frames) * 2);
  std::vector<float> acc;
  platform::detail::MixChannels(channels, out.data(), frames, 44100, acc);
  return out;
}

TEST_F(MusicTest, PlaysWholeSampleFramesFromAnyStart) {
  // Starts that fall inside a sample frame (1 frame unit is 1469.99994 sample
  // frames in single precision), among them the generated script's markers.
  const float starts[] = {0, 1, 2.5f, 7.3f, 240, 720, 1680, 2160, 2640, 3360, 4080};
  auto m = Ramp(6100000);  // a little over 4080 frame units
  for (float inicio : starts) {
    SCOPED_TRACE(inicio);
    m->Play(inicio, 0, 1.0f);
    const auto first = static_cast<std::int64_t>(tmusic::FrameAt(inicio, 44100));
    const std::vector<std::int16_t> out = Plays(*m, 64);
    for (int k = 0; k < 64; ++k) {
      const int v = 4 * static_cast<int>((first + k) % 8192);
      const double scale = 32767.0 / 32768.0;
      ASSERT_NEAR(out[2 * k], (v - 16384) * scale, 1.0) << "frame " << k;
      ASSERT_NEAR(out[2 * k + 1], (16383 - v) * scale, 1.0) << "frame " << k;
    }
    m->stop();
  }
}

TEST_F(MusicTest, NegativeStartPlaysFromZeroWithTheClockAtZero) {
  auto m = Ramp(44100 * 4);
  m->Play(-45, 0, 1.0f);
  EXPECT_EQ(m->in, 0.0f);
  EXPECT_NEAR(m->position(), 0.0f, 0.05f);
  platform::AdvanceVirtualClock(kSecond);
  EXPECT_NEAR(m->position(), 30.0f, 0.05f) << "cues keep time with the music";
  const std::vector<std::int16_t> out = Plays(*m, 4);
  EXPECT_NEAR(out[0], -16384 * 32767.0 / 32768.0, 1.0) << "the first sample frame";
  EXPECT_NEAR(out[2], (4 - 16384) * 32767.0 / 32768.0, 1.0);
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
