// Keyboard and the event pump: SDL key presses counted per classic virtual-key code until the
// key is queried, and which keys are held. Closing the window counts as an
// Escape hit.
#include "platform/input.h"
#include "platform/input_internal.h"

#include <SDL.h>

#include <array>
#include <mutex>

namespace platform {

namespace {

// Every read and write of g_hits and g_down takes this lock; HeldLocked expects its caller to hold
// it already.
std::mutex g_mutex;
// Presses per classic key code since KeyHit last read that code; the index is the code itself, so
// only codes 1..255 are usable (see Known).
std::array<int, 256> g_hits{};
// Whether each key code is held now: set by a key down, and cleared by a key up, focus loss or
// FlushKeys.
std::array<bool, 256> g_down{};

// Keys whose classic code does not follow from a run of scan codes.
struct KeyPair {
  SDL_Scancode scancode;
  int key;
};
// Searched one entry at a time, only after the range checks in KeyCode fail; keypad Enter shares
// KEY_ENTER with Return, so both raise the same code.
constexpr KeyPair kKeyTable[] = {
    {SDL_SCANCODE_0, '0'},
    {SDL_SCANCODE_KP_0, KEY_NUM0},
    {SDL_SCANCODE_KP_MULTIPLY, KEY_NUMMULTIPLY},
    {SDL_SCANCODE_KP_PLUS, KEY_NUMADD},
    {SDL_SCANCODE_KP_MINUS, KEY_NUMSUBTRACT},
    {SDL_SCANCODE_KP_PERIOD, KEY_NUMDECIMAL},
    {SDL_SCANCODE_KP_DIVIDE, KEY_NUMDIVIDE},
    {SDL_SCANCODE_ESCAPE, KEY_ESCAPE},
    {SDL_SCANCODE_BACKSPACE, KEY_BACKSPACE},
    {SDL_SCANCODE_TAB, KEY_TAB},
    {SDL_SCANCODE_RETURN, KEY_ENTER},
    {SDL_SCANCODE_KP_ENTER, KEY_ENTER},
    {SDL_SCANCODE_SPACE, KEY_SPACE},
    {SDL_SCANCODE_LEFT, KEY_LEFT},
    {SDL_SCANCODE_UP, KEY_UP},
    {SDL_SCANCODE_RIGHT, KEY_RIGHT},
    {SDL_SCANCODE_DOWN, KEY_DOWN},
    {SDL_SCANCODE_PAUSE, KEY_PAUSE},
    {SDL_SCANCODE_CAPSLOCK, KEY_CAPSLOCK},
    {SDL_SCANCODE_PAGEUP, KEY_PAGEUP},
    {SDL_SCANCODE_PAGEDOWN, KEY_PAGEDOWN},
    {SDL_SCANCODE_END, KEY_END},
    {SDL_SCANCODE_HOME, KEY_HOME},
    {SDL_SCANCODE_PRINTSCREEN, KEY_PRINTSCREEN},
    {SDL_SCANCODE_INSERT, KEY_INSERT},
    {SDL_SCANCODE_DELETE, KEY_DELETE},
    {SDL_SCANCODE_LGUI, KEY_LSYSTEM},
    {SDL_SCANCODE_RGUI, KEY_RSYSTEM},
    {SDL_SCANCODE_APPLICATION, KEY_MENU},
    {SDL_SCANCODE_NUMLOCKCLEAR, KEY_NUMLOCK},
    {SDL_SCANCODE_SCROLLLOCK, KEY_SCROLLLOCK},
    {SDL_SCANCODE_LSHIFT, KEY_LSHIFT},
    {SDL_SCANCODE_RSHIFT, KEY_RSHIFT},
    {SDL_SCANCODE_LCTRL, KEY_LCONTROL},
    {SDL_SCANCODE_RCTRL, KEY_RCONTROL},
    {SDL_SCANCODE_LALT, KEY_LALT},
    {SDL_SCANCODE_RALT, KEY_RALT},
    {SDL_SCANCODE_SEMICOLON, KEY_SEMICOLON},
    {SDL_SCANCODE_EQUALS, KEY_EQUALS},
    {SDL_SCANCODE_COMMA, KEY_COMMA},
    {SDL_SCANCODE_MINUS, KEY_MINUS},
    {SDL_SCANCODE_PERIOD, KEY_PERIOD},
    {SDL_SCANCODE_SLASH, KEY_SLASH},
    {SDL_SCANCODE_GRAVE, KEY_GRAVE},
    {SDL_SCANCODE_LEFTBRACKET, KEY_LEFTBRACKET},
    {SDL_SCANCODE_BACKSLASH, KEY_BACKSLASH},
    {SDL_SCANCODE_RIGHTBRACKET, KEY_RIGHTBRACKET},
    {SDL_SCANCODE_APOSTROPHE, KEY_APOSTROPHE},
};

// The classic key code for an SDL key, 0 for keys without one.
int KeyCode(const SDL_Keysym& key) {
  const SDL_Scancode sc = key.scancode;
  // Letter scan codes run A..Z without gaps, so SDL_SCANCODE_C gives 'A' + 2 = 'C'; digit 0 comes
  // after 9 among scan codes, which is why '0' sits in the table.
  if (sc >= SDL_SCANCODE_A && sc <= SDL_SCANCODE_Z) return 'A' + (sc - SDL_SCANCODE_A);
  if (sc >= SDL_SCANCODE_1 && sc <= SDL_SCANCODE_9) return '1' + (sc - SDL_SCANCODE_1);
  // Keypad 1..9 follow KEY_NUM0 in the classic codes, so keypad 3 gives 96 + 1 + 2 = 99.
  if (sc >= SDL_SCANCODE_KP_1 && sc <= SDL_SCANCODE_KP_9)
    return KEY_NUM0 + 1 + (sc - SDL_SCANCODE_KP_1);
  if (sc >= SDL_SCANCODE_F1 && sc <= SDL_SCANCODE_F12) return KEY_F1 + (sc - SDL_SCANCODE_F1);
  for (const KeyPair& pair : kKeyTable) {
    if (pair.scancode == sc) return pair.key;
  }
  // Known rejects 0, so an unmapped key is neither counted nor held.
  return 0;
}

// The either-side code of a left or right modifier, 0 for other keys.
int EitherSide(int key) {
  switch (key) {
    case KEY_LSHIFT:
    case KEY_RSHIFT:
      return KEY_SHIFT;
    case KEY_LCONTROL:
    case KEY_RCONTROL:
      return KEY_CONTROL;
    case KEY_LALT:
    case KEY_RALT:
      return KEY_ALT;
    default:
      return 0;
  }
}

bool Known(int key) {
  // 0 stands for no key; 256 or more would index past both arrays.
  return key > 0 && key < static_cast<int>(g_hits.size());
}

// A press of a sided modifier also counts one hit on its either-side code, so KeyHit(KEY_SHIFT)
// sees presses of both Shift keys.
void Count(int key) {
  if (!Known(key)) return;
  std::lock_guard<std::mutex> lock(g_mutex);
  ++g_hits[static_cast<std::size_t>(key)];
  if (const int either = EitherSide(key)) ++g_hits[static_cast<std::size_t>(either)];
}

// Whether `key` is held; an either-side modifier while one of its pair is.
bool HeldLocked(int key) {
  // The event pump sets only sided modifiers, so an either-side code such as KEY_SHIFT is found
  // held by checking which of the six sided keys maps to it and is down.
  if (g_down[static_cast<std::size_t>(key)]) return true;
  for (const int side : {KEY_LSHIFT, KEY_RSHIFT, KEY_LCONTROL, KEY_RCONTROL, KEY_LALT, KEY_RALT}) {
    if (EitherSide(side) == key && g_down[static_cast<std::size_t>(side)]) return true;
  }
  return false;
}

void Hold(int key, bool down) {
  if (!Known(key)) return;
  std::lock_guard<std::mutex> lock(g_mutex);
  g_down[static_cast<std::size_t>(key)] = down;
}

}  // namespace

void PollSystem() {
  // Without the video subsystem there is no event queue, and queries see only posted keys.
  if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return;
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT:
        Count(KEY_ESCAPE);
        break;  // sent when the window is closed
      case SDL_KEYDOWN: {
        const int key = KeyCode(e.key.keysym);
        // Auto-repeat events add no hits but still mark the key held.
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
          {
            // Scoped so the lock is released before MouseFocusLost runs.
            std::lock_guard<std::mutex> lock(g_mutex);
            g_down.fill(false);
          }
          detail::MouseFocusLost();
        }
        break;
      default:
        detail::MouseEvent(e);
        break;
    }
  }
}

int KeyHit(int key) {
  // Reading and zeroing under one lock means a press counted between them cannot be lost.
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
  return HeldLocked(key);
}

void FlushKeys() {
  // Pumping first drains pending events, so they are discarded here rather than counted after the
  // flush.
  PollSystem();
  std::lock_guard<std::mutex> lock(g_mutex);
  g_hits.fill(0);
  g_down.fill(false);
}

void PostKeyHit(int key) {
  Count(key);
}

void PostKeyDown(int key, bool down) {
  // Each posted press counts as a hit, since there is no repeat flag to filter.
  if (down) Count(key);
  Hold(key, down);
}

}  // namespace platform
