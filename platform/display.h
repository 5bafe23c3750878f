// The display: an SDL2 window with an OpenGL compatibility context
// (double-buffered, depth and accumulation buffers), presentation paced to the
// display rate, and capture of presented frames.
//
// Everything drawn works in the display's own pixel coordinates (e.g. 640 x 480,
// the bottom-left region of the GL framebuffer). When a full-screen window is
// larger, Flip shows that region scaled to fit, aspect kept, with black bars.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/pixmap.h"

namespace platform {

// Application settings, taken before the display opens.
void AppTitle(const std::string& title);
void HideMouse();  // also once the display is open
void ForceWindowed(bool on);  // --window: a window even for a non-zero depth

// Opens the display: depth 0 = a window, otherwise full screen at that depth.
// False, with a message on the error channel, when it cannot be opened.
bool OpenDisplay(int width, int height, int depth, int rate);
void CloseDisplay();
bool DisplayIsOpen();
int DisplayWidth();
int DisplayHeight();
int DisplayDepth();
int DisplayRate();
// The window's own size in pixels: the display size, or larger when full screen.
void WindowPixelSize(int& w, int& h);
// Resizes a windowed display's window; the display keeps its size and is
// shown scaled to fit, as on a larger full screen.
void ResizeWindow(int w, int h);

// Presents the back buffer. sync -1: wait for the next 1/rate-second tick
// (whatever vsync does); 0: at once; 1: vsync. On the virtual clock nothing
// waits and the clock advances by 1000/rate ms. Frame sinks see every frame.
void Flip(int sync = -1);
std::uint64_t FramesPresented();
// Moves the virtual clock on by one frame, as presenting one would, without
// drawing, presenting or capturing anything (how a seek runs the frames it
// skips). Does nothing on the real clock; FramesPresented does not count it.
void SkipFrame();
// Drawn over every frame in Flip, just before it is shown: after the frame
// sinks have read it (it reaches the screen but no capture), or with
// `captured` before them (captures have it too). Empty: nothing.
void SetScreenOverlay(std::function<void()> draw, bool captured = false);

// Capture: each presented frame (display-sized RGBA, top row first) goes to the
// sink with its 1-based number. Sinks are closed by CloseFrameSinks / ExitProcess.
// A sink that fails (Frame or Close false) has said why on the error channel;
// a failed Frame drops the sink, which gets no further frames.
class FrameSink {
 public:
  virtual ~FrameSink() = default;
  virtual bool Frame(const Pixmap& frame, std::uint64_t number) = 0;
  virtual bool Close() { return true; }
};
void AddFrameSink(std::shared_ptr<FrameSink> sink);
// Whether a sink has failed since the last CloseFrameSinks.
bool FrameSinksFailed();
// Closes every sink. False when one of them failed, now or on an earlier frame:
// the capture is incomplete.
bool CloseFrameSinks();
// Writes DIR/000001.png, DIR/000002.png, ... as RGB (creates DIR). Null, with
// a message naming DIR and the cause, when DIR cannot be created or written.
std::shared_ptr<FrameSink> MakePngFrameSink(const std::string& dir);

// Writes the frame drawn so far (the back buffer, display-sized) to `file` as
// a PNG. False, with a message naming the file, when there is no display or
// the file cannot be written.
bool SaveScreenshot(const std::string& file);

// Reads the display-sized back buffer (top row first) as RGBA.
PixmapRef ReadBackBuffer();

}  // namespace platform
