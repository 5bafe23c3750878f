// The arrangement: eleven sections telling the story of Bixo, alone on a tiny
// island, who calls friends to dance, watches the island's one TV channel,
// throws a party, dreams of the plankton under the sea, brings everyone back
// for the finale and takes a bow.
#include "arrangement.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>

namespace assetgen {

namespace {

constexpr float kPi = 3.14159265358979f;

// Per-frame camera drift that each scene applies for a camera-move number,
// in the rig's offsets (x, y, z, pitch, yaw, roll) per unit of dt.
struct Drift {
  // Six rates in the order of the rig's pose: x, y, z, pitch, yaw, roll. The zero default stands
  // for a move that does not drift.
  float v[6] = {0, 0, 0, 0, 0, 0};
};
Drift DriftFor(int scene, int cam) {
  // Keyed by (scene, camera-move number) and built once, on the first call.
  static const std::map<std::pair<int, int>, Drift> table = {
      {{2, 0}, {{0, -0.0125f, 0, -0.1f, 0, 0}}},
      {{2, 1}, {{0, 0, 0, 0, 0, 0.5f}}},
      {{2, 2}, {{0.01f, 0.01f, 0, 0.015f, 0.125f, 0}}},
      {{2, 3}, {{0, -0.006f, 0, -0.15f, 0, -0.25f}}},
      {{3, 0}, {{0, 0.015f, -0.002f, 0.1f, 0, 0}}},
      {{3, 1}, {{0, 0, 0.002f, 0, 0, 0.2f}}},
      {{4, 0}, {{0, 0.009f, 0, 0.09f, 0, 0}}},
      {{4, 1}, {{0, 0, 0.002f, 0, 0, 0.2f}}},
      {{5, 0}, {{-0.018f, 0, 0, 0, -0.32f, 0}}},
      {{5, 1}, {{0, 0.02f, 0, 0.094f, 0, 0}}},
      {{6, 0}, {{0, 0, 0, 0, 0, -0.25f}}},
      {{7, 1}, {{0, 0.0125f, 0, -0.1f, 0, 0}}},
      {{7, 2}, {{0, 0, 0, 0, 0, 0.5f}}},
      {{7, 3}, {{0.001f, 0.005f, 0, 0.05f, 0.1f, 0}}},
      {{7, 4}, {{0, -0.017f, 0, -0.17f, 0, -0.002f}}},
      {{8, 0}, {{0, 0.015f, -0.001f, 0.1f, 0, 0}}},
      {{8, 1}, {{0, 0, 0.002f, 0, 0, -0.2f}}},
  };
  // Pairs not in the table, such as any move in scenes 1, 9 and 10, get zero drift, so Cam writes
  // the framed pose unchanged.
  auto it = table.find({scene, cam});
  return it == table.end() ? Drift{} : it->second;
}

// Formats with three decimals, then drops trailing zeros and a bare point: 2.500 gives "2.5" and
// 3.000 gives "3". A value printed as -0.000, such as the yaw atan2 returns for a camera looking
// straight down the z axis, becomes "0".
std::string Num(float v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.3f", static_cast<double>(v));
  std::string s = buf;
  while (s.back() == '0') s.pop_back();
  if (s.back() == '.') s.pop_back();
  return s == "-0" ? "0" : s;
}

// Appends sections and cues to the one Arrangement it refers to. Sections must be added in show
// order, because each section's first bar is the running bar count when it is added.
class Builder {
 public:
  explicit Builder(Arrangement& a) : a_(a) {}

  void Section(Section s) {
    // Example: the title has 4 bars and the sunrise 8, so the friends section starts at bar 12.
    s.first_bar = bar_;
    bar_ += s.bars;
    a_.sections.push_back(std::move(s));
  }
  // A cue at beat offset `beat` from the start of section `sec`.
  void At(int sec, float beat, const std::string& event) {
    // The beat is counted from the start of the show, and a fractional beat is truncated. Example:
    // friends starts at bar 12, so its beat 56 lands on 12 * 4 + 56 = 104. The section must
    // already have been added.
    int b = a_.sections[static_cast<size_t>(sec)].first_bar * kBeatsPerBar + static_cast<int>(beat);
    a_.cues.push_back({b, event});
  }
  // A camera move framed so that the drift of (scene, cam) over `hold` beats
  // sweeps evenly through the pose that looks from `eye` at `look`.
  void Cam(int sec, int beat, int cam, float ex, float ey, float ez, float lx, float ly, float lz,
           int hold, float travel) {
    int scene = a_.sections[static_cast<size_t>(sec)].scene;
    float dx = lx - ex, dy = ly - ey, dz = lz - ez;
    // Yaw and pitch, in degrees, that point the eye at the look-at point. Example: an eye at (0.6,
    // 1.9, -3.6) looking at (0, 1.7, 0) gives yaw atan2(0.6, 3.6), about 9.46, and pitch about
    // 3.14.
    float yaw = std::atan2(-dx, dz) * 180 / kPi;
    float pitch = std::atan2(-dy, std::hypot(dx, dz)) * 180 / kPi;
    float pose[6] = {ex, ey, ez, pitch, yaw, 0};
    const Drift d = DriftFor(scene, cam);
    const float frames = hold * kFrameUnitsPerBeat, dt = 2.0f;  // the show runs at 30 fps: dt 2
    // Moves the start back by half the drift covered over the hold, so the drift passes through
    // the framed pose halfway. Example: friends move 0 holds 16 beats, which is 240 frames. For y,
    // -0.0125 * 2 * 240 / 2 = -3, so the eye starts at y 9.5 instead of 6.5, and pitch starts 24
    // degrees higher.
    for (int i = 0; i < 6; ++i) pose[i] -= d.v[i] * dt * frames / 2;
    // The event holds "cam", the move number, the six pose values and the travel value, all
    // formatted through Num.
    std::string e = "cam " + std::to_string(cam);
    for (float v : pose) e += " " + Num(v);
    e += " " + Num(travel);
    At(sec, static_cast<float>(beat), e);
  }
  int bar() const { return bar_; }

 private:
  Arrangement& a_;
  int bar_ = 0;
};

// Sections come first, because every cue position depends on their first bars. Then come singles,
// text runs, claps and camera moves, then the stop point, and finally the sort.
Arrangement Build() {
  Arrangement a;
  Builder b(a);
  // Section indices in the order the sections are added below. Each section's scene number equals
  // its index, and the title's scene 0 means no switch.
  enum {
    kTitle,
    kSunrise,
    kFriends,
    kTv,
    kNight,
    kParty,
    kPlankton,
    kReturn,
    kFinale,
    kBow,
    kOutro
  };
  const std::vector<std::string> chorus = {"C", "G", "Am", "F", "C", "G", "F", "C"};
  const std::vector<std::string> verse = {"Am", "F", "C", "G"};
  const std::vector<std::string> dream = {"Am7", "Fmaj7", "Cmaj7", "G6"};
  // The full groove, shared by the friends, party and finale sections.
  const unsigned drop =
      kKick | kClaps | kHats | kOpenHats | kBassPulse | kStabs | kPad | kLead | kDuck;

  // Fields follow Section's declared order: label, scene, bars, instruments, chords, tune,
  // brightness. first_bar is filled in by Builder::Section.
  b.Section({"titulo", 0, 4, kPad | kArp, {"Cmaj7", "Fmaj7", "Am7", "G6"}, Tune::kNone, 0.25f});
  b.Section({"amanecer",
             1,
             8,
             kPad | kBassLong | kHats | kKickHalf | kArp | kLead | kRoll,
             {"C", "G", "Am", "F", "C", "G", "F", "G"},
             Tune::kMotif,
             0.4f});
  b.Section({"amigos", 2, 16, drop, chorus, Tune::kHook, 0.8f});
  b.Section({"tele", 3, 8, kKick | kSnare | kHats16 | kBassGroove | kPad | kArp | kLead | kDuck,
             verse, Tune::kVerse, 0.55f});
  b.Section({"noche", 4, 8, kKick | kClaps | kHats16 | kBassGroove | kPad | kArp | kLead | kRoll,
             verse, Tune::kVerse, 0.6f});
  b.Section({"fiesta",
             5,
             12,
             drop | kLeadOctave,
             {"C", "G", "Am", "F", "C", "G", "F", "C", "C", "G", "Am", "F"},
             Tune::kHook,
             0.9f});
  b.Section({"placton", 6, 12, kPad | kArp | kBell | kKickHalf | kHats | kBassLong, dream,
             Tune::kBells, 0.35f});
  b.Section({"regreso", 7, 8,
             kKickHalf | kSnare | kHats | kBassGroove | kPad | kArp | kLead | kRoll, verse,
             Tune::kVerse, 0.5f});
  b.Section({"final",
             8,
             12,
             drop | kLeadOctave | kArp,
             {"C", "G", "Am", "F", "C", "G", "F", "C", "C", "G", "Am", "F"},
             Tune::kHook,
             1.0f});
  b.Section({"saludo",
             9,
             4,
             kPad | kLead | kBassLong | kKickHalf,
             {"F", "G", "C", "C"},
             Tune::kEnding,
             0.6f});
  b.Section({"creditos",
             10,
             10,
             kPad | kBell | kArp,
             {"Fmaj7", "Cmaj7", "Fmaj7", "Cmaj7", "Am7", "G6", "Fmaj7", "C", "C", "C"},
             Tune::kOutro,
             0.3f});
  // The bars add up to 102, so the last bar ends on beat 408, and the final chord rings 6 beats
  // longer.
  a.total_bars = b.bar();
  a.tail_beats = 6;

  // The score's single cues: section, beat within it, event.
  struct Single {
    int section;
    float beat;
    const char* event;
  };
  // Several cues share a beat; the sort at the end keeps them in the order listed here.
  static const Single kSingles[] = {
      {kTitle, 0, "fadein 0.006"},
      {kSunrise, 0, "scene 1"},
      {kSunrise, 0, "texto 2_1"},
      {kSunrise, 5, "texto 2_2"},
      {kSunrise, 10, "texto 2_3"},
      {kSunrise, 15, "texto 2_4"},
      {kSunrise, 16, "heyy"},
      {kSunrise, 16, "imgheyy"},
      {kSunrise, 19, "texto 2_5"},
      {kSunrise, 24, "texto 3_1"},
      {kFriends, 0, "scene 2"},
      {kFriends, 0, "flash 1 0.25 0.03"},
      {kFriends, 0, "texto 3_6"},
      {kFriends, 56, "texto NULL"},
      {kFriends, 62, "imgheyy"},
      {kTv, 0, "scene 3"},
      {kTv, 14, "heyy"},
      {kTv, 30, "heyy"},
      {kTv, 30, "imgheyy"},
      {kNight, 0, "scene 4"},
      {kNight, 30, "texto NULL"},
      {kParty, 0, "scene 5"},
      {kParty, 0, "flash 1 0.25 0.025"},
      {kParty, 46, "fadeout 0.05"},
      {kPlankton, 0, "scene 6"},
      {kPlankton, 0, "fadein 0.02"},
      {kPlankton, 0, "placton libera"},
      {kPlankton, 0, "texto 9_1"},
      {kPlankton, 4, "texto 9_2"},
      {kPlankton, 8, "texto 9_3"},
      {kPlankton, 10, "placton mueve 1"},
      {kPlankton, 12, "texto 9_4"},
      {kPlankton, 14, "texto 9_5"},
      {kPlankton, 16, "texto 10_1"},
      {kPlankton, 20, "texto 10_2"},
      {kPlankton, 24, "placton libera"},
      {kPlankton, 25, "placton mueve 2"},
      {kPlankton, 26, "texto 10_3"},
      {kPlankton, 30, "texto 10_4"},
      {kPlankton, 34, "placton libera"},
      {kPlankton, 35, "placton mueve 3"},
      {kPlankton, 36, "texto 10_5"},
      {kPlankton, 40, "texto 10_6"},
      {kPlankton, 44, "placton libera"},
      {kPlankton, 46, "texto NULL"},
      {kReturn, 0, "scene 7"},
      {kReturn, 14, "heyy"},
      {kReturn, 16, "change 1"},
      {kReturn, 16, "texto 16_5"},
      {kReturn, 20, "texto 16_6"},
      {kReturn, 24, "texto 16_7"},
      {kReturn, 28, "texto 16_8"},
      {kReturn, 31, "texto 16_9"},
      {kReturn, 31, "heyy"},
      {kReturn, 31, "imgheyy"},
      {kFinale, 0, "scene 8"},
      {kFinale, 0, "flash 1 0.3 0.02"},
      {kFinale, 36, "texto NULL"},
      {kFinale, 44, "flash 0.6 0.2 0.05"},
      {kBow, 0, "scene 9"},
      {kBow, 0, "texto 20_1"},
      {kBow, 6, "texto 20_2"},
      {kBow, 8, "flash 0.8 0.2 0.02"},
      {kOutro, 0, "scene 10"},
      {kOutro, 30, "texto 20_3"},
      {kOutro, 33, "texto 20_4"},
      {kOutro, 36, "ponfin"},
      {kOutro, 36, "texto NULL"},
  };
  for (const Single& c : kSingles) b.At(c.section, c.beat, c.event);

  // Runs of text slots: group g, slots 1.. shown every `every` beats from `from`.
  struct Run {
    int section, group, count;
    float from, every;
  };
  static const Run kRuns[] = {{kTitle, 1, 5, 0, 3},     {kSunrise, 3, 4, 28, 1},
                              {kFriends, 4, 10, 12, 4}, {kTv, 5, 5, 0, 6},
                              {kNight, 6, 5, 0, 6},     {kParty, 8, 5, 0, 4},
                              {kParty, 11, 9, 20, 3},   {kReturn, 16, 4, 0, 3},
                              {kFinale, 19, 9, 0, 4},   {kOutro, 15, 10, 0, 3}};
  // Example: the friends run (group 4, 10 slots, from beat 12, every 4 beats) shows texto 4_1 to
  // 4_10 on that section's beats 12, 16, ... 48.
  for (const Run& r : kRuns)
    for (int i = 0; i < r.count; ++i) {
      // The sunrise count-in shows slots 2 to 5 of its group; slot 1 is a single cue.
      int slot = r.group == 3 ? i + 2 : i + 1;
      b.At(r.section, r.from + r.every * i,
           "texto " + std::to_string(r.group) + "_" + std::to_string(slot));
    }

  // Claps through the party (twice a bar in its last third); claps and shouts
  // trading bars in the finale, with the shout picture every fourth bar.
  for (int bar = 2; bar < 12; ++bar) {
    // Beat 1 of each party bar from 2 to 11; bars 8 to 11 add beat 3 as well, e.g. bar 8 gives
    // cues on beats 33 and 35.
    b.At(kParty, bar * 4.0f + 1, "clap");
    if (bar >= 8) b.At(kParty, bar * 4.0f + 3, "clap");
  }
  for (int bar = 0; bar < 12; ++bar) {
    // Even bars clap and odd bars shout, both on the bar's last beat. Bars 3, 7 and 11 add the
    // shout picture on that same beat.
    b.At(kFinale, bar * 4.0f + 3, bar % 2 == 0 ? "clap" : "heyy");
    if (bar % 4 == 3) b.At(kFinale, bar * 4.0f + 3, "imgheyy");
  }

  // Camera moves: section, beat, move number, eye, look-at point, beats held, easing.
  struct Move {
    int section, beat, cam;
    float ex, ey, ez, lx, ly, lz;
    int hold;
    float travel;
  };
  // The party's opening move is listed last. The sort still puts it after the party's scene cue,
  // and after the singles and text runs that share its beat.
  static const Move kMoves[] = {
      {kSunrise, 0, 0, 0.6f, 1.9f, -3.6f, 0, 1.7f, 0, 8, 1},
      {kSunrise, 6, 0, 2.2f, 2.6f, -7.0f, 0, 1.5f, 0, 10, 70},
      {kSunrise, 20, 0, -2.6f, 1.6f, -5.5f, 0, 1.8f, 0, 8, 50},
      {kSunrise, 28, 0, 0, 3.0f, -9.5f, 0, 1.6f, 0, 4, 25},
      {kFriends, 0, 0, 0, 6.5f, -11.5f, 0, 2.0f, 0, 16, 12},
      {kFriends, 16, 1, 4.5f, 2.6f, -7.5f, 0, 2.4f, 0, 4, 10},
      {kFriends, 20, 2, -3.5f, 2.8f, -8.0f, 0.5f, 2.5f, 0, 12, 20},
      {kFriends, 32, 0, 0, 5.0f, -9.0f, 0, 2.5f, 0, 8, 15},
      {kFriends, 40, 1, -4.0f, 1.6f, -6.5f, 0, 2.0f, 0, 4, 10},
      {kFriends, 44, 2, -3.0f, 2.8f, -9.5f, 0, 2.2f, 0, 12, 20},
      {kFriends, 56, 3, 0, 3.4f, -8.0f, 0, 4.0f, 0, 8, 15},
      {kTv, 0, 0, 0, 2.6f, -7.0f, 0, 2.6f, 0, 8, 15},
      {kTv, 8, 1, 3.0f, 3.6f, -6.0f, 0, 2.8f, 0, 8, 20},
      {kTv, 16, 0, -2.5f, 3.0f, -6.5f, 0, 3.0f, 0, 8, 15},
      {kTv, 24, 1, 0, 2.2f, -8.0f, 0, 2.4f, 0, 8, 20},
      {kNight, 0, 0, -1.5f, 2.6f, -9.0f, 0, 1.8f, 0, 8, 15},
      {kNight, 8, 1, 3.5f, 2.2f, -7.0f, 0, 2.0f, 0, 8, 20},
      {kNight, 16, 0, 0, 2.4f, -6.0f, 0, 2.2f, 0, 8, 15},
      {kNight, 24, 1, -2.0f, 3.0f, -8.0f, 0, 2.0f, 0, 8, 25},
      {kParty, 8, 1, 2.0f, 3.2f, -6.0f, 0, 2.0f, 0, 8, 15},
      {kParty, 16, 0, 0, 2.5f, -8.5f, 0, 1.8f, 0, 8, 15},
      {kParty, 24, 1, -2.0f, 3.3f, -7.5f, 0, 2.0f, 0, 8, 15},
      {kParty, 32, 0, 0, 3.0f, -6.5f, 0, 1.8f, 0, 8, 12},
      {kParty, 40, 1, 0, 3.4f, -9.0f, 0, 2.2f, 0, 8, 15},
      {kPlankton, 0, 0, 0, 5.0f, -6.5f, 0, 5.0f, 0, 16, 1},
      {kPlankton, 16, 0, 1.0f, 4.0f, -7.0f, 0, 5.0f, 0, 16, 40},
      {kPlankton, 32, 0, -1.0f, 6.0f, -6.0f, 0, 5.0f, 0, 16, 40},
      {kReturn, 0, 1, 0, 2.4f, -5.0f, 0, 2.0f, 0, 8, 10},
      {kReturn, 8, 2, 1.5f, 2.2f, -6.0f, 0, 1.9f, 0, 4, 15},
      {kReturn, 12, 3, -3.0f, 1.5f, -8.0f, 0, 2.2f, 0, 8, 20},
      {kReturn, 20, 1, 0, 3.5f, -9.0f, 0, 2.0f, 0, 8, 15},
      {kReturn, 28, 4, 0, 3.0f, -10.0f, 0, 2.5f, 0, 4, 10},
      {kFinale, 0, 0, 0, 2.8f, -8.5f, 0, 2.2f, 0, 8, 10},
      {kFinale, 8, 1, 3.5f, 2.0f, -7.0f, 0, 2.2f, 0, 8, 15},
      {kFinale, 16, 0, -2.0f, 4.5f, -8.0f, 0, 2.0f, 0, 8, 15},
      {kFinale, 24, 1, 0, 1.5f, -6.5f, 0, 2.4f, 0, 8, 12},
      {kFinale, 32, 0, 2.5f, 3.0f, -9.0f, 0, 2.0f, 0, 8, 15},
      {kFinale, 40, 1, 0, 2.0f, -10.0f, 0, 2.5f, 0, 8, 20},
      {kBow, 0, 0, 0, 2.2f, -8.0f, 0, 2.0f, 0, 16, 40},
      {kOutro, 0, 0, 0, 4.5f, -12.0f, 0, 2.0f, 0, 40, 120},
      {kParty, 0, 0, 0, 3.2f, -7.0f, 0, 1.8f, 0, 8, 10},
  };
  for (const Move& m : kMoves)
    b.Cam(m.section, m.beat, m.cam, m.ex, m.ey, m.ez, m.lx, m.ly, m.lz, m.hold, m.travel);

  // (92 + 9) * 4 + 3 = 407, which is the fourth beat of the show's last bar.
  a.stop_beat = (a.sections[kOutro].first_bar + 9) * kBeatsPerBar + 3;
  a.stop_speed = 0.004f;

  // Time order; on one beat a scene switch goes first (it resets the camera
  // move), then the cues in the order written above.
  auto key = [](const Cue& c) {
    // Cues starting with "scene " sort before any other cue on the same beat; stable_sort keeps
    // the written order among the rest.
    return std::pair{c.beat, c.event.rfind("scene ", 0) == 0 ? 0 : 1};
  };
  std::stable_sort(a.cues.begin(), a.cues.end(),
                   [&](const Cue& x, const Cue& y) { return key(x) < key(y); });
  return a;
}

}  // namespace

// Built once, on the first call, and shared by every caller after that.
const Arrangement& TheArrangement() {
  static const Arrangement a = Build();
  return a;
}

long MusicFrames(const Arrangement& a) {
  // Example: (102 * 4 + 6) * 22050 = 414 beats, which is 9,128,700 sample frames.
  return static_cast<long>(a.total_bars * kBeatsPerBar + a.tail_beats) * kSamplesPerBeat;
}

}  // namespace assetgen
