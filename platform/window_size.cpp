// The true size of the GL window. Without a window manager a full-screen
// request is never carried out, while SDL already reports the screen's size;
// GLX knows what the drawable really is.
#include "platform/draw2d_internal.h"  // GLEW first: it must precede gl.h

#include <GL/glx.h>

namespace platform::detail {

bool CurrentDrawableSize(int& w, int& h) {
  ::Display* dpy = glXGetCurrentDisplay();
  const GLXDrawable drawable = glXGetCurrentDrawable();
  if (!dpy || !drawable) return false;  // not a GLX context (e.g. EGL)
  unsigned int gw = 0, gh = 0;
  glXQueryDrawable(dpy, drawable, GLX_WIDTH, &gw);
  glXQueryDrawable(dpy, drawable, GLX_HEIGHT, &gh);
  if (gw == 0 || gh == 0) return false;
  w = static_cast<int>(gw);
  h = static_cast<int>(gh);
  return true;
}

}  // namespace platform::detail
