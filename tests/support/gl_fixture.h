// Engine display for GL tests: one small window per test process, opened
// through the engine (Graphics3D) so the engine's GL state is in place, and a
// back-buffer pixel reader in display coordinates (top-left origin).
#pragma once

namespace testsupport {

// Opens the engine display once per process, windowed: Graphics3D(width,
// height, 0, 2, 60). Later calls return whether it is open (the first size
// stays). When no display can be opened (no X server) it records a failure
// in the running test and returns false: a GL test fails without a display
// rather than passing or skipping unseen (the tests run under Xvfb).
bool OpenEngineDisplay(int width = 128, int height = 128);

struct Rgba {
  int r = 0, g = 0, b = 0, a = 0;
};

// One back-buffer pixel, (x, y) from the top-left of the display.
Rgba ReadPixel(int x, int y);

// True when every channel of `p` is within `tol` of (r, g, b).
bool Near(const Rgba& p, int r, int g, int b, int tol = 3);

}  // namespace testsupport
