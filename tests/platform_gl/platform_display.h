// The platform tests' display: a 64 x 48 window at 30 Hz, opened once and shared.
#pragma once

#include "platform/display.h"

namespace platformtest {

constexpr int kW = 64, kH = 48, kRate = 30;

inline bool EnsureDisplay() {
  platform::ForceWindowed(true);
  if (!platform::DisplayIsOpen()) platform::OpenDisplay(kW, kH, 0, kRate);
  return platform::DisplayIsOpen();
}

}  // namespace platformtest
