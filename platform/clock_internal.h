// Private to the platform layer: the display tells the virtual clock about
// each presented frame.
#pragma once

namespace platform::detail {

// One presented frame at `rate` Hz moves the virtual clock on by 1/rate s.
void CountVirtualFrame(int rate);

}  // namespace platform::detail
