// Mouse: the pointer's position in display pixels, its movement between
// queries, buttons held and hit, and the wheel. Positions are in the display's
// own coordinates (x right, y down from the top-left), also when a larger
// window shows the display scaled with bars: they are what CameraPick and the
// 2D layer take. Every query pumps window events first.
#pragma once

namespace platform {

// Buttons: 1 left, 2 right, 3 middle, 4 and 5 the side buttons.
constexpr int MOUSE_LEFT = 1;
constexpr int MOUSE_RIGHT = 2;
constexpr int MOUSE_MIDDLE = 3;
constexpr int MOUSE_BUTTONS = 5;

int MouseX();
int MouseY();
int MouseWheel();  // wheel clicks since start, away from the user positive
// Movement since the previous call of the same function (display pixels or
// wheel clicks); MoveMouse sets the point the next movement is measured from.
int MouseXSpeed();
int MouseYSpeed();
int MouseWheelSpeed();
bool MouseDown(int button);
int MouseHit(int button);  // presses since the last query of this button
void FlushMouse();         // forgets presses, held buttons and pending movement
// Puts the pointer at display pixel (x, y); clamped to the display.
void MoveMouse(int x, int y);
void ShowMouse();  // HideMouse (display.h) undone

}  // namespace platform
