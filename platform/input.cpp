// Keyboard: SDL key presses counted per classic virtual-key code until the
// key is queried, and which keys are held. Closing the window counts as an
// Escape hit.
#include "platform/input.h"

#include <SDL.h>

#include <array>
#include <mutex>

namespace platform {

namespace {

std::mutex g_mutex;
std::array<int, 256> g_hits{};
std::array<bool, 256> g_down{};

// The classic key code for an SDL key, 0 for keys the show has no code for.
int KeyCode(const SDL_Keysym& key) {
  const SDL_Scancode sc = key.scancode;
  if (sc >= SDL_SCANCODE_A && sc <= SDL_SCANCODE_Z) return 'A' + (sc - SDL_SCANCODE_A);
  if (sc >= SDL_SCANCODE_1 && sc <= SDL_SCANCODE_9) return '1' + (sc - SDL_SCANCODE_1);
  if (sc >= SDL_SCANCODE_KP_1 && sc <= SDL_SCANCODE_KP_9)
    return KEY_NUM0 + 1 + (sc - SDL_SCANCODE_KP_1);
  if (sc >= SDL_SCANCODE_F1 && sc <= SDL_SCANCODE_F12) return KEY_F1 + (sc - SDL_SCANCODE_F1);
  switch (sc) {
    case SDL_SCANCODE_0:
      return '0';
    case SDL_SCANCODE_KP_0:
      return KEY_NUM0;
    case SDL_SCANCODE_KP_MULTIPLY:
      return KEY_NUMMULTIPLY;
    case SDL_SCANCODE_KP_PLUS:
      return KEY_NUMADD;
    case SDL_SCANCODE_KP_MINUS:
      return KEY_NUMSUBTRACT;
    case SDL_SCANCODE_KP_PERIOD:
      return KEY_NUMDECIMAL;
    case SDL_SCANCODE_KP_DIVIDE:
      return KEY_NUMDIVIDE;
    case SDL_SCANCODE_ESCAPE:
      return KEY_ESCAPE;
    case SDL_SCANCODE_BACKSPACE:
      return KEY_BACKSPACE;
    case SDL_SCANCODE_TAB:
      return KEY_TAB;
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_KP_ENTER:
      return KEY_ENTER;
    case SDL_SCANCODE_SPACE:
      return KEY_SPACE;
    case SDL_SCANCODE_LEFT:
      return KEY_LEFT;
    case SDL_SCANCODE_UP:
      return KEY_UP;
    case SDL_SCANCODE_RIGHT:
      return KEY_RIGHT;
    case SDL_SCANCODE_DOWN:
      return KEY_DOWN;
    default:
      return 0;
  }
}

bool Known(int key) {
  return key > 0 && key < static_cast<int>(g_hits.size());
}

void Count(int key) {
  if (!Known(key)) return;
  std::lock_guard<std::mutex> lock(g_mutex);
  ++g_hits[static_cast<std::size_t>(key)];
}

void Hold(int key, bool down) {
  if (!Known(key)) return;
  std::lock_guard<std::mutex> lock(g_mutex);
  g_down[static_cast<std::size_t>(key)] = down;
}

}  // namespace

void PollSystem() {
  if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return;
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT:
        Count(KEY_ESCAPE);
        break;  // sent when the window is closed
      case SDL_KEYDOWN: {
        const int key = KeyCode(e.key.keysym);
        if (e.key.repeat == 0) Count(key);
        Hold(key, true);
        break;
      }
      case SDL_KEYUP:
        Hold(KeyCode(e.key.keysym), false);
        break;
      case SDL_WINDOWEVENT:
        // Keys released while another window has the focus never report it.
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
          std::lock_guard<std::mutex> lock(g_mutex);
          g_down.fill(false);
        }
        break;
      default:
        break;
    }
  }
}

int KeyHit(int key) {
  PollSystem();
  if (!Known(key)) return 0;
  std::lock_guard<std::mutex> lock(g_mutex);
  const int n = g_hits[static_cast<std::size_t>(key)];
  g_hits[static_cast<std::size_t>(key)] = 0;
  return n;
}

bool KeyDown(int key) {
  PollSystem();
  if (!Known(key)) return false;
  std::lock_guard<std::mutex> lock(g_mutex);
  return g_down[static_cast<std::size_t>(key)];
}

void FlushKeys() {
  PollSystem();
  std::lock_guard<std::mutex> lock(g_mutex);
  g_hits.fill(0);
  g_down.fill(false);
}

void PostKeyHit(int key) {
  Count(key);
}

void PostKeyDown(int key, bool down) {
  if (down) Count(key);
  Hold(key, down);
}

}  // namespace platform
