// The timeline (--timeline): a thin strip at the bottom of the screen with
// the music position (minutes and seconds, frame units), bar and beat, the
// current scene and camera move, the last cue acted on and the next one, and
// a line that fills as the music plays.
//
// Bars and beats follow the tempo the script states in a comment such as
// "// 120 beats per minute" (120 when it states none), four beats to a bar,
// both counted from 1 as musicians count them (and as the generated script's
// section comments do): the music starts on bar 1, beat 1.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "demo/produccion.h"

namespace ostrovar {

class Timeline {
 public:
  static constexpr int kBeatsPerBar = 4;
  static constexpr int kHeight = 34;  // pixels, at the bottom of the 640 x 480 screen

  // Tempo from the script's comments.
  void ReadTempo(std::span<const std::uint8_t> script);
  float BeatsPerMinute() const { return bpm_; }

  // After every frame (shown or skipped): notes the instruction the script
  // step has acted on, if any.
  void Observe(const teventscript& script);
  // A new script: nothing acted on yet.
  void Reset();

  // The strip's two lines for a position (frame units) and the script's state.
  std::string PositionLine(float position, int escena, int camara) const;
  std::string CueLine(const teventscript& script) const;

  // Draws the strip over the frame; `music_end` (frame units) scales the line.
  void Draw(const Production& p, float music_end) const;

 private:
  float bpm_ = 120.0f;
  std::vector<std::string> current_;  // the instruction waiting at the last look
  int fin_ = 0;
  std::string last_;  // the last instruction acted on, as written
};

}  // namespace ostrovar
