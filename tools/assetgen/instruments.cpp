// Drum, bass, chord, lead and voice synthesis.
#include "instruments.h"

#include <algorithm>
#include <cmath>

#include "synth.h"

namespace assetgen {

namespace {

constexpr float kPi = 3.14159265358979f;

// Truncates to a whole number of samples at kFs per second.
size_t Len(float seconds) {
  return static_cast<size_t>(seconds * kFs);
}

// Scales so the largest absolute sample equals peak; a silent buffer is left as it is.
void Normalize(Buffer& b, float peak) {
  float m = 0;
  for (float v : b) m = std::max(m, std::fabs(v));
  if (m > 0)
    for (float& v : b) v *= peak / m;
}

}  // namespace

Buffer Kick(float vel) {
  Buffer b(Len(0.45f));
  float phase = 0;
  Noise n(77);
  for (size_t i = 0; i < b.size(); ++i) {
    float t = i / kFs;
    // Pitch starts at 158 Hz and falls toward 48 Hz; accumulating phase per sample keeps the sweep
    // free of jumps.
    float f = 48 + 110 * std::exp(-t * 28);
    phase += f / kFs;
    // The min ramps the body in over 0.5 ms to avoid a click at the start.
    float body = std::sin(2 * kPi * phase) * std::exp(-t * 6.5f) * std::min(1.0f, t * 2000);
    float click = n.Next() * std::exp(-t * 900) * 0.3f;
    // The fixed noise seed makes every kick identical; tanh softens the peak, and vel scales after
    // it, so the output stays within vel.
    b[i] = std::tanh((body + click) * 1.4f) * vel;
  }
  return b;
}

Buffer Snare(float vel, std::uint32_t seed) {
  Buffer b(Len(0.3f));
  Noise n(seed);
  Svf hp;
  hp.Set(1800, 0.7f);
  float phase = 0;
  for (size_t i = 0; i < b.size(); ++i) {
    float t = i / kFs;
    // The tone falls from 220 Hz to 180 Hz over the first few tens of milliseconds.
    phase += (180 + 40 * std::exp(-t * 40)) / kFs;
    float tone = std::sin(2 * kPi * phase) * std::exp(-t * 22);
    hp.Step(n.Next());
    float noise = hp.hp() * std::exp(-t * 13);
    b[i] = (0.55f * tone + 0.7f * noise) * vel * std::min(1.0f, t * 3000);
  }
  return b;
}

Buffer Clap(float vel, std::uint32_t seed, bool big) {
  Buffer b(Len(big ? 0.6f : 0.35f));
  Noise n(seed);
  Svf bp;
  bp.Set(big ? 1100 : 1300, 1.2f);
  const float bursts[4] = {0, 0.011f, 0.022f, 0.034f};
  for (size_t i = 0; i < b.size(); ++i) {
    float t = i / kFs;
    float env = 0;
    // Four bursts about 11 ms apart each decay fast, and the envelope follows whichever is
    // loudest.
    for (float s : bursts)
      if (t >= s) env = std::max(env, std::exp(-(t - s) * 180));
    // From the last burst a longer tail takes over, slower for the big clap.
    if (t >= bursts[3])
      env = std::max(env, 0.8f * std::exp(-(t - bursts[3]) * (big ? 9.0f : 16.0f)));
    bp.Step(n.Next());
    b[i] = bp.bp() * env;
  }
  // Normalizing to vel makes the loudness independent of the band-pass gain.
  Normalize(b, vel);
  return b;
}

Buffer Hat(bool open, std::uint32_t seed) {
  Buffer b(Len(open ? 0.35f : 0.07f));
  Noise n(seed);
  Svf hp;
  hp.Set(7500, 0.8f);
  // Square partials at inharmonic ratios give a metallic edge.
  const float ratios[6] = {2.0f, 3.0f, 4.16f, 5.43f, 6.79f, 8.21f};
  float ph[6] = {0, 0, 0, 0, 0, 0};
  for (size_t i = 0; i < b.size(); ++i) {
    float t = i / kFs;
    float metal = 0;
    for (int k = 0; k < 6; ++k) {
      ph[k] += 320 * ratios[k] / kFs;
      // Phases wrap into 0..1 so the square test stays valid and float precision holds over the
      // whole note.
      ph[k] -= std::floor(ph[k]);
      metal += ph[k] < 0.5f ? 1.0f : -1.0f;
    }
    hp.Step(n.Next() * 0.7f + metal * 0.08f);
    // Open and closed hats differ only in length and decay rate; there is no velocity, since the
    // result is normalized to 1.
    b[i] = hp.hp() * std::exp(-t * (open ? 9.0f : 65.0f));
  }
  Normalize(b, 1);
  return b;
}

Buffer Crash(std::uint32_t seed) {
  Buffer b(Len(2.5f));
  Noise n(seed);
  Svf hp;
  hp.Set(4000, 0.7f);
  for (size_t i = 0; i < b.size(); ++i) {
    float t = i / kFs;
    hp.Step(n.Next());
    // A fast burst (20 per second) over a slow body (1.8 per second).
    b[i] = hp.hp() * (std::exp(-t * 1.8f) * 0.8f + std::exp(-t * 20) * 0.4f);
  }
  Normalize(b, 1);
  return b;
}

Buffer Boom() {
  Buffer b(Len(1.2f));
  float phase = 0;
  for (size_t i = 0; i < b.size(); ++i) {
    float t = i / kFs;
    // Sweeps from 98 Hz down toward 38 Hz.
    phase += (38 + 60 * std::exp(-t * 12)) / kFs;
    b[i] = std::sin(2 * kPi * phase) * std::exp(-t * 3.0f) * std::min(1.0f, t * 1000);
  }
  return b;
}

Buffer Riser(float seconds, std::uint32_t seed) {
  Buffer b(Len(seconds));
  Noise n(seed);
  Svf bp;
  for (size_t i = 0; i < b.size(); ++i) {
    // u runs from 0 to just below 1 over the buffer, so the band centre climbs from 300 Hz toward
    // 9 kHz and the level grows with u squared.
    float u = i / static_cast<float>(b.size());
    // The filter is retuned only every 32 samples, which is enough for a slow sweep.
    if (i % 32 == 0) bp.Set(300 * std::pow(30.0f, u), 2.5f);
    bp.Step(n.Next());
    b[i] = bp.bp() * u * u;
  }
  Normalize(b, 1);
  return b;
}

Buffer Bass(float note, float seconds, float brightness, bool round) {
  Buffer b(Len(seconds + 0.08f));
  Osc saw(0), sub(0.25f);
  saw.SetHz(MidiHz(note));
  sub.SetHz(MidiHz(note - 12));
  Svf lp;
  for (size_t i = 0; i < b.size(); ++i) {
    float t = i / kFs;
    if (i % 16 == 0) {
      float env = std::exp(-t * 10);
      // A round bass keeps a fixed 260 Hz cutoff; otherwise the cutoff starts at 680 + 1800 *
      // brightness Hz (2480 at brightness 1) and decays toward 180 Hz.
      lp.Set(round ? 260.0f : 180 + (500 + 1800 * brightness) * env, round ? 0.7f : 1.3f);
    }
    // The sub oscillator sounds an octave below the saw.
    float x = (round ? 0.25f : 0.6f) * saw.Saw() + 0.7f * sub.Sine();
    lp.Step(x);
    b[i] = lp.lp() * Adsr(t, seconds, 0.004f, 0.15f, 0.8f, 0.06f);
  }
  return b;
}

Buffer PadVoice(float note, float seconds, float brightness, float detune_cents, float phase) {
  const float release = 1.2f;
  Buffer b(Len(seconds + release));
  // The second oscillator starts 0.37 of a cycle later so the pair does not begin in phase.
  Osc a(phase), c(std::fmod(phase + 0.37f, 1.0f));
  // detune_cents / 100 turns cents into semitones, putting the two saws that far above and below
  // the note.
  a.SetHz(MidiHz(note + detune_cents / 100));
  c.SetHz(MidiHz(note - detune_cents / 100));
  Svf lp;
  lp.Set(500 + 2200 * brightness, 0.8f);
  for (size_t i = 0; i < b.size(); ++i) {
    float t = i / kFs;
    if (i % 64 == 0)
      lp.Set((500 + 2200 * brightness) * (1 + 0.15f * std::sin(t * 1.3f + phase * 6)), 0.8f);
    lp.Step(0.5f * (a.Saw() + c.Saw()));
    b[i] = lp.lp() * Adsr(t, seconds, 0.35f, 0.5f, 0.85f, release);
  }
  return b;
}

Buffer Stab(float note, float brightness) {
  Buffer b(Len(0.3f));
  Osc a(0), c(0.5f);
  // The two oscillators sit 0.08 semitone above and below the note.
  a.SetHz(MidiHz(note + 0.08f));
  c.SetHz(MidiHz(note - 0.08f));
  Svf lp;
  for (size_t i = 0; i < b.size(); ++i) {
    float t = i / kFs;
    if (i % 16 == 0) lp.Set(400 + (1500 + 3000 * brightness) * std::exp(-t * 18), 1.0f);
    lp.Step(0.5f * (a.Saw() + c.Pulse(0.5f)));
    // The note is held a fixed 0.12 s whatever is asked, with room for its release inside the 0.3
    // s buffer.
    b[i] = lp.lp() * Adsr(t, 0.12f, 0.003f, 0.08f, 0.5f, 0.12f);
  }
  return b;
}

Buffer Pluck(float note, float brightness) {
  Buffer b(Len(0.35f));
  Osc a(0), c(0.1f);
  a.SetHz(MidiHz(note));
  // The pulse sounds an octave up, slightly sharp.
  c.SetHz(MidiHz(note + 12.03f));
  Svf lp;
  for (size_t i = 0; i < b.size(); ++i) {
    float t = i / kFs;
    if (i % 16 == 0) lp.Set(600 + (1500 + 2500 * brightness) * std::exp(-t * 25), 1.2f);
    lp.Step(0.7f * a.Triangle() + 0.3f * c.Pulse(0.3f));
    b[i] = lp.lp() * std::exp(-t * 9) * std::min(1.0f, t * 800);
  }
  return b;
}

Buffer Lead(float note, float seconds, float brightness) {
  const float release = 0.15f;
  Buffer b(Len(seconds + release));
  Osc a(0), c(0.3f), vib(0);
  const float hz = MidiHz(note);
  vib.SetHz(5.5f);
  Svf lp;
  for (size_t i = 0; i < b.size(); ++i) {
    float t = i / kFs;
    // Depth is 0 until 0.18 s and reaches 0.18 semitone about a third of a second later.
    float depth = std::clamp((t - 0.18f) * 3, 0.0f, 1.0f) * 0.18f;  // vibrato fades in
    float f = hz * std::pow(2.0f, depth * vib.Sine() / 12);
    // The oscillators are retuned every sample because the vibrato moves f continuously; the 0.3%
    // spread thickens the tone.
    a.SetHz(f * 1.003f);
    c.SetHz(f * 0.997f);
    if (i % 16 == 0)
      lp.Set(900 + (1800 + 2500 * brightness) * (0.55f + 0.45f * std::exp(-t * 7)), 1.1f);
    lp.Step(0.55f * a.Pulse(0.38f) + 0.45f * c.Saw());
    b[i] = lp.lp() * Adsr(t, seconds, 0.006f, 0.25f, 0.75f, release);
  }
  return b;
}

Buffer Bell(float note, float seconds) {
  Buffer b(Len(seconds + 1.6f));
  const float hz = MidiHz(note);
  float pc = 0, pm = 0;
  for (size_t i = 0; i < b.size(); ++i) {
    float t = i / kFs;
    // Modulator at 3.5 times the carrier; the modulation index decays from 2.2, so the bell starts
    // bright and mellows.
    pm += hz * 3.5f / kFs;
    float index = 2.2f * std::exp(-t * 3);
    pc += hz / kFs;
    float v = std::sin(2 * kPi * pc + index * std::sin(2 * kPi * pm));
    b[i] = v * std::exp(-t * 1.6f) * std::min(1.0f, t * 500);
    // Phases wrap after use to keep float precision over long notes.
    pc -= std::floor(pc);
    pm -= std::floor(pm);
  }
  return b;
}

Buffer Hey(std::uint32_t seed) {
  const float dur = 0.42f;
  Buffer out(Len(dur + 0.1f), 0);
  const float base[6] = {210, 148, 250, 128, 182, 232};
  Noise jitter(seed * 7 + 3);
  // Six voices at different base pitches, each with its own breath seed plus jittered pitch and
  // onset, are summed into out.
  for (int v = 0; v < 6; ++v) {
    Noise breath(seed + static_cast<std::uint32_t>(v) * 101);
    float f0 = base[v] * (1 + 0.03f * jitter.Next());
    size_t onset = Len(0.012f * (1 + jitter.Next()));
    Osc glottis(0.1f * v);
    // Two-pole resonators for three formants.
    float y1[3] = {0, 0, 0}, y2[3] = {0, 0, 0};
    const float gains[3] = {1.0f, 0.55f, 0.28f};
    const float bws[3] = {90, 120, 170};
    // The onset shifts a voice later, and the loop stops where that shift would reach the end of
    // the buffer.
    for (size_t i = 0; i + onset < out.size(); ++i) {
      float t = i / kFs;
      float u = std::clamp(t / dur, 0.0f, 1.0f);
      // Pitch slides from 1.1 to 0.88 times f0 across the word.
      glottis.SetHz(f0 * (1.1f - 0.22f * u));
      // "h" for 45 ms, then the voice sweeps from "eh" toward "ee" (the y of hey).
      float voiced = std::clamp((t - 0.045f) / 0.02f, 0.0f, 1.0f);
      float env =
          std::min(1.0f, t / 0.01f) * (u < 0.7f ? 1 : std::max(0.0f, 1 - (u - 0.7f) / 0.3f));
      // Breath dominates during the h (0.9) and drops to 0.15 once voicing is full.
      float src = voiced * glottis.Saw() * 0.8f + breath.Next() * (0.9f - 0.75f * voiced);
      const float formants[3] = {600 - 220 * u, 1750 + 500 * u, 2550 + 250 * u};
      float sum = 0;
      for (int k = 0; k < 3; ++k) {
        // The pole radius comes from the bandwidth and c from the formant frequency; the (1 - r)
        // input gain keeps the resonators' levels close to one another.
        float r = std::exp(-kPi * bws[k] / kFs);
        float c = 2 * r * std::cos(2 * kPi * formants[k] / kFs);
        float y = (1 - r) * src + c * y1[k] - r * r * y2[k];
        y2[k] = y1[k];
        y1[k] = y;
        sum += y * gains[k];
      }
      out[i + onset] += sum * env;
    }
  }
  Normalize(out, 1);
  // tanh soft clip, divided by tanh(1.5) so a full-scale sample stays at full scale.
  for (float& s : out) s = std::tanh(s * 1.5f) / std::tanh(1.5f);
  return out;
}

}  // namespace assetgen
