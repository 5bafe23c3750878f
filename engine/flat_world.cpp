// Flat function layer: world set-up and the 2D overlay bridge.
#include "engine/corvane.h"
#include "engine/global.h"
#include "engine/overlay2d.h"

namespace corvane {

// Every value, even a zero or negative size, reaches TGlobal unchecked and its result returns as
// is; the three calls below do the same.
int Graphics3D(int width, int height, int depth, int mode, int rate) {
  return TGlobal::Graphics3D(width, height, depth, mode, rate);
}
int AntiAlias(int samples) {
  return TGlobal::AntiAlias(samples);
}
int Wireframe(int enable) {
  return TGlobal::Wireframe(enable);
}
int AmbientLight(float red, float green, float blue) {
  return TGlobal::AmbientLight(red, green, blue);
}

// The overlay calls forward to TOverlay2D statics with no checks of their own.
int Text(int x, int y, const std::string& text) {
  return TOverlay2D::Text(x, y, text);
}
int BeginOverlay2D() {
  return TOverlay2D::BeginOverlay2D();
}
int EndOverlay2D() {
  return TOverlay2D::EndOverlay2D();
}

}  // namespace corvane
