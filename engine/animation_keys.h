// TAnimationKeys: a bone's key frames, indexed by frame 0..Frames(). Each
// frame's entry holds `flags` (bit 1 = position, 2 = scale, 4 = rotation
// present at that frame) and the values, positions and rotations in the
// stored (right-handed) convention. The entries sit in one array, so a bone's
// keys are one heap block (a skeleton of a hundred bones loads and frees a
// hundred blocks, not a thousand), and one frame's values sit together.
//
// Posing asks, for every bone, kind and frame, for the key of a kind nearest
// a frame. Walking the entries costs a step per frame between two keys, and
// two walks over the whole animation for a kind the bone has no keys of (the
// ninja's 28 bones have no scale key in 300 frames). So Find walks a few
// frames (enough where every frame is keyed, and those entries are read next
// anyway), then turns to lists, kind by kind, of the frames that hold a key.
// The lists are rebuilt by the first search after an edit: entries change
// only through Set and Splice, which mark them out of date, so they cannot go
// stale. A list search first tries where the last one of its kind ended, then
// the key after (an animation's frame mostly stays between the same two keys
// or moves on by one), checks that guess against the list and binary-searches
// when it does not hold: the guess is never trusted, so it never needs
// resetting. Lists and guesses make searching change the object (mutable):
// keys are searched from one thread at a time.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace corvane {

// One frame of a bone's keys; parts no key gave are 0.
struct TAnimationKey {
  int flags = 0;
  float px = 0, py = 0, pz = 0;
  float sx = 0, sy = 0, sz = 0;
  float qw = 0, qx = 0, qy = 0, qz = 0;
};

class TAnimationKeys {
 public:
  // The kinds of key: the bits of TAnimationKey::flags.
  static constexpr int kPosition = 1, kScale = 2, kRotation = 4;

  TAnimationKeys() = default;
  // Keys for frames 0..frames, all empty.
  explicit TAnimationKeys(int frame_count)
      : frames_(frame_count), key_(static_cast<std::size_t>(frame_count) + 1) {}

  int Frames() const { return frames_; }
  // The entry of `frame` (0..Frames()).
  const TAnimationKey& Key(int frame) const { return key_[static_cast<std::size_t>(frame)]; }
  // Replaces the entry of `frame`; a frame outside 0..Frames() changes nothing.
  void Set(int frame, const TAnimationKey& key);
  // Keeps the entries before frame `at` and puts `more`'s from there on (the
  // entry at `at` is replaced); the entries then end at frame `frames`, cut
  // or filled with empty ones.
  void Splice(const TAnimationKeys& more, int at, int frames);

  // The first frame holding a key of `kind` (one of the bits) met walking
  // from frame `from` to frame `to`, both included, in either direction
  // (from > to walks back); false when the walk meets none. Frames outside
  // 0..Frames() hold no keys.
  bool Find(int kind, std::int64_t from, std::int64_t to, int& at) const {
    // Most files key every frame, so the walk's first frames mostly hold the
    // answer, and looking there reads the entries the pose reads next anyway:
    // the lists are for walks that would go on.
    const std::int64_t lo = std::max<std::int64_t>(std::min(from, to), 0);
    const std::int64_t hi = std::min<std::int64_t>(std::max(from, to), frames_);
    const std::int64_t steps = std::min(hi - lo + 1, kWalk);
    for (std::int64_t j = 0; j < steps; ++j) {
      const std::int64_t frame = from >= to ? hi - j : lo + j;
      if (key_[static_cast<std::size_t>(frame)].flags & kind)
        return at = static_cast<int>(frame), true;
    }
    return hi - lo >= kWalk && FindListed(kind, from, to, at);
  }

 private:
  // Frames a search looks at one by one before it turns to the kind's list.
  static constexpr std::int64_t kWalk = 4;

  // Find past the first kWalk frames of the walk, through the lists.
  bool FindListed(int kind, std::int64_t from, std::int64_t to, int& at) const;
  void Index() const;
  // The place in kind k's list of its last frame at or before `frame`; -1
  // when the list has none.
  int Floor(int k, std::int64_t frame) const;

  int frames_ = 0;
  std::vector<TAnimationKey> key_ = std::vector<TAnimationKey>(1);  // frames_ + 1 entries
  // Frames with a key of kind k (k = 0, 1, 2 for bits 1, 2, 4), ascending:
  // with_[start_[k]] up to with_[start_[k + 1]].
  mutable std::vector<int> with_;
  mutable int start_[4] = {};
  mutable int guess_[3] = {-1, -1, -1};  // the place the last Floor of each kind gave
  mutable bool stale_ = true;            // with_ is rebuilt before the next search
};

}  // namespace corvane
