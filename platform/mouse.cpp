// Mouse: SDL motion, button and wheel events kept as the pointer's window
// position, held buttons, presses per button and the wheel total; positions are
// turned into display pixels when asked, so a window resized since the event
// still maps right.
#include "platform/mouse.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <mutex>
#include <utility>

#include "platform/display.h"
#include "platform/input.h"
#include "platform/input_internal.h"

namespace platform {

namespace {

struct MouseState {
  int window_x = 0, window_y = 0;  // window points of the last motion
  int base_x = 0, base_y = 0;      // display pixels the next speed is measured from
  int wheel = 0, wheel_base = 0;
  std::array<int, MOUSE_BUTTONS + 1> hits{};  // by button number, 0 unused
  std::array<bool, MOUSE_BUTTONS + 1> down{};
};

std::mutex g_mutex;
MouseState g_mouse;

// SDL's button numbers (1 left, 2 middle, 3 right, 4 and 5 side) as ours.
int ButtonNumber(Uint8 sdl_button) {
  switch (sdl_button) {
    case SDL_BUTTON_LEFT:
      return MOUSE_LEFT;
    case SDL_BUTTON_RIGHT:
      return MOUSE_RIGHT;
    case SDL_BUTTON_MIDDLE:
      return MOUSE_MIDDLE;
    case SDL_BUTTON_X1:
      return 4;
    case SDL_BUTTON_X2:
      return 5;
    default:
      return 0;
  }
}

bool ValidButton(int button) {
  return button >= 1 && button <= MOUSE_BUTTONS;
}

// How window points map to display pixels: display = (point * pixels_per_point
// - offset) / scale. A window larger than the display shows it scaled to fit,
// centred (Flip's scaled presentation); a smaller one shows its bottom rows.
struct Mapping {
  double pixels_per_point_x = 1, pixels_per_point_y = 1;
  double scale = 1, offset_x = 0, offset_y = 0;
};

Mapping CurrentMapping() {
  Mapping m;
  const int w = DisplayWidth(), h = DisplayHeight();
  SDL_Window* window = SDL_GL_GetCurrentWindow();
  if (!DisplayIsOpen() || !window || w <= 0 || h <= 0) return m;
  int point_w = 0, point_h = 0, pixel_w = 0, pixel_h = 0;
  SDL_GetWindowSize(window, &point_w, &point_h);
  WindowPixelSize(pixel_w, pixel_h);
  if (point_w > 0 && point_h > 0 && pixel_w > 0 && pixel_h > 0) {
    m.pixels_per_point_x = static_cast<double>(pixel_w) / point_w;
    m.pixels_per_point_y = static_cast<double>(pixel_h) / point_h;
  }
  if (pixel_w > w || pixel_h > h) {
    m.scale = std::min(static_cast<double>(pixel_w) / w, static_cast<double>(pixel_h) / h);
    const int shown_w = static_cast<int>(w * m.scale), shown_h = static_cast<int>(h * m.scale);
    m.offset_x = (pixel_w - shown_w) / 2;
    // Flip centres with GL's bottom-up rows: the bar above is what is left.
    m.offset_y = pixel_h - shown_h - (pixel_h - shown_h) / 2;
  } else if (pixel_h > 0) {
    m.offset_y = pixel_h - h;  // the window's top row is display row h - pixel_h
  }
  return m;
}

int ToDisplayX(const Mapping& m, int window_x) {
  const double x = (window_x * m.pixels_per_point_x - m.offset_x) / m.scale;
  return static_cast<int>(std::floor(x));
}
int ToDisplayY(const Mapping& m, int window_y) {
  const double y = (window_y * m.pixels_per_point_y - m.offset_y) / m.scale;
  return static_cast<int>(std::floor(y));
}

}  // namespace

void detail::MouseEvent(const SDL_Event& e) {
  std::lock_guard<std::mutex> lock(g_mutex);
  switch (e.type) {
    case SDL_MOUSEMOTION:
      g_mouse.window_x = e.motion.x;
      g_mouse.window_y = e.motion.y;
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      const int b = ButtonNumber(e.button.button);
      if (b == 0) break;
      const bool pressed = e.type == SDL_MOUSEBUTTONDOWN;
      if (pressed) ++g_mouse.hits[static_cast<std::size_t>(b)];
      g_mouse.down[static_cast<std::size_t>(b)] = pressed;
      g_mouse.window_x = e.button.x;
      g_mouse.window_y = e.button.y;
      break;
    }
    case SDL_MOUSEWHEEL:
      g_mouse.wheel += e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y;
      break;
    default:
      break;
  }
}

void detail::MouseFocusLost() {
  std::lock_guard<std::mutex> lock(g_mutex);
  g_mouse.down.fill(false);
}

int MouseX() {
  PollSystem();
  const Mapping m = CurrentMapping();
  std::lock_guard<std::mutex> lock(g_mutex);
  return ToDisplayX(m, g_mouse.window_x);
}

int MouseY() {
  PollSystem();
  const Mapping m = CurrentMapping();
  std::lock_guard<std::mutex> lock(g_mutex);
  return ToDisplayY(m, g_mouse.window_y);
}

int MouseWheel() {
  PollSystem();
  std::lock_guard<std::mutex> lock(g_mutex);
  return g_mouse.wheel;
}

namespace {

// How far `now` is from `base`; `base` becomes `now`.
int Moved(int now, int& base) {
  std::lock_guard<std::mutex> lock(g_mutex);
  return now - std::exchange(base, now);
}

}  // namespace

int MouseXSpeed() {
  return Moved(MouseX(), g_mouse.base_x);
}

int MouseYSpeed() {
  return Moved(MouseY(), g_mouse.base_y);
}

int MouseWheelSpeed() {
  return Moved(MouseWheel(), g_mouse.wheel_base);
}

bool MouseDown(int button) {
  PollSystem();
  if (!ValidButton(button)) return false;
  std::lock_guard<std::mutex> lock(g_mutex);
  return g_mouse.down[static_cast<std::size_t>(button)];
}

int MouseHit(int button) {
  PollSystem();
  if (!ValidButton(button)) return 0;
  std::lock_guard<std::mutex> lock(g_mutex);
  const int n = g_mouse.hits[static_cast<std::size_t>(button)];
  g_mouse.hits[static_cast<std::size_t>(button)] = 0;
  return n;
}

void FlushMouse() {
  const int x = MouseX(), y = MouseY();
  std::lock_guard<std::mutex> lock(g_mutex);
  g_mouse.hits.fill(0);
  g_mouse.down.fill(false);
  g_mouse.base_x = x;
  g_mouse.base_y = y;
  g_mouse.wheel_base = g_mouse.wheel;
}

void MoveMouse(int x, int y) {
  PollSystem();
  x = std::clamp(x, 0, std::max(DisplayWidth() - 1, 0));
  y = std::clamp(y, 0, std::max(DisplayHeight() - 1, 0));
  const Mapping m = CurrentMapping();
  // The window point whose display pixel is (x, y): the inverse of ToDisplayX/Y,
  // aimed at the pixel's middle so rounding brings it back to (x, y).
  const int point_x = static_cast<int>(((x + 0.5) * m.scale + m.offset_x) / m.pixels_per_point_x);
  const int point_y = static_cast<int>(((y + 0.5) * m.scale + m.offset_y) / m.pixels_per_point_y);
  if (SDL_Window* window = SDL_GL_GetCurrentWindow())
    SDL_WarpMouseInWindow(window, point_x, point_y);
  std::lock_guard<std::mutex> lock(g_mutex);
  g_mouse.window_x = point_x;
  g_mouse.window_y = point_y;
  g_mouse.base_x = x;
  g_mouse.base_y = y;
}

}  // namespace platform
