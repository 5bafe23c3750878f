// The millisecond clock. On the virtual clock it advances exactly 1000/rate ms
// per presented frame and never sleeps, so a run is repeatable frame for frame.
#pragma once

#include <cstdint>

namespace platform {

int Millisecs();     // milliseconds since the platform started (real or virtual)
void Delay(int ms);  // sleeps on the real clock; no-op on the virtual clock

void SetVirtualClock(bool on);  // set before the display opens
bool VirtualClock();
// Virtual time in microseconds (frames presented × 1e6 / rate); audio derives
// its played frames from it.
std::int64_t VirtualMicros();
// Moves the virtual clock on by `micros` without presenting a frame (tests, tools).
void AdvanceVirtualClock(std::int64_t micros);

}  // namespace platform
