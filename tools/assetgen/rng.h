// The generator's own deterministic random source (SplitMix64): every asset
// draws from a generator seeded with a fixed constant, so each run writes the
// same bytes.
#pragma once

#include <cstdint>

namespace assetgen {

class Rng {
 public:
  explicit Rng(std::uint64_t seed) : state_(seed) {}
  std::uint64_t Next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  // Uniform in [0, 1).
  double Unit() { return static_cast<double>(Next() >> 11) * (1.0 / 9007199254740992.0); }
  double Range(double a, double b) { return a + (b - a) * Unit(); }
  // Uniform integer in [a, b].
  int Int(int a, int b) {
    return a + static_cast<int>(Next() % static_cast<std::uint64_t>(b - a + 1));
  }

 private:
  std::uint64_t state_;
};

}  // namespace assetgen
