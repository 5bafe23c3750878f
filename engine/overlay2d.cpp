// TOverlay2D: switches between the engine's 3D GL state and the platform's 2D
// layer state by way of the GL attribute and matrix stacks, and draws text.
#include "engine/overlay2d.h"

#include <GL/glew.h>

#include <utility>

#include "engine/global.h"
#include "engine/hardware_info.h"
#include "platform/draw2d.h"

namespace corvane {

namespace {

TOverlay2D::TextHook& TextWatcher() {
  static TOverlay2D::TextHook hook;
  return hook;
}

// The colour matrix belongs to the imaging subset, which many implementations
// lack; selecting it there would only raise GL_INVALID_ENUM and push the
// texture matrix a second time. (The extension string is asked, not the
// loader, which reports the subset whenever its entry points resolve.)
bool HasColorMatrix() {
  return THardwareInfo::extensions.find("GL_ARB_imaging") != std::string::npos;
}

}  // namespace

void TOverlay2D::PushState() {
  glPushAttrib(0xFFFFF);
  glPushClientAttrib(GL_CLIENT_ALL_ATTRIB_BITS);
  glMatrixMode(GL_MODELVIEW);
  glPushMatrix();
  glMatrixMode(GL_PROJECTION);
  glPushMatrix();
  glMatrixMode(GL_TEXTURE);
  glPushMatrix();
  if (HasColorMatrix()) {
    glMatrixMode(GL_COLOR);
    glPushMatrix();
  }
}

void TOverlay2D::PopState() {
  glPopClientAttrib();
  glPopAttrib();
  glMatrixMode(GL_MODELVIEW);
  glPopMatrix();
  glMatrixMode(GL_PROJECTION);
  glPopMatrix();
  glMatrixMode(GL_TEXTURE);
  glPopMatrix();
  if (HasColorMatrix()) {
    glMatrixMode(GL_COLOR);
    glPopMatrix();
  }
}

void TOverlay2D::SetTextHook(TextHook hook) {
  TextWatcher() = std::move(hook);
}

int TOverlay2D::Text(int x, int y, const std::string& text) {
  if (TextWatcher()) TextWatcher()(x, y, text);
  if (glActiveTextureARB) glActiveTextureARB(GL_TEXTURE0);
  if (glClientActiveTextureARB) glClientActiveTextureARB(GL_TEXTURE0);
  glDisable(GL_LIGHTING);
  glColor3f(1.0f, 1.0f, 1.0f);
  glEnable(GL_BLEND);
  platform::DrawText(text, static_cast<float>(x), static_cast<float>(y));
  glDisable(GL_BLEND);
  glEnable(GL_LIGHTING);
  glDisable(GL_TEXTURE_2D);
  return 0;
}

int TOverlay2D::BeginOverlay2D() {
  PopState();
  return 0;
}

int TOverlay2D::EndOverlay2D() {
  PushState();
  TGlobal::EnableStates();
  glDisable(GL_TEXTURE_2D);
  TGlobal::FixedStates();
  return 0;
}

}  // namespace corvane
