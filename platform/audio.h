// Audio: OGG Vorbis decoded into in-memory samples, non-looping sounds played
// on channels through a small mixer on SDL2 audio. Without an audio device (or
// on the virtual clock) channels still advance, on the clock.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform {

enum SampleFormat : int {
  SF_MONO8 = 1,
  SF_MONO16LE = 2,
  SF_MONO16BE = 3,
  SF_STEREO8 = 4,
  SF_STEREO16LE = 5,
  SF_STEREO16BE = 6,
};
int BytesPerSampleFrame(int format);  // 1, 2, 2, 2, 4, 4

class AudioSample;
using AudioSampleRef = std::shared_ptr<AudioSample>;

class AudioSample {
 public:
  // Decodes a whole OGG Vorbis file. Null, with a message naming the file, on failure.
  static AudioSampleRef Load(const std::string& path);
  // A sample over `base`'s bytes from `byte_offset`, `length` frames long; no copy.
  // The view is cut to the bytes the base really has.
  static AudioSampleRef CreateStatic(const AudioSampleRef& base, std::int64_t byte_offset,
                                     std::int64_t length, int hertz, int format);
  // A sample owning a copy of `bytes` (tests, tools).
  static AudioSampleRef FromBytes(std::vector<std::uint8_t> bytes, int hertz, int format);

  const std::uint8_t* data() const { return data_; }
  std::int64_t length() const { return length_; }  // sample frames
  int hertz() const { return hertz_; }
  int format() const { return format_; }

  AudioSample(const std::uint8_t* data, std::int64_t length, int hertz, int format,
              std::shared_ptr<void> storage);

 private:
  const std::uint8_t* data_ = nullptr;
  std::int64_t length_ = 0;
  int hertz_ = 44100;
  int format_ = SF_STEREO16LE;
  std::shared_ptr<void> storage_;
};

class Sound;
using SoundRef = std::shared_ptr<Sound>;
class Channel;
using ChannelRef = std::shared_ptr<Channel>;

SoundRef CreateSound(const AudioSampleRef& sample, bool loop = false);
// Starts the sound on a new channel. Releasing the returned handle does not stop it.
ChannelRef PlaySound(const SoundRef& sound);
void SetChannelVolume(const ChannelRef& channel, float volume);  // 0..1
void StopChannel(const ChannelRef& channel);
// Sample frames played so far plus one while the channel plays; 0 once stopped or finished.
std::int64_t ChannelPlayed(const ChannelRef& channel);
bool ChannelPlaying(const ChannelRef& channel);

bool AudioDeviceOpen();  // true when real output runs

}  // namespace platform
