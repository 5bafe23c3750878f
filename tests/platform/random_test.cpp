// The process-wide generator: repeatable from its seed, values within range.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "platform/random.h"

namespace {
std::vector<float> Draw(int n) {
  std::vector<float> v;
  for (int i = 0; i < n; ++i) v.push_back(platform::Rnd(0.0f, 1.0f));
  return v;
}
}  // namespace

TEST(Random, SameSeedSameSequence) {
  platform::SeedRnd(platform::kDefaultRandomSeed);
  EXPECT_EQ(platform::RndSeed(), platform::kDefaultRandomSeed);
  std::vector<float> a = Draw(100);
  platform::SeedRnd(platform::kDefaultRandomSeed);
  EXPECT_EQ(Draw(100), a);
  platform::SeedRnd(7);
  EXPECT_NE(Draw(100), a);
  // Fixed across builds and platforms: the first values of the default seed.
  platform::SeedRnd(platform::kDefaultRandomSeed);
  for (int v : {237281, 774755, 530053}) EXPECT_EQ(platform::Rand(0, 1000000), v);
  EXPECT_EQ(platform::Rnd(0, 1), 0.147728503f);
}

TEST(Random, Ranges) {
  platform::SeedRnd(123);
  struct Case {
    float a, b;
  };
  for (Case c : {Case{-5, 5}, Case{0.5f, 1}, Case{20, 25}, Case{-400, 400}}) {
    for (int i = 0; i < 5000; ++i) {
      float v = platform::Rnd(c.a, c.b);
      ASSERT_GE(v, c.a);
      ASSERT_LT(v, c.b);
    }
  }
  EXPECT_EQ(platform::Rnd(3, 3), 3.0f);
  // Both ends of an integer range come up, and nothing outside it; order of bounds is free.
  std::set<int> seen;
  for (int i = 0; i < 2000; ++i) seen.insert(platform::Rand(1, -1));
  EXPECT_EQ(seen, (std::set<int>{-1, 0, 1}));
  int lo = 1 << 30, hi = -(1 << 30);
  for (int i = 0; i < 1000; ++i) {
    int v = platform::Rand(1, 100);
    lo = std::min(lo, v), hi = std::max(hi, v);
  }
  EXPECT_EQ(lo, 1);
  EXPECT_EQ(hi, 100);
  EXPECT_EQ(platform::Rand(5, 5), 5);
}
