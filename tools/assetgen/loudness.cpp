// BS.1770 integrated loudness and a 4x-oversampled true peak.
#include "loudness.h"

#include <algorithm>
#include <cmath>

namespace assetgen {

namespace {

constexpr double kPi = 3.14159265358979323846;

struct Biquad {
  double b0, b1, b2, a1, a2;
  double z1 = 0, z2 = 0;
  // Coefficients arrive already divided by a0, so a0 is taken as 1 here. z1 and z2 carry the
  // filter's state from one sample to the next, which is why each channel needs its own pair of
  // filters.
  double Step(double x) {  // transposed direct form II
    const double y = b0 * x + z1;
    z1 = b1 * x - a1 * y + z2;
    z2 = b2 * x - a2 * y;
    return y;
  }
};

// The two K-weighting stages (a high shelf of +4 dB above ~1.7 kHz and a
// high pass at ~38 Hz) for any sample rate, from their analogue prototypes.
void KWeighting(double hertz, Biquad& shelf, Biquad& pass) {
  // The tan prewarp in the bilinear transform keeps the shelf's corner at the same analogue
  // frequency at any sample rate. vh and vb are the shelf's high and middle gains as linear
  // factors.
  double k = std::tan(kPi * 1681.974450955533 / hertz);
  double q = 0.7071752369554196;
  const double vh = std::pow(10.0, 3.999843853973347 / 20.0);
  const double vb = std::pow(vh, 0.4996667741545416);
  double a0 = 1 + k / q + k * k;
  shelf = {(vh + vb * k / q + k * k) / a0, 2 * (k * k - vh) / a0, (vh - vb * k / q + k * k) / a0,
           2 * (k * k - 1) / a0, (1 - k / q + k * k) / a0};
  k = std::tan(kPi * 38.13547087602444 / hertz);
  q = 0.5003270373238773;
  a0 = 1 + k / q + k * k;
  // The high pass keeps a fixed numerator of 1, -2, 1, a double zero at DC.
  pass = {1, -2, 1, 2 * (k * k - 1) / a0, (1 - k / q + k * k) / a0};
}

}  // namespace

double IntegratedLoudness(const std::vector<float>& l, const std::vector<float>& r, double hertz) {
  // When the channels differ in length, only the first n frames of each count.
  const std::size_t n = std::min(l.size(), r.size());
  // Squared K-weighted samples, both channels summed (weight 1 each).
  std::vector<double> sq(n);
  for (const std::vector<float>* ch : {&l, &r}) {
    // Each channel gets fresh filters, so the right channel does not start from the left channel's
    // final state.
    Biquad shelf{}, pass{};
    KWeighting(hertz, shelf, pass);
    for (std::size_t i = 0; i < n; ++i) {
      const double y = pass.Step(shelf.Step((*ch)[i]));
      sq[i] += y * y;
    }
  }
  // At 44100 Hz a block is 17640 samples and the step is 4410, so blocks overlap by three
  // quarters. A track shorter than one block yields no blocks and a result of -70.
  const auto block = static_cast<std::size_t>(0.4 * hertz);
  const auto step = static_cast<std::size_t>(0.1 * hertz);
  std::vector<double> z;  // mean square of each block
  double sum = 0;
  std::size_t in_block = 0;
  std::vector<double> prefix(n + 1, 0.0);
  // Prefix sums reduce each block's sum to two lookups instead of a loop over 17640 samples.
  for (std::size_t i = 0; i < n; ++i) prefix[i + 1] = prefix[i] + sq[i];
  for (std::size_t s = 0; s + block <= n; s += step)
    z.push_back((prefix[s + block] - prefix[s]) / static_cast<double>(block));
  // A mean square of 0.01 gives -0.691 + 10 * -2 = -20.691 LUFS. The floor keeps log10 away from
  // zero.
  auto lufs = [](double ms) { return -0.691 + 10.0 * std::log10(std::max(ms, 1e-20)); };
  // sum and in_block are shared with the caller, so after the first call in_block shows whether
  // any block passed the -70 gate.
  auto gated_mean = [&](double gate) {
    sum = 0;
    in_block = 0;
    for (double v : z)
      if (lufs(v) > gate) sum += v, ++in_block;
    return in_block > 0 ? sum / static_cast<double>(in_block) : 0.0;
  };
  const double ungated = gated_mean(-70.0);
  if (in_block == 0) return -70.0;
  // The relative gate always keeps at least the loudest block, because that block is at least the
  // mean and the gate sits 10 LU below the mean.
  return lufs(gated_mean(lufs(ungated) - 10.0));
}

double TruePeak(const std::vector<float>& l, const std::vector<float>& r) {
  // Samples between samples from a 16-tap windowed sinc, at 1/4, 2/4, 3/4.
  constexpr int kTaps = 8;  // each side
  double taps[3][2 * kTaps];
  for (int f = 1; f <= 3; ++f)
    for (int t = 0; t < 2 * kTaps; ++t) {
      // This is the distance from the tap's sample, i + t - 7, to the point i + f/4. It is never a
      // whole number, so the sinc never divides by zero, and it stays within ±7.75, where the Hann
      // weight is positive.
      const double x = (t - kTaps + 1) - f / 4.0;
      const double sinc = std::sin(kPi * x) / (kPi * x);
      const double w = 0.5 + 0.5 * std::cos(kPi * x / kTaps);  // Hann
      taps[f - 1][t] = sinc * w;
    }
  double peak = 0;
  for (const std::vector<float>* ch : {&l, &r}) {
    const auto n = static_cast<long>(ch->size());
    for (long i = 0; i < n; ++i) {
      // Each original sample counts as well, so together with the three in-between points every
      // channel is checked at four times its rate. Empty channels leave the peak at 0.
      peak = std::max(peak, static_cast<double>(std::fabs((*ch)[static_cast<std::size_t>(i)])));
      for (int f = 0; f < 3; ++f) {
        double v = 0;
        for (int t = 0; t < 2 * kTaps; ++t) {
          const long j = i + t - kTaps + 1;
          // Samples past either end of the channel count as zero.
          if (j >= 0 && j < n) v += taps[f][t] * (*ch)[static_cast<std::size_t>(j)];
        }
        peak = std::max(peak, std::fabs(v));
      }
    }
  }
  return peak;
}

}  // namespace assetgen
