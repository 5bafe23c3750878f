// Keyboard: hits of a key since the previous query, and held keys. Key codes are the classic
// virtual-key numbers: Escape 27, keypad 0..9 = 96..105, multiply 106, plus 107,
// minus 109, divide 111. Closing the window counts as an Escape hit.
#pragma once

namespace platform {

constexpr int KEY_ESCAPE = 27;
constexpr int KEY_NUM0 = 96;
constexpr int KEY_NUMMULTIPLY = 106;
constexpr int KEY_NUMADD = 107;
constexpr int KEY_NUMSUBTRACT = 109;
constexpr int KEY_NUMDIVIDE = 111;

int KeyHit(int key);                   // hits since the last query of this key; pumps events first
bool KeyDown(int key);                 // whether the key is held now; pumps events first
void FlushKeys();                      // forgets the hits and the held keys
void PollSystem();                     // pumps window events (also done by Flip and KeyHit)
void PostKeyHit(int key);              // for tests and tools: counts as a real hit
void PostKeyDown(int key, bool down);  // for tests: a press (counted as a hit) or a release

}  // namespace platform
