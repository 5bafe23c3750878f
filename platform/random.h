// One random generator for the whole process, with a fixed default seed so
// every run can be replayed.
#pragma once

#include <cstdint>

namespace platform {

constexpr std::uint32_t kDefaultRandomSeed = 0x1234;

void SeedRnd(std::uint32_t seed);
std::uint32_t RndSeed();
float Rnd(float a, float b);  // uniform in [a, b)
int Rand(int a, int b);       // uniform in [a, b] (bounds may come in either order)

}  // namespace platform
