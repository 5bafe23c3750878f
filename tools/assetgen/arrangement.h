// The show's one arrangement: sections (bars, scene, instruments, harmony,
// melody) and the cues on their beats. The music renderer and the sync-script
// writer both read it, so every cue lands on the beat the music plays it on.
//
// Time: 120 beats per minute, 4 beats to the bar. One beat is 0.5 s, which is
// 15 frame units of 1/30 s and 22050 sample frames at 44100 Hz.
#pragma once

#include <string>
#include <vector>

namespace assetgen {

constexpr int kSampleRate = 44100;
constexpr int kBeatsPerBar = 4;
constexpr int kSamplesPerBeat = 22050;
constexpr int kFrameUnitsPerBeat = 15;

// Instruments a section plays (bit flags).
enum Inst : unsigned {
  kKick = 1u << 0,         // four on the floor
  kKickHalf = 1u << 1,     // beats 1 and 3.5 only
  kSnare = 1u << 2,        // backbeat snare
  kClaps = 1u << 3,        // backbeat hand claps
  kHats = 1u << 4,         // closed hats on the off-beats
  kHats16 = 1u << 5,       // busy sixteenth hats
  kOpenHats = 1u << 6,     // open hat on every off-beat
  kBassPulse = 1u << 7,    // octave-jumping eighths
  kBassGroove = 1u << 8,   // syncopated bass line
  kBassLong = 1u << 9,     // one long note a bar
  kPad = 1u << 10,         // sustained chords
  kStabs = 1u << 11,       // off-beat chord stabs
  kArp = 1u << 12,         // sixteenth arpeggio
  kLead = 1u << 13,        // the melody on the lead synth
  kLeadOctave = 1u << 14,  // doubled an octave up
  kBell = 1u << 15,        // the melody on a bell instead
  kRoll = 1u << 16,        // snare roll and riser over the last two bars
  kDuck = 1u << 17,        // side-chain pumping of the harmony on the kick
};

enum class Tune { kNone, kHook, kVerse, kBells, kMotif, kEnding, kOutro };

struct Section {
  std::string label;  // marker name in the script
  int scene = 0;      // scene switched to on the first beat (0: none)
  int bars = 0;
  unsigned inst = 0;
  std::vector<std::string> chords;  // one per bar, repeated as needed
  Tune tune = Tune::kNone;
  float brightness = 0.5f;  // filter opening of the harmony, 0..1
  int first_bar = 0;        // filled in by BuildArrangement
};

// One script event: the beat it falls on and its name with arguments, e.g.
// "texto 4_1" or "flash 0.9 0.15 0.03".
struct Cue {
  int beat = 0;
  std::string event;
};

struct Arrangement {
  std::vector<Section> sections;
  std::vector<Cue> cues;  // in time order; same-beat cues in the order they fire
  int total_bars = 0;
  int stop_beat = 0;  // the STOP line's time
  float stop_speed = 0;
  int tail_beats = 0;  // the final chord rings this long past the last bar
};

const Arrangement& TheArrangement();

// Music length in sample frames.
long MusicFrames(const Arrangement& a);

}  // namespace assetgen
