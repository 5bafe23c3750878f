// Oscillators, filter, envelope and effects.
#include "synth.h"

#include <algorithm>
#include <cmath>

namespace assetgen {

namespace {
// Stands in for π throughout this file; the filter's tangent warp relies on it.
constexpr float kPi = 3.14159265358979f;

// The polyBLEP residual around a discontinuity at phase 0 (t in cycles).
float Blep(float t, float dt) {
  // Within one increment after the jump, t is rescaled to 0..1 and the correction climbs from -1
  // to 0; within one increment before it, t is rescaled to -1..0 and the correction climbs from 0
  // to 1; elsewhere it is zero.
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1;
  }
  if (t > 1 - dt) {
    t = (t - 1) / dt;
    return t * t + t + t + 1;
  }
  return 0;
}
}  // namespace

float MidiHz(float note) {
  return 440.0f * std::pow(2.0f, (note - 69) / 12.0f);
}

float Osc::Saw() {
  // Subtracting the residual rounds off the +1 to -1 drop at the wrap: with inc_ 0.01 and phase_
  // 0.005, Blep gives -0.25, so the output is -0.74 rather than -0.99.
  float v = 2 * phase_ - 1 - Blep(phase_, inc_);
  phase_ += inc_;
  // Subtracting 1 instead of zeroing keeps the overshoot, so the period stays exact; this holds
  // while inc_ is below 1.
  if (phase_ >= 1) phase_ -= 1;
  return v;
}

float Osc::Pulse(float width) {
  // The pulse has two edges, rising at phase 0 and falling at width, so one residual is added at
  // the phase and one subtracted at the phase shifted back by width and wrapped into 0..1.
  float v = phase_ < width ? 1.0f : -1.0f;
  v += Blep(phase_, inc_);
  float t2 = phase_ - width;
  if (t2 < 0) t2 += 1;
  v -= Blep(t2, inc_);
  phase_ += inc_;
  if (phase_ >= 1) phase_ -= 1;
  return v;
}

float Osc::Sine() {
  float v = std::sin(2 * kPi * phase_);
  phase_ += inc_;
  if (phase_ >= 1) phase_ -= 1;
  return v;
}

float Osc::Triangle() {
  // Rises from -1 to 1 over the first half cycle and falls back over the second; having no jump,
  // it gets no correction.
  float v = phase_ < 0.5f ? 4 * phase_ - 1 : 3 - 4 * phase_;
  phase_ += inc_;
  if (phase_ >= 1) phase_ -= 1;
  return v;
}

void Svf::Set(float cutoff_hz, float q) {
  // The clamp keeps the tangent argument below 0.45π, so g_ stays finite; q is floored at 0.3,
  // which caps the damping k_ near 3.3.
  cutoff_hz = std::clamp(cutoff_hz, 10.0f, kFs * 0.45f);
  g_ = std::tan(kPi * cutoff_hz / kFs);
  k_ = 1.0f / std::max(0.3f, q);
  a1_ = 1 / (1 + g_ * (g_ + k_));
  a2_ = g_ * a1_;
  a3_ = g_ * a2_;
}

// ic1_ and ic2_ are the two integrator states, each advanced trapezoidally as 2v minus the old
// state; the high-pass is what remains of x after the damped band-pass and the low-pass are taken
// away.
void Svf::Step(float x) {
  float v3 = x - ic2_;
  float v1 = a1_ * ic1_ + a2_ * v3;
  float v2 = ic2_ + a2_ * ic1_ + a3_ * v3;
  ic1_ = 2 * v1 - ic1_;
  ic2_ = 2 * v2 - ic2_;
  lp_ = v2;
  bp_ = v1;
  hp_ = x - k_ * v1 - v2;
}

float Adsr(float t, float held, float a, float d, float s, float r) {
  auto level = [&](float tt) {
    if (tt < a) return tt / a;
    if (tt < a + d) return 1 - (1 - s) * (tt - a) / d;
    return s;
  };
  // Release starts from the level reached at `held`, so a note let go during its attack fades from
  // where it was; the fade is quadratic and reaches 0 at held + r. With a 0.1, d 0.2, s 0.5 and
  // held 0.05, the level at release is 0.5 and halfway through it is 0.125.
  if (t < 0) return 0;
  if (t < held) return level(t);
  float rel = (t - held) / r;
  return rel >= 1 ? 0 : level(held) * (1 - rel) * (1 - rel);
}

Reverb::Reverb(float room, float damp) : feedback_(room), damp_(damp) {
  const int comb_len[8] = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
  const int all_len[4] = {556, 441, 341, 225};
  for (int side = 0; side < 2; ++side) {
    for (int i = 0; i < 8; ++i)
      combs_[side][i].buf.assign(static_cast<size_t>(comb_len[i] + side * 23), 0);
    for (int i = 0; i < 4; ++i)
      alls_[side][i].buf.assign(static_cast<size_t>(all_len[i] + side * 23), 0);
  }
}

void Reverb::Process(const std::vector<float>& in, std::vector<float>& out_l,
                     std::vector<float>& out_r) {
  for (size_t n = 0; n < in.size(); ++n) {
    // The output is added to out_l and out_r, which must be at least as long as in; the caller
    // keeps the dry signal there.
    float x = in[n] * 0.015f;
    for (int side = 0; side < 2; ++side) {
      float acc = 0;
      for (Comb& c : combs_[side]) {
        float y = c.buf[c.pos];
        // A one-pole low-pass inside each comb's feedback makes high frequencies die faster, more
        // so as damp_ grows.
        c.store = y * (1 - damp_) + c.store * damp_;
        c.buf[c.pos] = x + c.store * feedback_;
        if (++c.pos == c.buf.size()) c.pos = 0;
        acc += y;
      }
      for (Allpass& a : alls_[side]) {
        float b = a.buf[a.pos];
        a.buf[a.pos] = acc + b * 0.5f;
        acc = b - acc;
        if (++a.pos == a.buf.size()) a.pos = 0;
      }
      (side ? out_r : out_l)[n] += acc;
    }
  }
}

// Both buffers share one position; the left takes the input plus the right's filtered echo and the
// right takes only the left's, so a sound comes back on the left after delay samples, then on the
// right after twice that, and so on. delay must be at least 1.
void PingPong(const std::vector<float>& in, int delay, float feedback, std::vector<float>& out_l,
              std::vector<float>& out_r) {
  std::vector<float> bl(static_cast<size_t>(delay), 0), br(static_cast<size_t>(delay), 0);
  float lp_l = 0, lp_r = 0;
  size_t pos = 0;
  for (size_t n = 0; n < in.size(); ++n) {
    float yl = bl[pos], yr = br[pos];
    // A one-pole low-pass in each echo path dulls every repeat a little more.
    lp_l += 0.35f * (yl - lp_l);
    lp_r += 0.35f * (yr - lp_r);
    bl[pos] = in[n] + lp_r * feedback;  // left hears the right's echo: ping-pong
    br[pos] = lp_l * feedback;
    if (++pos == bl.size()) pos = 0;
    out_l[n] += yl;
    out_r[n] += yr;
  }
}

}  // namespace assetgen
