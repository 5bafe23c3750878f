/*
 * Opens one process-wide engine window through Graphics3D, so GL tests draw with the engine's own
 * state, and reads single back-buffer pixels in top-left coordinates. Near compares such a pixel
 * with an expected colour, ignoring alpha.
 */
#include "support/gl_fixture.h"

#include <GL/glew.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/global.h"
#include "platform/display.h"

namespace testsupport {

bool OpenEngineDisplay(int width, int height) {
  // The lambda runs only on the first call, so the width and height of that call fix the window;
  // later calls only check that it is still open.
  static const bool opened = [&] {
    platform::ForceWindowed(true);
    corvane::TGlobal::Graphics3D(width, height, 0, 2, 60);
    return platform::DisplayIsOpen();
  }();
  const bool open = opened && platform::DisplayIsOpen();
  if (!open) {
    ADD_FAILURE() << "no display could be opened: the GL tests need one (run them under "
                     "xvfb-run -a, as ./setup.sh test does)";
  }
  return open;
}

Rgba ReadPixel(int x, int y) {
  unsigned char px[4] = {0, 0, 0, 0};
  GLint pack_alignment = 4;
  glGetIntegerv(GL_PACK_ALIGNMENT, &pack_alignment);
  // Alignment 1 keeps the one-pixel read from assuming padded rows; the caller's setting is put
  // back afterwards.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadBuffer(GL_BACK);
  // GL counts rows from the bottom, so the row is flipped: on a 480-high display, y 0 reads row
  // 479.
  glReadPixels(x, platform::DisplayHeight() - 1 - y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, px);
  glPixelStorei(GL_PACK_ALIGNMENT, pack_alignment);
  return Rgba{px[0], px[1], px[2], px[3]};
}

bool Near(const Rgba& p, int r, int g, int b, int tol) {
  return std::abs(p.r - r) <= tol && std::abs(p.g - g) <= tol && std::abs(p.b - b) <= tol;
}

}  // namespace testsupport
