// Private to the platform layer: the keyboard's event pump hands mouse events
// to the mouse's state.
#pragma once

union SDL_Event;

namespace platform::detail {

void MouseEvent(const SDL_Event& e);  // motion, buttons and wheel; other events ignored
void MouseFocusLost();                // buttons released elsewhere never report it

}  // namespace platform::detail
