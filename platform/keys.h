// Key codes: the classic virtual-key numbers the keyboard reports (input.h)
// and the engine's public header names (corvane.h). Letters and digits are
// their upper-case characters ('A', '7'). No functions: the engine's public
// interface includes this file.
#pragma once

namespace platform {

constexpr int KEY_BACKSPACE = 8;
constexpr int KEY_TAB = 9;
constexpr int KEY_ENTER = 13;  // both Return and keypad Enter
constexpr int KEY_ESCAPE = 27;
constexpr int KEY_SPACE = 32;
constexpr int KEY_LEFT = 37;
constexpr int KEY_UP = 38;
constexpr int KEY_RIGHT = 39;
constexpr int KEY_DOWN = 40;
constexpr int KEY_NUM0 = 96;  // keypad 0..9: 96..105
constexpr int KEY_NUMMULTIPLY = 106;
constexpr int KEY_NUMADD = 107;
constexpr int KEY_NUMSUBTRACT = 109;
constexpr int KEY_NUMDECIMAL = 110;
constexpr int KEY_NUMDIVIDE = 111;
constexpr int KEY_F1 = 112;  // F1..F12: 112..123

}  // namespace platform
