// Shared by the benchmarks that time ours and a peer round by round in one
// run: this thread's CPU time, the median of the rounds, and a hash of
// results (floats by their bits) for checking that two builds agree.
#pragma once

#include <time.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

namespace benchtiming {

inline double CpuNs() {
  timespec ts;
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) * 1e9 + static_cast<double>(ts.tv_nsec);
}

inline double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

// FNV-1a style mixing, one value at a time.
constexpr std::uint64_t kHashStart = 14695981039346656037ull;
inline std::uint64_t Mix(std::uint64_t h, std::uint64_t v) {
  return (h ^ v) * 1099511628211ull;
}
inline std::uint64_t Bits(float f) {
  std::uint32_t u;
  std::memcpy(&u, &f, sizeof u);
  return u;
}

}  // namespace benchtiming
