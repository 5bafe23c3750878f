// Flat function layer: the mouse, the pointer, the display's size and the
// one-frame screenshot, forwarded to the platform so a program needs no other
// header.
#include <string>

#include "engine/corvane.h"
#include "platform/display.h"
#include "platform/log.h"
#include "platform/mouse.h"

namespace corvane {

namespace {

// Whether `button` names a mouse button; otherwise one message naming the function.
bool ValidButton(int button, const char* function) {
  if (button >= 1 && button <= platform::MOUSE_BUTTONS) return true;
  platform::ErrorMessage(std::string(function) + ": button " + std::to_string(button) +
                         " is not 1..5; ignored");
  return false;
}

}  // namespace

int MouseX() {
  return platform::MouseX();
}
int MouseY() {
  return platform::MouseY();
}
int MouseZ() {
  return platform::MouseWheel();
}
int MouseXSpeed() {
  return platform::MouseXSpeed();
}
int MouseYSpeed() {
  return platform::MouseYSpeed();
}
int MouseZSpeed() {
  return platform::MouseWheelSpeed();
}
int MouseDown(int button) {
  if (!ValidButton(button, "MouseDown")) return 0;
  return platform::MouseDown(button) ? 1 : 0;
}
int MouseHit(int button) {
  if (!ValidButton(button, "MouseHit")) return 0;
  return platform::MouseHit(button);
}
int FlushMouse() {
  platform::FlushMouse();
  return 0;
}
int MoveMouse(int x, int y) {
  platform::MoveMouse(x, y);
  return 0;
}
int ShowPointer() {
  platform::ShowMouse();
  return 0;
}
int HidePointer() {
  platform::HideMouse();
  return 0;
}
int GraphicsWidth() {
  return platform::DisplayWidth();
}
int GraphicsHeight() {
  return platform::DisplayHeight();
}
int SaveScreenshot(const std::string& file) {
  return platform::SaveScreenshot(file) ? 0 : -1;
}

}  // namespace corvane
