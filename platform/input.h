// Keyboard: hits of a key since the previous query, and held keys. Key codes are the classic
// virtual-key numbers (keys.h). Closing the window counts as an Escape hit.
#pragma once

#include "platform/keys.h"

namespace platform {

int KeyHit(int key);                   // hits since the last query of this key; pumps events first
bool KeyDown(int key);                 // whether the key is held now; pumps events first
void FlushKeys();                      // forgets the hits and the held keys
void PollSystem();                     // pumps window events (also done by Flip and KeyHit)
void PostKeyHit(int key);              // for tests and tools: counts as a real hit
void PostKeyDown(int key, bool down);  // for tests: a press (counted as a hit) or a release

}  // namespace platform
