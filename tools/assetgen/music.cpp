// Sequencing and mixing. Each section's flags pick its instruments; chords,
// melodies and drum patterns are laid on the sixteenth-note grid of the
// arrangement; the cues add shouts, accent claps and crashes on their beats.
// Buses: drums, harmony (pumped by the kick in the drops), lead, and sends to a
// reverb and a ping-pong delay; the master gets a gentle limiter and is
// normalised to leave headroom. With ASSETGEN_DEBUG_MIX set in the environment
// it prints each section's bus levels before mastering, for balancing the mix.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <sstream>

#include "instruments.h"
#include "loudness.h"
#include "music.h"
#include "synth.h"

namespace assetgen {

namespace {

constexpr int kStep = kSamplesPerBeat / 4;  // one sixteenth
constexpr double kLoudnessLufs = -14.0;     // integrated loudness of the master
constexpr double kTruePeakDb = -1.5;        // true-peak ceiling before encoding, dBTP

struct Mixer {
  explicit Mixer(size_t n)
      : drums_l(n), drums_r(n), harm_l(n), harm_r(n), lead_l(n), lead_r(n), rev(n), dly(n) {}
  std::vector<float> drums_l, drums_r, harm_l, harm_r, lead_l, lead_r, rev, dly;

  enum class Bus { kDrums, kHarm, kLead };
  void Place(const Buffer& b, long at, Bus bus, float gain, float pan, float rev_send,
             float dly_send) {
    // Equal-power pan, pan in -1..1.
    float gl = gain * std::cos((pan + 1) * 0.785398f), gr = gain * std::sin((pan + 1) * 0.785398f);
    auto& L = bus == Bus::kDrums ? drums_l : bus == Bus::kHarm ? harm_l : lead_l;
    auto& R = bus == Bus::kDrums ? drums_r : bus == Bus::kHarm ? harm_r : lead_r;
    // The last 5 ms fade out, so a voice cut at its buffer's end never clicks.
    const size_t fade = std::min<size_t>(220, b.size());
    for (size_t i = 0; i < b.size(); ++i) {
      long n = at + static_cast<long>(i);
      if (n < 0 || n >= static_cast<long>(L.size())) continue;
      float v = b[i];
      if (i + fade >= b.size()) v *= static_cast<float>(b.size() - i) / fade;
      L[n] += v * gl;
      R[n] += v * gr;
      rev[n] += v * gain * rev_send;
      dly[n] += v * gain * dly_send;
    }
  }
};

struct Chord {
  int bass;                // MIDI root for the bass
  std::vector<int> notes;  // voiced around middle C
};

Chord ChordFor(const std::string& name) {
  static const std::map<std::string, Chord> table = {
      {"C", {36, {60, 64, 67}}},         {"G", {43, {59, 62, 67}}},
      {"Am", {45, {60, 64, 69}}},        {"F", {41, {60, 65, 69}}},
      {"Cmaj7", {36, {59, 64, 67, 71}}}, {"Fmaj7", {41, {60, 64, 65, 69}}},
      {"Am7", {45, {60, 64, 67, 69}}},   {"G6", {43, {59, 62, 64, 67}}},
  };
  auto it = table.find(name);
  return it == table.end() ? table.at("C") : it->second;
}

// Melodies, eight eighth-notes a bar: a note name, "-" to hold, "." to rest.
const std::vector<std::string>& TuneBars(Tune t) {
  static const std::map<Tune, std::vector<std::string>> tunes = {
      {Tune::kHook,
       {"E5 - G5 - A5 - G5 E5", "D5 - - - B4 - D5 -", "C5 - E5 - A5 - G5 E5", "F5 - - - E5 - D5 -",
        "E5 - G5 - C6 - B5 A5", "G5 - - - D5 - G5 -", "A5 - G5 - F5 - E5 D5", "C5 - - - - - . ."}},
      {Tune::kVerse,
       {"A4 . C5 . E5 - D5 C5", "C5 - A4 - - - . .", "G4 . C5 . E5 - G5 E5", "D5 - - - . . . .",
        "A4 . C5 . E5 - D5 C5", "F5 - E5 - C5 - A4 -", "G4 . C5 . E5 - G5 A5",
        "G5 - - - B4 - D5 -"}},
      {Tune::kBells,
       {"E5 - - - A5 - - -", "G5 - - - C6 - - -", "B5 - - - G5 - E5 -", "D5 - - - - - . ."}},
      {Tune::kMotif,
       {". . . . . . . .", ". . . . . . . .", ". . . . . . . .", ". . . . . . . .",
        "E5 - G5 - A5 - - -", "D5 - - - - - . .", "C5 - E5 - F5 - - -", "D5 - - - - - . ."}},
      {Tune::kEnding,
       {"A5 - - - C6 - - -", "B5 - - - D6 - - -", "C6 - - - - - - -", "- - - - - - - -"}},
      {Tune::kOutro,
       {"A5 - - - G5 - - -", "E5 - - - - - . .", "A5 - - - C6 - - -", "B5 - - - G5 - - -",
        "E5 - - - C5 - E5 -", "D5 - - - - - . .", "C5 - E5 - A5 - G5 -", "E5 - - - - - - -",
        "C5 - - - - - - -", "- - - - - - - -"}},
  };
  static const std::vector<std::string> none;
  auto it = tunes.find(t);
  return it == tunes.end() ? none : it->second;
}

int NoteNumber(const std::string& tok) {
  static const int steps[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  int n = steps[tok[0] - 'A'];
  size_t i = 1;
  if (i < tok.size() && tok[i] == '#') ++n, ++i;
  int octave = tok[i] - '0';
  return 12 * (octave + 1) + n;
}

struct Note {
  int step;   // sixteenth from the section start
  int steps;  // held length in sixteenths
  int midi;
};

// The notes of a section's tune (bars repeat when the section is longer;
// the outro plays its tune once and then lets the last chord ring).
std::vector<Note> Melody(const Section& s, bool once) {
  const auto& bars = TuneBars(s.tune);
  std::vector<Note> notes;
  if (bars.empty()) return notes;
  std::vector<std::string> toks;
  for (int b = 0; b < s.bars; ++b) {
    if (once && b >= static_cast<int>(bars.size())) break;
    std::istringstream in(bars[static_cast<size_t>(b) % bars.size()]);
    std::string t;
    while (in >> t) toks.push_back(t);
  }
  for (size_t i = 0; i < toks.size(); ++i) {
    if (toks[i] == "-" || toks[i] == ".") continue;
    size_t j = i + 1;
    while (j < toks.size() && toks[j] == "-") ++j;
    notes.push_back({static_cast<int>(i) * 2, static_cast<int>(j - i) * 2, NoteNumber(toks[i])});
  }
  return notes;
}

float Humanize(std::uint32_t& s) {
  s = s * 1664525u + 1013904223u;
  return 0.92f + 0.08f * static_cast<float>(s >> 8) / 16777216.0f;
}

void RenderSection(const Section& s, bool last, Mixer& mx, std::vector<float>& duck) {
  const long start = static_cast<long>(s.first_bar) * kBeatsPerBar * kSamplesPerBeat;
  const int steps = s.bars * 16;
  const float bright = s.brightness;
  std::uint32_t hum = static_cast<std::uint32_t>(s.first_bar * 977 + 13);
  auto at = [&](int step) { return start + static_cast<long>(step) * kStep; };
  auto chord_at = [&](int bar) {
    return ChordFor(s.chords[static_cast<size_t>(bar) % s.chords.size()]);
  };
  const int roll_from = (s.inst & kRoll) ? steps - 32 : steps;
  const bool full = (s.inst & kKick) != 0;  // quieter sections play everything softer
  const float soft = full ? 1.0f : 0.6f;

  // Drums.
  static const Buffer kick = Kick(1.0f);
  for (int st = 0; st < steps; ++st) {
    const int in_bar = st % 16;
    const bool rolling = st >= roll_from;
    bool k = ((s.inst & kKick) && in_bar % 4 == 0) ||
             ((s.inst & kKickHalf) && (in_bar == 0 || in_bar == 10));
    if (rolling && st >= steps - 4) k = false;  // a breath before the drop
    if (k) {
      mx.Place(kick, at(st), Mixer::Bus::kDrums, full ? 0.95f : 0.55f, 0, 0.02f, 0);
      if (s.inst & kDuck)
        for (long i = 0; i < kSamplesPerBeat && at(st) + i < static_cast<long>(duck.size()); ++i) {
          float t = i / kFs;
          duck[static_cast<size_t>(at(st) + i)] =
              std::min(duck[static_cast<size_t>(at(st) + i)], 1 - 0.55f * std::exp(-t * 9));
        }
    }
    if (!rolling && (in_bar == 4 || in_bar == 12)) {
      if (s.inst & kSnare)
        mx.Place(Snare(0.8f * Humanize(hum), 1000 + st), at(st), Mixer::Bus::kDrums, 0.6f * soft,
                 0.05f, 0.18f, 0);
      if (s.inst & kClaps)
        mx.Place(Clap(0.8f * Humanize(hum), 2000 + st, false), at(st), Mixer::Bus::kDrums, 0.55f,
                 -0.05f, 0.25f, 0);
    }
    if (rolling) {
      // Eighths, then sixteenths, rising.
      float u = static_cast<float>(st - roll_from) / (steps - roll_from);
      bool hit = st >= steps - 16 ? true : (in_bar % 2 == 0);
      if (hit && st < steps - 2)
        mx.Place(Snare(0.3f + 0.6f * u, 3000 + st), at(st), Mixer::Bus::kDrums, 0.5f, 0, 0.2f, 0);
    }
    const bool off = in_bar % 4 == 2;
    if ((s.inst & kOpenHats) && off)
      mx.Place(Hat(true, 4000 + st), at(st), Mixer::Bus::kDrums, 0.22f, 0.3f, 0.05f, 0);
    else if ((s.inst & kHats) && off)
      mx.Place(Hat(false, 5000 + st), at(st), Mixer::Bus::kDrums, 0.3f * soft * Humanize(hum), 0.3f,
               0.03f, 0);
    if ((s.inst & kHats16) && !off)
      mx.Place(Hat(false, 6000 + st), at(st), Mixer::Bus::kDrums,
               (in_bar % 2 ? 0.12f : 0.18f) * Humanize(hum), -0.25f, 0.02f, 0);
    if ((s.inst & kHats16) && off)
      mx.Place(Hat(false, 7000 + st), at(st), Mixer::Bus::kDrums, 0.28f, 0.3f, 0.03f, 0);
  }
  if (s.inst & kRoll)
    mx.Place(Riser(8 * 0.5f, 8000 + s.first_bar), at(roll_from), Mixer::Bus::kDrums, 0.22f, 0, 0.4f,
             0);

  // Bass.
  for (int bar = 0; bar < s.bars; ++bar) {
    const Chord c = chord_at(bar);
    const int base = bar * 16;
    if (s.inst & kBassLong)
      mx.Place(Bass(static_cast<float>(c.bass), 1.9f, bright, true), at(base), Mixer::Bus::kHarm,
               0.42f, 0, 0, 0);
    if (s.inst & kBassPulse)
      for (int e = 0; e < 8; ++e)
        mx.Place(Bass(static_cast<float>(c.bass + (e % 2 ? 12 : 0)), 0.2f, bright, false),
                 at(base + e * 2), Mixer::Bus::kHarm, 0.5f * Humanize(hum), 0, 0, 0);
    if (s.inst & kBassGroove) {
      const int hits[6][3] = {{0, 3, 0}, {3, 1, 0}, {6, 2, 12}, {8, 3, 0}, {11, 1, 0}, {14, 2, 12}};
      for (const auto& h : hits)
        mx.Place(Bass(static_cast<float>(c.bass + h[2]), h[1] * kStep / kFs * 0.9f, bright, false),
                 at(base + h[0]), Mixer::Bus::kHarm, 0.55f, 0, 0, 0);
    }
  }

  // Harmony: pads hold each run of equal chords; stabs and arpeggios.
  if (s.inst & kPad) {
    int bar = 0;
    while (bar < s.bars) {
      int run = 1;
      while (bar + run < s.bars && s.chords[static_cast<size_t>(bar + run) % s.chords.size()] ==
                                       s.chords[static_cast<size_t>(bar) % s.chords.size()])
        ++run;
      float secs = run * 2.0f + (last && bar + run == s.bars ? 1.0f : 0.0f);
      const Chord c = chord_at(bar);
      for (size_t k = 0; k < c.notes.size(); ++k) {
        float pan = (static_cast<float>(k) / (c.notes.size() - 1) - 0.5f) * 1.2f;
        mx.Place(PadVoice(static_cast<float>(c.notes[k]), secs, bright * 0.8f, 9, 0.13f * k),
                 at(bar * 16), Mixer::Bus::kHarm, 0.16f, pan, 0.5f, 0);
      }
      bar += run;
    }
  }
  if (s.inst & kStabs)
    for (int bar = 0; bar < s.bars; ++bar) {
      const Chord c = chord_at(bar);
      for (int e = 0; e < 4; ++e)
        for (size_t k = 0; k < c.notes.size(); ++k)
          mx.Place(Stab(static_cast<float>(c.notes[k] + 12), bright), at(bar * 16 + e * 4 + 2),
                   Mixer::Bus::kHarm, 0.1f * Humanize(hum), 0.2f - 0.2f * k, 0.2f, 0.1f);
    }
  if (s.inst & kArp) {
    const int arp_bars = last ? s.bars - 3 : s.bars;
    for (int st = 0; st < arp_bars * 16; ++st) {
      const Chord c = chord_at(st / 16);
      const int n = static_cast<int>(c.notes.size());
      const int seq[8] = {0, 1, 2, n, n + 1, 2, 1, n + 2};
      int idx = seq[st % 8];
      int note = c.notes[static_cast<size_t>(idx % n)] + 12 * (idx / n) + 12;
      float g = (s.inst & (kKick | kKickHalf)) ? 0.14f : 0.18f;
      mx.Place(Pluck(static_cast<float>(note), bright), at(st), Mixer::Bus::kHarm,
               g * Humanize(hum), st % 2 ? 0.45f : -0.45f, 0.25f, 0.25f);
    }
  }

  // Melody.
  const bool once = last;
  for (const Note& n : Melody(s, once)) {
    float secs = n.steps * kStep / kFs * 0.92f;
    if (s.inst & kBell) {
      mx.Place(Bell(static_cast<float>(n.midi + 12), secs), at(n.step), Mixer::Bus::kLead, 0.22f,
               0.15f, 0.45f, 0.3f);
    } else if (s.inst & kLead) {
      mx.Place(Lead(static_cast<float>(n.midi), secs, bright), at(n.step), Mixer::Bus::kLead, 0.28f,
               0, 0.25f, 0.3f);
      if (s.inst & kLeadOctave)
        mx.Place(Lead(static_cast<float>(n.midi + 12), secs, bright * 0.6f), at(n.step),
                 Mixer::Bus::kLead, 0.1f, 0.3f, 0.3f, 0.3f);
    }
  }
}

}  // namespace

StereoTrack RenderMusic(const Arrangement& a) {
  const size_t n = static_cast<size_t>(MusicFrames(a));
  Mixer mx(n);
  std::vector<float> duck(n, 1.0f);
  for (size_t i = 0; i < a.sections.size(); ++i)
    RenderSection(a.sections[i], i + 1 == a.sections.size(), mx, duck);

  // Accents from the cues.
  int last_shout = -1;
  for (const Cue& c : a.cues) {
    long at = static_cast<long>(c.beat) * kSamplesPerBeat;
    std::string name = c.event.substr(0, c.event.find(' '));
    if ((name == "heyy" || name == "imgheyy") && c.beat != last_shout) {
      last_shout = c.beat;
      // The shout starts a touch early so its vowel lands on the beat.
      long early = static_cast<long>(0.05f * kFs);
      mx.Place(Hey(static_cast<std::uint32_t>(c.beat)), at - early, Mixer::Bus::kLead, 0.42f, -0.3f,
               0.35f, 0.1f);
      mx.Place(Hey(static_cast<std::uint32_t>(c.beat + 5000)), at - early + 300, Mixer::Bus::kLead,
               0.38f, 0.3f, 0.35f, 0.1f);
    } else if (name == "clap") {
      mx.Place(Clap(1.0f, static_cast<std::uint32_t>(c.beat * 3), true), at, Mixer::Bus::kDrums,
               0.6f, 0, 0.45f, 0);
    } else if (name == "flash") {
      mx.Place(Crash(static_cast<std::uint32_t>(c.beat)), at, Mixer::Bus::kDrums, 0.35f, 0.2f, 0.3f,
               0);
      mx.Place(Boom(), at, Mixer::Bus::kDrums, 0.6f, 0, 0.1f, 0);
    }
  }

  StereoTrack out;
  out.l.assign(n, 0);
  out.r.assign(n, 0);
  Reverb room(0.84f, 0.3f);
  room.Process(mx.rev, out.l, out.r);
  PingPong(mx.dly, static_cast<int>(kSamplesPerBeat * 0.75f), 0.38f, out.l, out.r);
  for (size_t i = 0; i < n; ++i) {
    out.l[i] = 0.5f * out.l[i] + mx.drums_l[i] + mx.harm_l[i] * duck[i] + mx.lead_l[i];
    out.r[i] = 0.5f * out.r[i] + mx.drums_r[i] + mx.harm_r[i] * duck[i] + mx.lead_r[i];
  }

  if (std::getenv("ASSETGEN_DEBUG_MIX"))
    for (const Section& sec : a.sections) {
      size_t b0 = static_cast<size_t>(sec.first_bar) * 4 * kSamplesPerBeat,
             b1 = b0 + static_cast<size_t>(sec.bars) * 4 * kSamplesPerBeat;
      double e[4] = {0, 0, 0, 0};
      float pk = 0;
      for (size_t i = b0; i < b1 && i < n; ++i) {
        e[0] += mx.drums_l[i] * mx.drums_l[i];
        e[1] += mx.harm_l[i] * mx.harm_l[i];
        e[2] += mx.lead_l[i] * mx.lead_l[i];
        e[3] += out.l[i] * out.l[i];
        pk = std::max(pk, std::fabs(out.l[i]));
      }
      double k = 1.0 / (b1 - b0);
      std::fprintf(stderr, "%-10s drums %.3f harm %.3f lead %.3f all %.3f peak %.2f\n",
                   sec.label.c_str(), std::sqrt(e[0] * k), std::sqrt(e[1] * k), std::sqrt(e[2] * k),
                   std::sqrt(e[3] * k), pk);
    }
  // Master: DC blocker, then a smooth limiter (fast attack, slow release) with
  // its threshold well above the average level, then normalise to -1.5 dBFS
  // and set the loudness (below).
  float dcl = 0, dcr = 0, pl = 0, pr = 0;
  for (size_t i = 0; i < n; ++i) {
    float xl = out.l[i], xr = out.r[i];
    dcl = xl - pl + 0.9995f * dcl;
    dcr = xr - pr + 0.9995f * dcr;
    pl = xl, pr = xr;
    out.l[i] = dcl, out.r[i] = dcr;
  }
  float peak = 0;
  for (size_t i = 0; i < n; ++i) peak = std::max({peak, std::fabs(out.l[i]), std::fabs(out.r[i])});
  const float pre = peak > 0 ? 1.25f / peak : 1.0f;  // the loudest hits get squeezed about 2 dB
  float gain = 1, env = 0;
  const float thresh = 0.85f, attack = 1 - std::exp(-1 / (0.001f * kFs)),
              release = 1 - std::exp(-1 / (0.15f * kFs));
  // Look ahead 2 ms so the gain is down before the peak arrives.
  const size_t ahead = static_cast<size_t>(0.002f * kFs);
  std::vector<float> l2(n), r2(n);
  for (size_t i = 0; i < n; ++i) {
    size_t j = std::min(n - 1, i + ahead);
    float lvl = std::max(std::fabs(out.l[j]), std::fabs(out.r[j])) * pre;
    env = lvl > env ? env + (lvl - env) * attack * 4 : env + (lvl - env) * release;
    float want = env > thresh ? thresh / env : 1.0f;
    gain = want < gain ? want : gain + (want - gain) * release;
    l2[i] = std::tanh(out.l[i] * pre * gain);
    r2[i] = std::tanh(out.r[i] * pre * gain);
  }
  peak = 0;
  for (size_t i = 0; i < n; ++i) peak = std::max({peak, std::fabs(l2[i]), std::fabs(r2[i])});
  const float norm = peak > 0 ? 0.84f / peak : 1.0f;
  // Fade the last beat of the tail so the file ends in silence.
  const size_t fade = static_cast<size_t>(kSamplesPerBeat);
  for (size_t i = 0; i < n; ++i) {
    float f = i + fade >= n ? static_cast<float>(n - i) / fade : 1.0f;
    out.l[i] = l2[i] * norm * f;
    out.r[i] = r2[i] * norm * f;
  }
  // Mastered to the level streaming services play at: -14 LUFS integrated,
  // the true peak kept at or below -1.5 dBTP (0.5 dB spare for the encoder).
  const double loud = IntegratedLoudness(out.l, out.r, kFs);
  double g = std::pow(10.0, (kLoudnessLufs - loud) / 20.0);
  const double tp = TruePeak(out.l, out.r) * g;
  const double tope = std::pow(10.0, kTruePeakDb / 20.0);
  if (tp > tope) g *= tope / tp;
  for (size_t i = 0; i < n; ++i) {
    out.l[i] = static_cast<float>(out.l[i] * g);
    out.r[i] = static_cast<float>(out.r[i] * g);
  }
  out.peak = static_cast<float>(0.84 * g);
  return out;
}

}  // namespace assetgen
