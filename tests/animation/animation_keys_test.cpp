// A bone's key frames: Find against a plain walk over the entries, with the
// entries edited between searches (its guess from the last search and its
// per-kind lists must never give an old answer).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>

#include "engine/animation_keys.h"

using corvane::TAnimationKey;
using corvane::TAnimationKeys;

namespace {

// The search the long way: every frame from `from` to `to` that has an entry.
bool Walk(const TAnimationKeys& k, int kind, std::int64_t from, std::int64_t to, int& at) {
  const std::int64_t lo = std::max<std::int64_t>(std::min(from, to), 0);
  const std::int64_t hi = std::min<std::int64_t>(std::max(from, to), k.Frames());
  for (std::int64_t n = 0; n <= hi - lo; ++n) {
    const std::int64_t j = from >= to ? hi - n : lo + n;
    if (k.Key(static_cast<int>(j)).flags & kind) return at = static_cast<int>(j), true;
  }
  return false;
}

TEST(AnimationKeys, FindAgreesWithAWalkWhileKeysAreEditedBetweenSearches) {
  std::mt19937 rng(25);
  auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  const int kinds[] = {TAnimationKeys::kPosition, TAnimationKeys::kScale,
                       TAnimationKeys::kRotation};
  TAnimationKeys keys(40);
  // Sparse keys, other bits among them; scale has none at first.
  for (int f = 0; f <= 40; ++f) {
    TAnimationKey e;
    e.flags = (pick(0, 3) == 0 ? 1 : 0) | (pick(0, 4) == 0 ? 4 : 0) | (pick(0, 5) == 0 ? 8 : 0);
    keys.Set(f, e);
  }
  int searches = 0;
  for (int round = 0; round < 300; ++round) {
    // Searches the way posing makes them: frames that move on a little at a
    // time, the key before and after each, the walk back to the end; then
    // jumps, and ranges that reach past the entries.
    const int start = pick(-3, keys.Frames() + 3), length = pick(1, 12);
    for (int i = start; i < start + length; ++i) {
      for (const int kind : kinds) {
        const std::int64_t ranges[][2] = {
            {i, 0}, {i + 1, keys.Frames()},       {keys.Frames(), 0}, {0, i},
            {i, i}, {pick(-5, 50), pick(-5, 50)}, {i, -100000},       {INT64_C(-1) << 40, i}};
        for (const auto& r : ranges) {
          int got = -7, want = -7;
          const bool found = keys.Find(kind, r[0], r[1], got);
          ASSERT_EQ(found, Walk(keys, kind, r[0], r[1], want))
              << "round " << round << ", kind " << kind << ", " << r[0] << " to " << r[1];
          if (found) {
            ASSERT_EQ(got, want) << "round " << round << ", kind " << kind;
          }
          ++searches;
        }
      }
    }
    // Edits between the searches, most rounds in place: a kind added to or
    // taken from a frame, a frame emptied, most often near where the searches
    // just were; now and then the entries are cut, grown or replaced from a
    // frame on, with sparse keys.
    if (round % 25 == 24) {
      TAnimationKeys more(pick(0, 30));
      for (int f = 0; f <= more.Frames(); f += pick(3, 9)) more.Set(f, TAnimationKey{pick(1, 7)});
      const int at = pick(0, keys.Frames());
      keys.Splice(more, at, std::max(0, at + more.Frames() + pick(-3, 3)));
      continue;
    }
    const int edits = pick(0, 3);
    for (int e = 0; e < edits; ++e) {
      const int f = pick(0, 3) == 0 ? pick(0, keys.Frames())
                                    : std::clamp(start + pick(-2, length + 2), 0, keys.Frames());
      TAnimationKey key = keys.Key(f);
      key.flags = pick(0, 5) == 0 ? 0 : key.flags ^ kinds[pick(0, 2)];
      keys.Set(f, key);
    }
  }
  EXPECT_GT(searches, 10000);
}

}  // namespace
