// Sounds and channels. With an SDL2 audio device (44.1 kHz stereo S16, small
// buffer) a callback on SDL's audio thread mixes the playing channels with
// their volume and a linear rate conversion, and publishes each channel's
// position in an atomic that ChannelPlayed reads without locks. Without a
// device, or on the virtual clock, a channel advances on the clock instead:
// frames = elapsed microseconds x rate / 1e6.
#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "platform/audio.h"
#include "platform/clock.h"
#include "platform/log.h"
#include "platform/mixer_internal.h"

namespace platform {

class Sound {
 public:
  Sound(AudioSampleRef s, bool l) : sample(std::move(s)), loop(l) {}
  const AudioSampleRef sample;
  const bool loop;
};

class Channel {
 public:
  enum State : int { kPlaying, kStopped, kFinished };

  explicit Channel(SoundRef s) : sound(std::move(s)) {}
  const SoundRef sound;  // keeps the sample's bytes alive while it plays
  std::atomic<int> state{kPlaying};
  std::atomic<float> volume{1.0f};
  // Device mode: sample frames consumed so far, written by the mixer only.
  std::atomic<std::int64_t> played{0};
  double pos = 0;  // mixer-private fractional position
  // Clock mode: start time in microseconds on the clock the channel runs on.
  bool on_clock = true;
  bool virtual_clock = false;
  std::int64_t start_micros = 0;
};

namespace {

constexpr int kDeviceHertz = 44100;
constexpr int kDeviceFrames = 1024;  // about 23 ms per callback

// Never destroyed: the audio thread may still run while the process exits.
struct Mixer {
  SDL_AudioDeviceID device = 0;
  bool tried = false;
  int hertz = kDeviceHertz;
  std::vector<ChannelRef> channels;  // guarded by the SDL device lock
  std::vector<float> acc;            // the callback's mix buffer
};

Mixer& GetMixer() {
  static Mixer* mixer = new Mixer;
  return *mixer;
}

std::int64_t RealMicros() {
  static const auto start = std::chrono::steady_clock::now();
  return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() -
                                                               start)
      .count();
}

std::int64_t ClockMicros(bool virtual_clock) {
  return virtual_clock ? VirtualMicros() : RealMicros();
}

// Frame `i` of a sample as left/right in -1..1.
void FrameAt(const AudioSample& s, std::int64_t i, float& l, float& r) {
  const std::uint8_t* p = s.data() + i * BytesPerSampleFrame(s.format());
  auto s16le = [](const std::uint8_t* q) {
    return static_cast<std::int16_t>(q[0] | (q[1] << 8)) / 32768.0f;
  };
  auto s16be = [](const std::uint8_t* q) {
    return static_cast<std::int16_t>((q[0] << 8) | q[1]) / 32768.0f;
  };
  auto u8 = [](const std::uint8_t* q) { return (q[0] - 128) / 128.0f; };
  switch (s.format()) {
    case SF_MONO8:
      l = r = u8(p);
      break;
    case SF_MONO16LE:
      l = r = s16le(p);
      break;
    case SF_MONO16BE:
      l = r = s16be(p);
      break;
    case SF_STEREO8:
      l = u8(p), r = u8(p + 1);
      break;
    case SF_STEREO16LE:
      l = s16le(p), r = s16le(p + 2);
      break;
    case SF_STEREO16BE:
      l = s16be(p), r = s16be(p + 2);
      break;
    default:
      l = r = 0;
      break;
  }
}

// Mixes one channel into `acc` (interleaved stereo); false once it is done.
bool MixChannel(Channel& ch, float* acc, int frames, int device_hertz) {
  if (ch.state.load() != Channel::kPlaying) return false;
  const AudioSample& s = *ch.sound->sample;
  const std::int64_t length = s.length();
  const double step = static_cast<double>(s.hertz()) / device_hertz;
  const float vol = ch.volume.load();
  for (int f = 0; f < frames; ++f) {
    if (ch.pos >= static_cast<double>(length)) {
      if (!ch.sound->loop || length == 0) break;
      ch.pos = std::fmod(ch.pos, static_cast<double>(length));
    }
    auto i = static_cast<std::int64_t>(ch.pos);
    double frac = ch.pos - static_cast<double>(i);
    float l0, r0, l1 = 0, r1 = 0;
    FrameAt(s, i, l0, r0);
    if (frac > 0 && i + 1 < length) FrameAt(s, i + 1, l1, r1);
    auto mix = [frac](float a, float b) { return static_cast<float>(a + (b - a) * frac); };
    acc[2 * f] += vol * (frac > 0 ? mix(l0, l1) : l0);
    acc[2 * f + 1] += vol * (frac > 0 ? mix(r0, r1) : r0);
    ch.pos += step;
  }
  const bool done = !ch.sound->loop && ch.pos >= static_cast<double>(length);
  ch.played.store(std::min(static_cast<std::int64_t>(ch.pos), length));
  if (done) {
    int expected = Channel::kPlaying;
    ch.state.compare_exchange_strong(expected, Channel::kFinished);
  }
  return !done && ch.state.load() == Channel::kPlaying;
}

void SDLCALL AudioCallback(void* user, Uint8* stream, int bytes) {
  auto* mixer = static_cast<Mixer*>(user);
  detail::MixChannels(mixer->channels, reinterpret_cast<std::int16_t*>(stream), bytes / 4,
                      mixer->hertz, mixer->acc);
}

void CloseDeviceAtExit() {
  Mixer& m = GetMixer();
  if (m.device != 0 && SDL_WasInit(SDL_INIT_AUDIO)) SDL_CloseAudioDevice(m.device);
  m.device = 0;
}

// Opens the device on first use; false (once reported) when there is none.
bool EnsureDevice() {
  Mixer& m = GetMixer();
  if (m.tried) return m.device != 0;
  m.tried = true;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    ErrorMessage(std::string("Audio: no output (") + SDL_GetError() + "); sounds run on the clock");
    return false;
  }
  SDL_AudioSpec want{}, have{};
  want.freq = kDeviceHertz;
  want.format = AUDIO_S16SYS;
  want.channels = 2;
  want.samples = kDeviceFrames;
  want.callback = AudioCallback;
  want.userdata = &m;
  // No changes allowed: SDL converts to whatever the hardware takes.
  m.device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (m.device == 0) {
    ErrorMessage(std::string("Audio: cannot open a device (") + SDL_GetError() +
                 "); sounds run on the clock");
    return false;
  }
  m.hertz = have.freq;
  std::atexit(CloseDeviceAtExit);
  SDL_PauseAudioDevice(m.device, 0);
  return true;
}

// Clock-mode progress in sample frames, and whether the channel has finished.
std::int64_t ClockFrames(const Channel& ch, bool& finished) {
  const AudioSample& s = *ch.sound->sample;
  const std::int64_t elapsed =
      std::max<std::int64_t>(0, ClockMicros(ch.virtual_clock) - ch.start_micros);
  std::int64_t frames = elapsed * s.hertz() / 1000000;
  finished = false;
  if (ch.sound->loop) return s.length() > 0 ? frames % s.length() : 0;
  finished = frames >= s.length();
  return frames;
}

}  // namespace

void detail::MixChannels(std::vector<ChannelRef>& channels, std::int16_t* out, int frames,
                         int device_hertz, std::vector<float>& acc) {
  acc.assign(static_cast<std::size_t>(frames) * 2, 0.0f);
  channels.erase(std::remove_if(channels.begin(), channels.end(),
                                [&](const ChannelRef& ch) {
                                  return !MixChannel(*ch, acc.data(), frames, device_hertz);
                                }),
                 channels.end());
  for (std::size_t i = 0; i < acc.size(); ++i)
    out[i] = static_cast<std::int16_t>(std::lrintf(std::clamp(acc[i], -1.0f, 1.0f) * 32767.0f));
}

SoundRef CreateSound(const AudioSampleRef& sample, bool loop) {
  if (!sample) return nullptr;
  return std::make_shared<Sound>(sample, loop);
}

ChannelRef PlaySound(const SoundRef& sound) {
  if (!sound) return nullptr;
  auto ch = std::make_shared<Channel>(sound);
  const bool virtual_clock = VirtualClock();
  if (!virtual_clock && EnsureDevice()) {
    Mixer& m = GetMixer();
    ch->on_clock = false;
    SDL_LockAudioDevice(m.device);
    m.channels.push_back(ch);
    SDL_UnlockAudioDevice(m.device);
  } else {
    ch->virtual_clock = virtual_clock;
    ch->start_micros = ClockMicros(virtual_clock);
  }
  return ch;
}

void SetChannelVolume(const ChannelRef& channel, float volume) {
  if (channel) channel->volume.store(std::clamp(volume, 0.0f, 1.0f));
}

void StopChannel(const ChannelRef& channel) {
  if (!channel) return;
  int expected = Channel::kPlaying;
  channel->state.compare_exchange_strong(expected, Channel::kStopped);
}

std::int64_t ChannelPlayed(const ChannelRef& channel) {
  if (!channel || channel->state.load() != Channel::kPlaying) return 0;
  if (!channel->on_clock) return channel->played.load() + 1;
  bool finished = false;
  std::int64_t frames = ClockFrames(*channel, finished);
  if (finished) {
    channel->state.store(Channel::kFinished);
    return 0;
  }
  return frames + 1;
}

bool ChannelPlaying(const ChannelRef& channel) {
  return ChannelPlayed(channel) != 0;
}

bool AudioDeviceOpen() {
  return GetMixer().device != 0;
}

}  // namespace platform
