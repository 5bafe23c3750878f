// The mouse, keyboard, window size and screenshot services of corvane.h, fed
// with real SDL events pushed onto the queue the engine pumps (as the window
// system would deliver them), and the screenshot read back by SDL_image.
// Every test runs in its own process; each opens a 64 x 48 window.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "engine/corvane.h"
#include "platform/clock.h"
#include "platform/display.h"
#include "platform/input.h"
#include "support/error_capture.h"
#include "support/gl_fixture.h"
#include "support/test_support.h"

using namespace corvane;

namespace {

constexpr int kW = 64, kH = 48;

class Input : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(testsupport::OpenEngineDisplay(kW, kH));
    window_id_ = SDL_GetWindowID(SDL_GL_GetCurrentWindow());
    SDL_PumpEvents();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);  // the window's own start-up events
    FlushMouse();
    FlushKeys();
  }

  void Push(SDL_Event& e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }
  void Motion(int x, int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.windowID = window_id_;
    e.motion.x = x;
    e.motion.y = y;
    Push(e);
  }
  void Button(Uint8 button, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.windowID = window_id_;
    e.button.button = button;
    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.button.x = 5;
    e.button.y = 6;
    Push(e);
  }
  void Wheel(int y, bool flipped) {
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.windowID = window_id_;
    e.wheel.y = y;
    e.wheel.direction = flipped ? SDL_MOUSEWHEEL_FLIPPED : SDL_MOUSEWHEEL_NORMAL;
    Push(e);
  }
  void Key(SDL_Scancode scancode, bool down, bool repeat = false) {
    SDL_Event e{};
    e.key.repeat = repeat ? 1 : 0;
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.windowID = window_id_;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.scancode = scancode;
    e.key.keysym.sym = SDL_GetKeyFromScancode(scancode);
    Push(e);
  }

  Uint32 window_id_ = 0;
};

TEST_F(Input, PointerPositionAndMovementInDisplayPixels) {
  Motion(10, 20);
  EXPECT_EQ(MouseX(), 10);
  EXPECT_EQ(MouseY(), 20);
  FlushMouse();  // movement is measured from here
  Motion(13, 15);
  EXPECT_EQ(MouseXSpeed(), 3);
  EXPECT_EQ(MouseYSpeed(), -5);
  EXPECT_EQ(MouseXSpeed(), 0);  // since the previous query
  EXPECT_EQ(MouseYSpeed(), 0);
  Motion(3, 40);
  EXPECT_EQ(MouseXSpeed(), -10);
  EXPECT_EQ(MouseYSpeed(), 25);
}

TEST_F(Input, ButtonsHeldAndHitInTheirOwnNumbers) {
  // SDL numbers the middle button 2 and the right 3; here right is 2, middle 3.
  Button(SDL_BUTTON_RIGHT, true);
  EXPECT_EQ(MouseDown(kMouseRight), 1);
  EXPECT_EQ(MouseDown(kMouseMiddle), 0);
  EXPECT_EQ(MouseDown(kMouseRight), 1);  // asking does not release it
  EXPECT_EQ(MouseHit(kMouseRight), 1);
  EXPECT_EQ(MouseHit(kMouseRight), 0);
  Button(SDL_BUTTON_RIGHT, false);
  EXPECT_EQ(MouseDown(kMouseRight), 0);
  Button(SDL_BUTTON_MIDDLE, true);
  Button(SDL_BUTTON_MIDDLE, false);
  Button(SDL_BUTTON_MIDDLE, true);
  EXPECT_EQ(MouseDown(kMouseMiddle), 1);
  EXPECT_EQ(MouseHit(kMouseMiddle), 2);
  Button(SDL_BUTTON_X2, true);
  EXPECT_EQ(MouseDown(5), 1);
  EXPECT_EQ(MouseX(), 5);  // a press carries the pointer's position
  FlushMouse();
  EXPECT_EQ(MouseDown(kMouseMiddle), 0);
  EXPECT_EQ(MouseHit(5), 0);
}

TEST_F(Input, WheelCountsClicksAwayFromTheUser) {
  Wheel(2, false);
  Wheel(-1, true);  // "natural" scrolling reports the other sign
  Wheel(-1, false);
  EXPECT_EQ(MouseZ(), 2);
  EXPECT_EQ(MouseZSpeed(), 2);
  EXPECT_EQ(MouseZSpeed(), 0);
  Wheel(-3, false);
  EXPECT_EQ(MouseZ(), -1);
  EXPECT_EQ(MouseZSpeed(), -3);
  Wheel(4, false);
  FlushMouse();  // the turn since the last query is forgotten, not the total
  EXPECT_EQ(MouseZSpeed(), 0);
  EXPECT_EQ(MouseZ(), 3);
}

// A button or key let go while another window has the focus never reports
// its release: losing the focus releases everything held.
TEST_F(Input, LosingTheFocusReleasesHeldButtonsAndKeys) {
  Button(SDL_BUTTON_LEFT, true);
  Key(SDL_SCANCODE_A, true);
  ASSERT_EQ(MouseDown(kMouseLeft), 1);
  ASSERT_EQ(KeyDown('A'), 1);
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.windowID = window_id_;
  e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  Push(e);
  EXPECT_EQ(MouseDown(kMouseLeft), 0);
  EXPECT_EQ(KeyDown('A'), 0);
  EXPECT_EQ(MouseHit(kMouseLeft), 1);  // the press itself happened
}

TEST_F(Input, PointerHiddenAndShownAgain) {
  HidePointer();
  EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_DISABLE);
  ShowPointer();
  EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_ENABLE);
}

TEST_F(Input, ButtonNumbersOutsideOneToFiveAreReported) {
  for (int button : {0, 6, -1}) {
    ErrorCapture errors;
    EXPECT_EQ(MouseDown(button), 0);
    EXPECT_TRUE(errors.OneLineNaming("MouseDown: button " + std::to_string(button)));
  }
  ErrorCapture errors;
  EXPECT_EQ(MouseHit(9), 0);
  EXPECT_TRUE(errors.OneLineNaming("MouseHit: button 9"));
}

TEST_F(Input, MoveMouseSetsThePositionAndTheSpeedBase) {
  MoveMouse(30, 25);
  EXPECT_EQ(MouseX(), 30);
  EXPECT_EQ(MouseY(), 25);
  EXPECT_EQ(MouseXSpeed(), 0);
  Motion(33, 25);
  EXPECT_EQ(MouseXSpeed(), 3);
  MoveMouse(1000, -5);  // clamped to the display
  EXPECT_EQ(MouseX(), kW - 1);
  EXPECT_EQ(MouseY(), 0);
  // The X server's own report of the warp lands on the same pixel.
  platform::Delay(50);
  EXPECT_EQ(MouseX(), kW - 1);
  EXPECT_EQ(MouseY(), 0);
}

// A window twice the display's width and three times its height shows the
// display scaled by 2 with 24-pixel bars above and below; one three times as
// wide and twice as high, with 32-pixel bars left and right: window points map
// back to display pixels.
TEST_F(Input, ScaledWindowMapsToDisplayPixels) {
  platform::ResizeWindow(kW * 2, kH * 3);
  int win_w = 0, win_h = 0;
  for (int i = 0; i < 50 && win_h != kH * 3; ++i) {  // the X server may take a moment
    platform::Delay(20);
    platform::PollSystem();
    platform::WindowPixelSize(win_w, win_h);
  }
  ASSERT_EQ(win_h, kH * 3);
  Motion(21, 24 + 31);
  EXPECT_EQ(MouseX(), 10);
  EXPECT_EQ(MouseY(), 15);
  Motion(0, 10);  // over the upper bar
  EXPECT_LT(MouseY(), 0);
  MoveMouse(40, 30);
  EXPECT_EQ(MouseX(), 40);
  EXPECT_EQ(MouseY(), 30);
  EXPECT_EQ(GraphicsWidth(), kW);  // the display keeps its size
  EXPECT_EQ(GraphicsHeight(), kH);

  platform::ResizeWindow(kW * 3, kH * 2);
  for (int i = 0; i < 50 && win_w != kW * 3; ++i) {
    platform::Delay(20);
    platform::PollSystem();
    platform::WindowPixelSize(win_w, win_h);
  }
  ASSERT_EQ(win_w, kW * 3);
  Motion(32 + 21, 31);
  EXPECT_EQ(MouseX(), 10);
  EXPECT_EQ(MouseY(), 15);
  Motion(10, 31);  // over the left bar
  EXPECT_LT(MouseX(), 0);
  // Clamped to the display's last pixel, not to the window (which SDL keeps
  // the pointer in): here the window reaches past the display's right edge.
  MoveMouse(1000, 1000);
  EXPECT_EQ(MouseX(), kW - 1);
  EXPECT_EQ(MouseY(), kH - 1);
}

TEST_F(Input, EveryKeyHasItsCodeAndModifiersCountEitherSide) {
  struct Case {
    SDL_Scancode scancode;
    int key;
  };
  const Case cases[] = {
      {SDL_SCANCODE_KP_5, kKeyPad0 + 5},
      {SDL_SCANCODE_KP_0, kKeyPad0},
      {SDL_SCANCODE_F11, kKeyF11},
      {SDL_SCANCODE_F1, kKeyF1},
      {SDL_SCANCODE_HOME, kKeyHome},
      {SDL_SCANCODE_DELETE, kKeyDelete},
      {SDL_SCANCODE_PAGEDOWN, kKeyPageDown},
      {SDL_SCANCODE_LEFTBRACKET, kKeyLeftBracket},
      {SDL_SCANCODE_APOSTROPHE, kKeyApostrophe},
      {SDL_SCANCODE_KP_DIVIDE, kKeyPadDivide},
      {SDL_SCANCODE_Q, 'Q'},
      {SDL_SCANCODE_0, '0'},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(SDL_GetScancodeName(c.scancode));
    Key(c.scancode, true);
    EXPECT_EQ(KeyDown(c.key), 1);
    EXPECT_EQ(KeyHit(c.key), 1);
    Key(c.scancode, false);
    EXPECT_EQ(KeyDown(c.key), 0);
  }
  Key(SDL_SCANCODE_RCTRL, true);
  EXPECT_EQ(KeyDown(kKeyControl), 1);
  EXPECT_EQ(KeyDown(kKeyRControl), 1);
  EXPECT_EQ(KeyDown(kKeyLControl), 0);
  Key(SDL_SCANCODE_LCTRL, true);
  Key(SDL_SCANCODE_RCTRL, false);
  EXPECT_EQ(KeyDown(kKeyControl), 1);  // the left one is still held
  Key(SDL_SCANCODE_LCTRL, false);
  EXPECT_EQ(KeyDown(kKeyControl), 0);
  EXPECT_EQ(KeyHit(kKeyControl), 2);
  EXPECT_EQ(KeyHit(kKeyLControl), 1);
  Key(SDL_SCANCODE_LSHIFT, true);
  EXPECT_EQ(KeyDown(kKeyShift), 1);
  EXPECT_EQ(KeyDown(kKeyAlt), 0);
  // A key held down repeats; the repeats are not new presses.
  Key(SDL_SCANCODE_B, true);
  Key(SDL_SCANCODE_B, true, true);
  Key(SDL_SCANCODE_B, true, true);
  EXPECT_EQ(KeyHit('B'), 1);
  EXPECT_EQ(KeyDown('B'), 1);
}

// Top half red, bottom half blue, through two cameras' viewports; the PNG has
// the display's size and the same pixels as the back buffer, top row first.
TEST_F(Input, ScreenshotWritesTheFrameDrawnSoFar) {
  TCamera* top = CreateCamera(nullptr);
  CameraViewport(top, 0, 0, kW, kH / 2);
  CameraClsColor(top, 255, 0, 0);
  TCamera* bottom = CreateCamera(nullptr);
  CameraViewport(bottom, 0, kH / 2, kW, kH / 2);
  CameraClsColor(bottom, 0, 0, 255);
  RenderWorld();
  const testsupport::Rgba upper = testsupport::ReadPixel(3, 2);
  const testsupport::Rgba lower = testsupport::ReadPixel(3, kH - 3);
  ASSERT_FALSE(testsupport::Near(upper, lower.r, lower.g, lower.b)) << "one colour everywhere";
  const std::string file = testsupport::MakeTempDir("screenshot") + "/shot.png";
  ASSERT_EQ(SaveScreenshot(file), 0);
  SDL_Surface* loaded = IMG_Load(file.c_str());
  ASSERT_NE(loaded, nullptr) << IMG_GetError();
  SDL_Surface* shot = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  ASSERT_NE(shot, nullptr);
  EXPECT_EQ(shot->w, kW);
  EXPECT_EQ(shot->h, kH);
  auto pixel = [&](int x, int y) {
    const Uint8* p = static_cast<const Uint8*>(shot->pixels) + y * shot->pitch + x * 4;
    return testsupport::Rgba{p[0], p[1], p[2], p[3]};
  };
  for (const auto& [y, expected] : {std::pair{2, upper}, std::pair{kH - 3, lower}}) {
    const testsupport::Rgba got = pixel(3, y);
    EXPECT_TRUE(testsupport::Near(got, expected.r, expected.g, expected.b, 0))
        << "row " << y << ": " << got.r << "," << got.g << "," << got.b;
  }
  SDL_FreeSurface(shot);

  ErrorCapture errors;
  const std::string bad = testsupport::MakeTempDir("screenshot") + "/no/such/folder/shot.png";
  EXPECT_EQ(SaveScreenshot(bad), -1);
  EXPECT_TRUE(errors.OneLineNaming(bad)) << errors.lines.size() << " lines";
}

TEST(InputWithoutDisplay, ScreenshotAndSizesBeforeGraphics3D) {
  EXPECT_EQ(GraphicsWidth(), 0);
  EXPECT_EQ(GraphicsHeight(), 0);
  EXPECT_EQ(MouseX(), 0);
  EXPECT_EQ(MoveMouse(5, 5), 0);  // nothing to move; no crash
  ErrorCapture errors;
  EXPECT_EQ(SaveScreenshot("early.png"), -1);
  EXPECT_TRUE(errors.OneLineNaming("early.png"));
}

}  // namespace
