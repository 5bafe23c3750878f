// A bone's key frames and the per-kind frame lists their searches use.
#include "engine/animation_keys.h"

#include <algorithm>

namespace corvane {

void TAnimationKeys::Set(int frame, const TAnimationKey& key) {
  if (frame < 0 || frame > frames_) return;
  key_[static_cast<std::size_t>(frame)] = key;
  stale_ = true;
}

void TAnimationKeys::Splice(const TAnimationKeys& more, int at, int frames) {
  key_.resize(static_cast<std::size_t>(at));
  key_.insert(key_.end(), more.key_.begin(), more.key_.end());
  key_.resize(static_cast<std::size_t>(frames) + 1);
  frames_ = frames;
  stale_ = true;
}

void TAnimationKeys::Index() const {
  with_.clear();
  for (int k = 0; k < 3; ++k) {
    start_[k] = static_cast<int>(with_.size());
    for (int j = 0; j <= frames_; ++j)
      if (key_[static_cast<std::size_t>(j)].flags & (1 << k)) with_.push_back(j);
  }
  start_[3] = static_cast<int>(with_.size());
  stale_ = false;
}

int TAnimationKeys::Floor(int k, std::int64_t frame) const {
  const int* f = with_.data() + start_[k];
  const int n = start_[k + 1] - start_[k];
  // Place p is the answer when f[p] <= frame < f[p + 1] (the list's ends
  // standing for minus and plus infinity).
  auto holds = [&](int p) {
    return p >= -1 && p < n && (p < 0 || f[p] <= frame) && (p + 1 >= n || f[p + 1] > frame);
  };
  int p = guess_[k];
  if (!holds(p)) {
    if (holds(p + 1))
      ++p;
    else
      p = static_cast<int>(std::upper_bound(f, f + n, frame) - f) - 1;
  }
  guess_[k] = p;
  return p;
}

bool TAnimationKeys::FindListed(int kind, std::int64_t from, std::int64_t to, int& at) const {
  if (stale_) Index();
  const int k = kind == kPosition ? 0 : kind == kScale ? 1 : 2;
  const int* f = with_.data() + start_[k];
  const int n = start_[k + 1] - start_[k];
  if (from >= to) {  // back: the last key at or before `from`, unless it lies before `to`
    const int p = Floor(k, from);
    if (p < 0 || f[p] < to) return false;
    at = f[p];
    return true;
  }
  // On: the first key after `from - 1`, unless it lies after `to`.
  const int q = Floor(k, from - 1) + 1;
  if (q >= n || f[q] > to) return false;
  at = f[q];
  return true;
}

}  // namespace corvane
