// OGG Vorbis decoding (files encoded here with libvorbisenc), sample views,
// and the played-frames rule of channels on the virtual clock.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <thread>

#include "support/error_capture.h"
#include "platform/audio.h"
#include "platform/clock.h"
#include "support/ogg_writer.h"
#include "support/test_support.h"

using platform::AudioSample;
using platform::AudioSampleRef;

namespace {

// Encodes `frames` of a 440 Hz tone (channel c at amplitude 0.5 / (c + 1)) and writes it to `path`.
void WriteOgg(const std::string& path, int channels, int hertz, int frames) {
  ASSERT_TRUE(testsupport::WriteOgg(path, channels, hertz, frames, [&](int c, long i) {
    return 0.5f / static_cast<float>(c + 1) *
           std::sin(2.0f * 3.14159265f * 440.0f * static_cast<float>(i) / hertz);
  }));
}

float PeakOfChannel(const AudioSample& s, int channel) {
  const int channels = s.format() == platform::SF_STEREO16LE ? 2 : 1;
  float peak = 0;
  for (std::int64_t i = 0; i < s.length(); ++i) {
    const std::uint8_t* p = s.data() + (i * channels + channel) * 2;
    peak = std::max(peak, std::fabs(static_cast<std::int16_t>(p[0] | (p[1] << 8)) / 32768.0f));
  }
  return peak;
}

}  // namespace

TEST(AudioLoad, DecodesWholeFile) {
  const std::string dir = testsupport::MakeTempDir("ogg");
  struct Case {
    int channels, hertz, frames, format;
    float peak_left, peak_right;
  };
  const Case cases[] = {
      {1, 44100, 22050, platform::SF_MONO16LE, 0.5f, 0.5f},
      {2, 48000, 30000, platform::SF_STEREO16LE, 0.5f, 0.25f},
      // Front left, centre, front right: centre goes half-power into both sides.
      {3, 22050, 10000, platform::SF_STEREO16LE, (0.5f + 0.25f * 0.7071f) / 1.7071f,
       (0.1667f + 0.25f * 0.7071f) / 1.7071f},
  };
  for (const Case& c : cases) {
    const std::string path = dir + "/t" + std::to_string(c.channels) + ".ogg";
    WriteOgg(path, c.channels, c.hertz, c.frames);
    AudioSampleRef s = AudioSample::Load(path);
    ASSERT_NE(s, nullptr) << path;
    EXPECT_EQ(s->length(), c.frames);
    EXPECT_EQ(s->hertz(), c.hertz);
    EXPECT_EQ(s->format(), c.format);
    EXPECT_NEAR(PeakOfChannel(*s, 0), c.peak_left, 0.05f) << c.channels;
    if (c.format == platform::SF_STEREO16LE) {
      EXPECT_NEAR(PeakOfChannel(*s, 1), c.peak_right, 0.05f) << c.channels;
    }
  }
}

TEST(AudioLoad, BadFilesGiveNullAndOneMessage) {
  const std::string dir = testsupport::MakeTempDir("badogg");
  WriteOgg(dir + "/good.ogg", 2, 44100, 44100);
  std::ifstream in(dir + "/good.ogg", std::ios::binary);
  std::string good((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::ofstream(dir + "/cut.ogg", std::ios::binary) << good.substr(0, 100);
  std::ofstream(dir + "/text.ogg", std::ios::binary) << "not a sound at all";
  std::ofstream(dir + "/empty.ogg", std::ios::binary);
  for (const char* name : {"cut.ogg", "text.ogg", "empty.ogg", "missing.ogg"}) {
    ErrorCapture errors;
    EXPECT_EQ(AudioSample::Load(dir + "/" + name), nullptr) << name;
    EXPECT_TRUE(errors.OneLineNaming(name)) << name;
  }
}

TEST(AudioSampleView, CreateStaticClampsToBase) {
  AudioSampleRef base =
      AudioSample::FromBytes(std::vector<std::uint8_t>(400, 1), 44100, platform::SF_STEREO16LE);
  ASSERT_EQ(base->length(), 100);
  struct Case {
    std::int64_t offset, length, frames, starts_at;
  };
  const Case cases[] = {
      {40, 50, 50, 40}, {40, 500, 90, 40}, {-8, 10, 10, 0}, {1000, 10, 0, 400}, {0, -5, 0, 0},
  };
  for (const Case& c : cases) {
    AudioSampleRef v =
        AudioSample::CreateStatic(base, c.offset, c.length, 44100, platform::SF_STEREO16LE);
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->length(), c.frames) << c.offset << " " << c.length;
    EXPECT_EQ(v->data(), base->data() + c.starts_at);  // a view, not a copy
  }
  AudioSampleRef view = AudioSample::CreateStatic(base, 4, 10, 22050, platform::SF_MONO16LE);
  base.reset();
  EXPECT_EQ(view->data()[0], 1);  // the view keeps the base's bytes alive
  ErrorCapture errors;
  EXPECT_EQ(AudioSample::CreateStatic(nullptr, 0, 1, 44100, platform::SF_MONO8), nullptr);
  EXPECT_EQ(AudioSample::CreateStatic(view, 0, 1, 44100, 99), nullptr);
  EXPECT_EQ(errors.lines.size(), 2u);
}

class VirtualClockAudio : public testing::Test {
 protected:
  void SetUp() override { platform::SetVirtualClock(true); }
  void TearDown() override { platform::SetVirtualClock(false); }
};

TEST_F(VirtualClockAudio, PlayedFramesFollowTheClock) {
  // One second of 44.1 kHz stereo, played as two stretches as the music player does.
  AudioSampleRef whole = AudioSample::FromBytes(std::vector<std::uint8_t>(44100 * 4, 0), 44100,
                                                platform::SF_STEREO16LE);
  platform::ChannelRef ch = platform::PlaySound(platform::CreateSound(whole));
  ASSERT_NE(ch, nullptr);
  platform::SetChannelVolume(ch, 1.0f);
  EXPECT_EQ(platform::ChannelPlayed(ch), 1);  // playing, nothing played yet
  platform::AdvanceVirtualClock(500000);
  EXPECT_EQ(platform::ChannelPlayed(ch), 22051);
  EXPECT_TRUE(platform::ChannelPlaying(ch));
  platform::AdvanceVirtualClock(499978);  // 44099.03 frames
  EXPECT_EQ(platform::ChannelPlayed(ch), 44100);
  platform::AdvanceVirtualClock(22);  // the last frame played: finished
  EXPECT_EQ(platform::ChannelPlayed(ch), 0);
  EXPECT_FALSE(platform::ChannelPlaying(ch));

  // A stretch from half a second in, at 22.05 kHz mono: its own rate drives it.
  AudioSampleRef mono =
      AudioSample::FromBytes(std::vector<std::uint8_t>(22050 * 2, 0), 22050, platform::SF_MONO16LE);
  AudioSampleRef stretch =
      AudioSample::CreateStatic(mono, 11025 * 2, 1000000, 22050, platform::SF_MONO16LE);
  ASSERT_EQ(stretch->length(), 11025);
  platform::ChannelRef ch2 = platform::PlaySound(platform::CreateSound(stretch));
  platform::AdvanceVirtualClock(100000);
  EXPECT_EQ(platform::ChannelPlayed(ch2), 2206);
  platform::StopChannel(ch2);
  EXPECT_EQ(platform::ChannelPlayed(ch2), 0);
  platform::AdvanceVirtualClock(100000);
  EXPECT_EQ(platform::ChannelPlayed(ch2), 0);  // stopped stays stopped

  EXPECT_EQ(platform::PlaySound(nullptr), nullptr);
  EXPECT_EQ(platform::ChannelPlayed(nullptr), 0);
  EXPECT_EQ(platform::CreateSound(nullptr), nullptr);
}

// On a real device (SDL's dummy driver in the tests) the mixer drives the
// count; a channel whose handle was released still plays to its end.
TEST(AudioDevice, ReleasedChannelPlaysToTheEnd) {
  AudioSampleRef s =
      AudioSample::FromBytes(std::vector<std::uint8_t>(4410 * 2, 0x10), 22050,
                             platform::SF_MONO16LE);  // 0.2 s at half the device rate
  platform::ChannelRef ch = platform::PlaySound(platform::CreateSound(s));
  ASSERT_NE(ch, nullptr);
  // SDL's dummy driver, which the tests run with, always opens: a device that
  // does not open is a fault here, not a missing piece of the machine.
  ASSERT_TRUE(platform::AudioDeviceOpen()) << "no audio device (SDL_AUDIODRIVER=dummy?)";
  std::weak_ptr<platform::Channel> watch = ch;
  ch.reset();
  std::int64_t last = 1, peak = 0;
  for (int i = 0; i < 500; ++i) {  // up to 5 s; the sound lasts 0.2 s
    platform::ChannelRef alive = watch.lock();
    if (!alive) break;  // the mixer dropped it after the end
    const std::int64_t played = platform::ChannelPlayed(alive);
    if (played == 0) break;
    EXPECT_GE(played, last);
    EXPECT_LE(played, 4411);
    last = played, peak = std::max(peak, played);
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  EXPECT_GT(peak, 1);  // it did advance while playing
  platform::ChannelRef alive = watch.lock();
  EXPECT_TRUE(!alive || platform::ChannelPlayed(alive) == 0);
}
