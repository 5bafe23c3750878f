// The process-wide random generator: PCG32 (XSH-RR, 64-bit state) with our
// own float and integer mappings, so a seed gives the same sequence on every
// platform and standard library.
#include "platform/random.h"

#include <cmath>
#include <utility>

namespace platform {

namespace {

constexpr std::uint64_t kMultiplier = 6364136223846793005ull;
constexpr std::uint64_t kIncrement = 1442695040888963407ull;  // odd: full period

struct Pcg32 {
  std::uint64_t state = 0;
  std::uint32_t seed = 0;

  void Seed(std::uint32_t s) {
    seed = s;
    state = 0;
    Next();
    state += s;
    Next();
  }
  std::uint32_t Next() {
    std::uint64_t old = state;
    state = old * kMultiplier + kIncrement;
    auto xorshifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
    auto rot = static_cast<std::uint32_t>(old >> 59u);
    return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
  }
};

Pcg32& Generator() {
  static Pcg32 gen = [] {
    Pcg32 g;
    g.Seed(kDefaultRandomSeed);
    return g;
  }();
  return gen;
}

}  // namespace

void SeedRnd(std::uint32_t seed) {
  Generator().Seed(seed);
}

std::uint32_t RndSeed() {
  return Generator().seed;
}

float Rnd(float a, float b) {
  // 24 random bits: every value is exact in a float's mantissa, u in [0, 1).
  double u = static_cast<double>(Generator().Next() >> 8) * (1.0 / 16777216.0);
  auto v = static_cast<float>(static_cast<double>(a) + (static_cast<double>(b) - a) * u);
  // Rounding to float may land on b itself; the range excludes it.
  if (v == b && a != b) v = std::nextafter(b, a);
  return v;
}

int Rand(int a, int b) {
  if (a > b) std::swap(a, b);
  std::uint64_t range = static_cast<std::uint64_t>(static_cast<std::int64_t>(b) - a) + 1;
  std::uint32_t r = Generator().Next();
  if (range <= 0xFFFFFFFFull) {
    // Rejection keeps every value equally likely.
    auto span = static_cast<std::uint32_t>(range);
    std::uint32_t threshold = (0u - span) % span;
    while (r < threshold) r = Generator().Next();
    r %= span;
  }
  return static_cast<int>(static_cast<std::int64_t>(a) + r);
}

}  // namespace platform
