// Key codes: the classic virtual-key numbers the keyboard reports (input.h)
// and the engine's public header names (corvane.h). Letters and digits are
// their upper-case characters ('A', '7'). No functions: the engine's public
// interface includes this file.
#pragma once

namespace platform {

constexpr int KEY_BACKSPACE = 8;
constexpr int KEY_TAB = 9;
constexpr int KEY_ENTER = 13;  // both Return and keypad Enter
// Either Shift, Ctrl or Alt: held while one of the pair is, hit by a press of either.
constexpr int KEY_SHIFT = 16;
constexpr int KEY_CONTROL = 17;
constexpr int KEY_ALT = 18;
constexpr int KEY_PAUSE = 19;
constexpr int KEY_CAPSLOCK = 20;
constexpr int KEY_ESCAPE = 27;
constexpr int KEY_SPACE = 32;
constexpr int KEY_PAGEUP = 33;
constexpr int KEY_PAGEDOWN = 34;
constexpr int KEY_END = 35;
constexpr int KEY_HOME = 36;
constexpr int KEY_LEFT = 37;
constexpr int KEY_UP = 38;
constexpr int KEY_RIGHT = 39;
constexpr int KEY_DOWN = 40;
constexpr int KEY_PRINTSCREEN = 44;
constexpr int KEY_INSERT = 45;
constexpr int KEY_DELETE = 46;
constexpr int KEY_LSYSTEM = 91;  // the left "Windows" / command key
constexpr int KEY_RSYSTEM = 92;
constexpr int KEY_MENU = 93;  // the application (context menu) key
constexpr int KEY_NUM0 = 96;  // keypad 0..9: 96..105
constexpr int KEY_NUMMULTIPLY = 106;
constexpr int KEY_NUMADD = 107;
constexpr int KEY_NUMSUBTRACT = 109;
constexpr int KEY_NUMDECIMAL = 110;
constexpr int KEY_NUMDIVIDE = 111;
constexpr int KEY_F1 = 112;  // F1..F12: 112..123
constexpr int KEY_NUMLOCK = 144;
constexpr int KEY_SCROLLLOCK = 145;
constexpr int KEY_LSHIFT = 160;
constexpr int KEY_RSHIFT = 161;
constexpr int KEY_LCONTROL = 162;
constexpr int KEY_RCONTROL = 163;
constexpr int KEY_LALT = 164;
constexpr int KEY_RALT = 165;
// Punctuation, by its place on a US layout (the key, not the character it types).
constexpr int KEY_SEMICOLON = 186;
constexpr int KEY_EQUALS = 187;
constexpr int KEY_COMMA = 188;
constexpr int KEY_MINUS = 189;
constexpr int KEY_PERIOD = 190;
constexpr int KEY_SLASH = 191;
constexpr int KEY_GRAVE = 192;
constexpr int KEY_LEFTBRACKET = 219;
constexpr int KEY_BACKSLASH = 220;
constexpr int KEY_RIGHTBRACKET = 221;
constexpr int KEY_APOSTROPHE = 222;

}  // namespace platform
