// tmusic: the decoded soundtrack, played a stretch at a time on a channel. Its
// position is the show's clock, in frame units of 1/30 s. The single-precision
// constants (100/3 as 33.333332, the fixed 44.1 kHz divisor) are part of the
// show's timing: the script's time stamps were cued against them.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/audio.h"

namespace ostrovar {

class tmusic {
 public:
  platform::AudioSampleRef sample;  // the whole soundtrack in memory
  platform::ChannelRef canal;       // channel of the current stretch; none before Play
  float in = 0.0f;                  // start of the current stretch, frame units
  int estado = 0;                   // 0 not playing, 1 Play has been called

  explicit tmusic(platform::AudioSampleRef s) : sample(std::move(s)) {}

  // Decodes the whole file. Null, with a message naming the file, when it cannot
  // be opened or decoded.
  static std::unique_ptr<tmusic> Load(const std::string& path);

  // Plays from `inicio` to `final` (frame units, `final` 0 = to the end) at
  // volume 0..1, from the whole sample frame at or before `inicio`. A start
  // beyond the end of the soundtrack ends the process with status 0; a
  // negative one plays from 0 with `in` = 0.
  int Play(float inicio, float final, float volumen);
  // Current position in frame units: 0 before Play, `in` once the stretch ended.
  float position() const;
  int stop();
  // Length of the soundtrack in milliseconds, the fraction cut off.
  int GetLength() const;

  // Sample frame at time `t` (frame units) for a soundtrack at `hertz`.
  static float FrameAt(float t, int hertz);
  // Position for a channel that answers `played` and a stretch starting at `inicio`.
  static float PositionOf(std::int64_t played, float inicio);
};

}  // namespace ostrovar
