// What the mixer puts out: every sample format converted to the device's
// signed 16-bit stereo, the channel volume, linear resampling from the
// sample's rate, the sum of two channels with clipping, and the end of a
// channel. Read straight from the mixing step the audio device calls.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/audio.h"
#include "platform/clock.h"
#include "platform/mixer_internal.h"

namespace {

using platform::AudioSample;

// A ramp whose frames can be told apart: left = 64·i, right = −64·i − 32 (in
// 1/32768 of full scale), i = 0 .. frames−1, in `format`.
std::vector<std::uint8_t> Ramp(int format, int frames) {
  std::vector<std::uint8_t> b;
  for (int i = 0; i < frames; ++i) {
    const int l = 64 * i, r = -64 * i - 32;
    auto s16 = [&](int v, bool big) {
      const auto u = static_cast<std::uint16_t>(static_cast<std::int16_t>(v));
      b.push_back(static_cast<std::uint8_t>(big ? u >> 8 : u & 0xFF));
      b.push_back(static_cast<std::uint8_t>(big ? u & 0xFF : u >> 8));
    };
    auto u8 = [&](int v) { b.push_back(static_cast<std::uint8_t>(v / 256 + 128)); };
    switch (format) {
      case platform::SF_MONO8:
        u8(l);
        break;
      case platform::SF_MONO16LE:
        s16(l, false);
        break;
      case platform::SF_MONO16BE:
        s16(l, true);
        break;
      case platform::SF_STEREO8:
        u8(l), u8(r);
        break;
      case platform::SF_STEREO16LE:
        s16(l, false), s16(r, false);
        break;
      case platform::SF_STEREO16BE:
        s16(l, true), s16(r, true);
        break;
      default:
        break;
    }
  }
  return b;
}

// The mixer's output for `channels`, `frames` stereo frames at `hertz`.
std::vector<std::int16_t> Mix(std::vector<platform::ChannelRef> channels, int frames,
                              int hertz = 44100) {
  std::vector<std::int16_t> out(static_cast<std::size_t>(frames) * 2, 0);
  std::vector<float> acc;
  platform::detail::MixChannels(channels, out.data(), frames, hertz, acc);
  return out;
}

// On the virtual clock no channel goes to the audio device, so the mixing
// step below is the only one that moves them.
class Mixer : public ::testing::Test {
 protected:
  void SetUp() override { platform::SetVirtualClock(true); }
};

platform::ChannelRef Play(const std::vector<std::uint8_t>& bytes, int hertz, int format,
                          float volume = 1.0f) {
  auto ch = platform::PlaySound(
      platform::CreateSound(AudioSample::FromBytes(bytes, hertz, format), false));
  platform::SetChannelVolume(ch, volume);
  return ch;
}

// Full scale in, device scale out: v / 32768 · 32767, rounded.
int Device(double v) {
  return static_cast<int>(std::lround(std::clamp(v / 32768.0, -1.0, 1.0) * 32767.0));
}

TEST_F(Mixer, ConvertsEveryFormatAndAppliesTheVolume) {
  struct Case {
    const char* name;
    int format;
    float volume;
    bool stereo, eight_bit;
  };
  const Case cases[] = {
      {"mono 8", platform::SF_MONO8, 1.0f, false, true},
      {"mono 16 LE", platform::SF_MONO16LE, 1.0f, false, false},
      {"mono 16 BE", platform::SF_MONO16BE, 0.5f, false, false},
      {"stereo 8", platform::SF_STEREO8, 1.0f, true, true},
      {"stereo 16 LE", platform::SF_STEREO16LE, 0.25f, true, false},
      {"stereo 16 BE", platform::SF_STEREO16BE, 1.0f, true, false},
  };
  constexpr int kFrames = 300;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<std::int16_t> out =
        Mix({Play(Ramp(c.format, kFrames), 44100, c.format, c.volume)}, kFrames);
    for (int i = 0; i < kFrames; ++i) {
      double l = 64.0 * i, r = c.stereo ? -64.0 * i - 32 : l;
      if (c.eight_bit) {  // the 8-bit formats keep the top byte only
        l = std::trunc(l / 256.0) * 256.0;
        r = std::trunc(r / 256.0) * 256.0;
      }
      ASSERT_NEAR(out[2 * i], Device(l * c.volume), 1) << "frame " << i;
      ASSERT_NEAR(out[2 * i + 1], Device(r * c.volume), 1) << "frame " << i;
    }
  }
}

TEST_F(Mixer, ResamplesLinearlyToTheDeviceRate) {
  // 22 050 Hz into 44 100 Hz: every source frame, then the midpoint to the next.
  const std::vector<std::int16_t> half =
      Mix({Play(Ramp(platform::SF_STEREO16LE, 100), 22050, platform::SF_STEREO16LE)}, 150);
  for (int k = 0; k < 150; ++k) {
    const double i = k / 2.0;
    ASSERT_NEAR(half[2 * k], Device(64.0 * i), 1) << k;
    ASSERT_NEAR(half[2 * k + 1], Device(-64.0 * i - 32), 1) << k;
  }
  // 48 000 Hz into 44 100 Hz: frame k reads the source at k·48/44.1.
  const std::vector<std::int16_t> fast =
      Mix({Play(Ramp(platform::SF_MONO16LE, 400), 48000, platform::SF_MONO16LE)}, 300);
  for (int k = 0; k < 300; ++k) {
    const double i = k * 48000.0 / 44100.0;
    ASSERT_NEAR(fast[2 * k], Device(64.0 * i), 1) << k;
  }
}

TEST_F(Mixer, SumsChannelsClipsAndEndsInSilence) {
  // Two constant channels: 0.5 + 0.75 of full scale clips at full scale; the
  // shorter one ends after 10 frames, the other after 20, then silence.
  auto constant = [](int v, int frames) {
    std::vector<std::uint8_t> b;
    for (int i = 0; i < frames * 2; ++i) {
      const auto u = static_cast<std::uint16_t>(static_cast<std::int16_t>(v));
      b.push_back(static_cast<std::uint8_t>(u & 0xFF));
      b.push_back(static_cast<std::uint8_t>(u >> 8));
    }
    return b;
  };
  std::vector<platform::ChannelRef> channels = {
      Play(constant(16384, 10), 44100, platform::SF_STEREO16LE),
      Play(constant(24576, 20), 44100, platform::SF_STEREO16LE),
      Play(constant(-8192, 30), 44100, platform::SF_STEREO16LE, 0.5f)};
  const std::vector<std::int16_t> out = Mix(channels, 40);
  for (int k = 0; k < 40; ++k) {
    const double v = (k < 10 ? 16384 : 0) + (k < 20 ? 24576 : 0) + (k < 30 ? -4096 : 0);
    ASSERT_NEAR(out[2 * k], Device(v), 1) << k;
    ASSERT_EQ(out[2 * k], out[2 * k + 1]) << k;
  }
  EXPECT_EQ(out[0], 32767) << "0.5 + 0.75 - 0.125 clips";
  EXPECT_FALSE(platform::ChannelPlaying(channels[0]));
}

}  // namespace
