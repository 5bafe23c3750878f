// Sound-making building blocks: band-limited oscillators, a state-variable
// filter, envelopes, a stereo reverb and a ping-pong delay. Everything runs at
// 44100 Hz in single precision and is deterministic.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace assetgen {

constexpr float kFs = 44100.0f;

float MidiHz(float note);

// Oscillator with polyBLEP-corrected saw and pulse (no aliasing buzz).
class Osc {
 public:
  explicit Osc(float phase = 0) : phase_(phase) {}
  void SetHz(float hz) { inc_ = hz / kFs; }
  float Saw();
  float Pulse(float width);
  float Sine();
  float Triangle();

 private:
  float phase_ = 0, inc_ = 0;
};

// Zavalishin's topology-preserving state-variable filter (stable under fast
// cutoff changes).
class Svf {
 public:
  void Set(float cutoff_hz, float q);
  // One step; afterwards lp(), bp(), hp() hold the three outputs.
  void Step(float x);
  float lp() const { return lp_; }
  float bp() const { return bp_; }
  float hp() const { return hp_; }

 private:
  float g_ = 0, k_ = 1, a1_ = 0, a2_ = 0, a3_ = 0;
  float ic1_ = 0, ic2_ = 0, lp_ = 0, bp_ = 0, hp_ = 0;
};

// Attack-decay-sustain-release level at time t (seconds) of a note held for
// `held` seconds.
float Adsr(float t, float held, float a, float d, float s, float r);

// White noise from a fixed-seed xorshift.
class Noise {
 public:
  explicit Noise(std::uint32_t seed) : s_(seed ? seed : 1) {}
  float Next() {
    s_ ^= s_ << 13;
    s_ ^= s_ >> 17;
    s_ ^= s_ << 5;
    return static_cast<float>(s_) / 2147483648.0f - 1.0f;
  }

 private:
  std::uint32_t s_;
};

// Freeverb-style stereo room: eight damped combs and four all-passes per side.
class Reverb {
 public:
  Reverb(float room, float damp);
  void Process(const std::vector<float>& in, std::vector<float>& out_l, std::vector<float>& out_r);

 private:
  struct Comb {
    std::vector<float> buf;
    size_t pos = 0;
    float store = 0;
  };
  struct Allpass {
    std::vector<float> buf;
    size_t pos = 0;
  };
  Comb combs_[2][8];
  Allpass alls_[2][4];
  float feedback_, damp_;
};

// Ping-pong echo with a softened feedback path.
void PingPong(const std::vector<float>& in, int delay_samples, float feedback,
              std::vector<float>& out_l, std::vector<float>& out_r);

}  // namespace assetgen
