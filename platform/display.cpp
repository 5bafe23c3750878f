// The display: an SDL2 window with an OpenGL compatibility context, Flip with
// pacing to the display rate (or the virtual clock), frame sinks, and the
// scaled presentation of the display region when the window is larger.
#include "platform/display.h"

#include <GL/glew.h>
#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "platform/clock.h"
#include "platform/clock_internal.h"
#include "platform/draw2d.h"
#include "platform/draw2d_internal.h"
#include "platform/files.h"
#include "platform/input.h"
#include "platform/log.h"

namespace platform {

namespace {

using SteadyClock = std::chrono::steady_clock;

struct DisplayState {
  std::string title;
  bool hide_mouse = false;
  bool force_windowed = false;

  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;
  int width = 0, height = 0, depth = 0, rate = 0;
  int swap_interval = 0;
  std::uint64_t frames = 0;
  std::uint64_t generation = 0;
  GLuint scale_texture = 0;  // copy of the display region for scaled presentation

  // Pacing: tick k is due at tick_base + k / rate seconds.
  bool ticking = false;
  int tick_rate = 0;
  SteadyClock::time_point tick_base;
  std::int64_t tick_count = 0;

  std::vector<std::shared_ptr<FrameSink>> sinks;
  bool sink_failed = false;              // a sink dropped since the last CloseFrameSinks
  std::function<void()> screen_overlay;  // drawn before the swap...
  bool overlay_captured = false;         // ...and before the sinks, or after them
};

// Never destroyed: images held in other statics may ask about the display
// while the process exits.
DisplayState& D() {
  static DisplayState& state = *new DisplayState;
  return state;
}

constexpr int kMaxDisplaySide = 16384;

bool TryCreate(int w, int h, int depth, bool accum) {
  DisplayState& d = D();
  const int bits = depth == 16 ? 5 : 8;
  SDL_GL_ResetAttributes();
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_COMPATIBILITY);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 1);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, bits);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, bits);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, bits);
  const int accum_bits = accum ? 16 : 0;
  SDL_GL_SetAttribute(SDL_GL_ACCUM_RED_SIZE, accum_bits);
  SDL_GL_SetAttribute(SDL_GL_ACCUM_GREEN_SIZE, accum_bits);
  SDL_GL_SetAttribute(SDL_GL_ACCUM_BLUE_SIZE, accum_bits);
  SDL_GL_SetAttribute(SDL_GL_ACCUM_ALPHA_SIZE, accum_bits);

  Uint32 flags = SDL_WINDOW_OPENGL;
  if (depth != 0 && !d.force_windowed) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  const char* title = d.title.empty() ? "Corvane" : d.title.c_str();
  d.window = SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
  if (!d.window) return false;
  d.context = SDL_GL_CreateContext(d.window);
  if (!d.context) {
    SDL_DestroyWindow(d.window);
    d.window = nullptr;
    return false;
  }
  return true;
}

// Waits for the next tick of the display rate. A frame more than one period
// late re-aligns the ticks to now instead of hurrying to catch up.
void Pace(int rate) {
  DisplayState& d = D();
  if (rate <= 0) return;
  const auto now = SteadyClock::now();
  if (!d.ticking || d.tick_rate != rate) {
    d.ticking = true;
    d.tick_rate = rate;
    d.tick_base = now;
    d.tick_count = 0;
  } else {
    const auto period = std::chrono::nanoseconds(1000000000LL / rate);
    const auto due = d.tick_base + std::chrono::nanoseconds(d.tick_count * 1000000000LL / rate);
    if (now < due) {
      std::this_thread::sleep_until(due);
    } else if (now - due > period) {
      d.tick_base = now;
      d.tick_count = 0;
    }
  }
  ++d.tick_count;
}

// Draws the display's texture copy into (x, y, w, h) of the window, GL's
// bottom-left coordinates, with everything else that could tint it switched off.
void DrawRegion(GLuint texture, int win_w, int win_h, int x, int y, int w, int h) {
  glViewport(0, 0, win_w, win_h);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glOrtho(0, win_w, 0, win_h, -1, 1);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glBindTexture(GL_TEXTURE_2D, texture);
  glEnable(GL_TEXTURE_2D);
  glBegin(GL_QUADS);
  glTexCoord2f(0, 0);
  glVertex2i(x, y);
  glTexCoord2f(1, 0);
  glVertex2i(x + w, y);
  glTexCoord2f(1, 1);
  glVertex2i(x + w, y + h);
  glTexCoord2f(0, 1);
  glVertex2i(x, y + h);
  glEnd();
}

// Swaps with the display region shown scaled to fit the larger window (aspect
// kept, black bars), then puts the region back unscaled so the back buffer
// keeps the frame as it was drawn. Every GL state touched is saved and restored.
void SwapScaled(int win_w, int win_h) {
  DisplayState& d = D();
  const int w = d.width, h = d.height;
  glPushAttrib(GL_ALL_ATTRIB_BITS);
  glPushClientAttrib(GL_CLIENT_ALL_ATTRIB_BITS);
  GLint max_units = 1;
  glGetIntegerv(GL_MAX_TEXTURE_UNITS, &max_units);
  for (int unit = max_units - 1; unit >= 0; --unit) {
    glActiveTexture(GL_TEXTURE0 + unit);
    glMatrixMode(GL_TEXTURE);
    glPushMatrix();
    glLoadIdentity();
    for (GLenum target : {GL_TEXTURE_1D, GL_TEXTURE_2D, GL_TEXTURE_3D, GL_TEXTURE_CUBE_MAP,
                          GL_TEXTURE_GEN_S, GL_TEXTURE_GEN_T, GL_TEXTURE_GEN_R, GL_TEXTURE_GEN_Q}) {
      glDisable(target);
    }
  }
  glMatrixMode(GL_PROJECTION);
  glPushMatrix();
  glMatrixMode(GL_MODELVIEW);
  glPushMatrix();
  for (GLenum cap :
       {GL_LIGHTING, GL_DEPTH_TEST, GL_FOG, GL_CULL_FACE, GL_SCISSOR_TEST, GL_BLEND, GL_ALPHA_TEST,
        GL_STENCIL_TEST, GL_COLOR_MATERIAL, GL_COLOR_LOGIC_OP, GL_DITHER}) {
    glDisable(cap);
  }
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
  glColor4f(1, 1, 1, 1);
  glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);

  if (d.scale_texture == 0) {
    glGenTextures(1, &d.scale_texture);
    glBindTexture(GL_TEXTURE_2D, d.scale_texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  }
  glBindTexture(GL_TEXTURE_2D, d.scale_texture);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glReadBuffer(GL_BACK);
  glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 0, 0, w, h);

  const double scale = std::min(static_cast<double>(win_w) / w, static_cast<double>(win_h) / h);
  const int sw = static_cast<int>(w * scale), sh = static_cast<int>(h * scale);
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  DrawRegion(d.scale_texture, win_w, win_h, (win_w - sw) / 2, (win_h - sh) / 2, sw, sh);
  SDL_GL_SwapWindow(d.window);
  // Mesa's software rasteriser may hand the read side a fresh buffer after a
  // resized window's first swap, dropping whatever was drawn before it looked.
  // Reading one pixel settles both sides first, so the restored frame stays.
  GLint pack_buffer = 0;
  if (GLEW_VERSION_2_1) {  // the caller's pixel-pack buffer must not take the pixel
    glGetIntegerv(GL_PIXEL_PACK_BUFFER_BINDING, &pack_buffer);
    glBindBuffer(GL_PIXEL_PACK_BUFFER, 0);
  }
  for (GLenum p : {GL_PACK_ROW_LENGTH, GL_PACK_SKIP_ROWS, GL_PACK_SKIP_PIXELS}) glPixelStorei(p, 0);
  GLubyte probe[4];
  glReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, probe);
  if (pack_buffer) glBindBuffer(GL_PIXEL_PACK_BUFFER, static_cast<GLuint>(pack_buffer));
  DrawRegion(d.scale_texture, win_w, win_h, 0, 0, w, h);

  glMatrixMode(GL_MODELVIEW);
  glPopMatrix();
  glMatrixMode(GL_PROJECTION);
  glPopMatrix();
  for (int unit = max_units - 1; unit >= 0; --unit) {
    glActiveTexture(GL_TEXTURE0 + unit);
    glMatrixMode(GL_TEXTURE);
    glPopMatrix();
  }
  glPopClientAttrib();
  glPopAttrib();
}

void SendToSinks() {
  DisplayState& d = D();
  if (d.sinks.empty()) return;
  PixmapRef frame = ReadBackBuffer();
  if (!frame) return;
  for (auto it = d.sinks.begin(); it != d.sinks.end();) {
    if ((*it)->Frame(*frame, d.frames + 1)) {
      ++it;
    } else {  // a failing sink has reported why; it gets no further frames
      (*it)->Close();
      d.sink_failed = true;
      it = d.sinks.erase(it);
    }
  }
}

class PngFrameSink : public FrameSink {
 public:
  explicit PngFrameSink(std::string dir) : dir_(std::move(dir)) {}
  bool Frame(const Pixmap& frame, std::uint64_t number) override {
    char name[32];
    std::snprintf(name, sizeof name, "/%06llu.png", static_cast<unsigned long long>(number));
    // The display is opaque: its alpha is a constant that would only make the
    // files larger (a show capture's by 15%) and slower to write.
    if (frame.format() == PF_RGB888) return frame.SavePNG(dir_ + name);
    const PixmapRef rgb = frame.Convert(PF_RGB888);
    return rgb && rgb->SavePNG(dir_ + name);
  }

 private:
  std::string dir_;
};

}  // namespace

namespace detail {
std::uint64_t ContextGeneration() {
  return D().generation;
}
}  // namespace detail

void AppTitle(const std::string& title) {
  D().title = title;
  if (D().window) SDL_SetWindowTitle(D().window, title.c_str());
}

void HideMouse() {
  D().hide_mouse = true;
  if (D().window) SDL_ShowCursor(SDL_DISABLE);
}

void ShowMouse() {
  D().hide_mouse = false;
  if (D().window) SDL_ShowCursor(SDL_ENABLE);
}

void ForceWindowed(bool on) {
  D().force_windowed = on;
}

namespace {

// Mesa's software rasteriser starts one thread per core. The program's own
// thread and the X server share those cores, and one thread more keeps them
// all rasterising while another waits (on two cores: the slowest frames a
// sixth faster). Only a default: a value the user set wins, and hardware
// drivers never read it.
void DefaultSoftwareRasterThreads() {
  if (std::getenv("LP_NUM_THREADS") != nullptr) return;
  const unsigned cores = std::thread::hardware_concurrency();
  if (cores == 0) return;
  setenv("LP_NUM_THREADS", std::to_string(std::min(cores + 1, 16u)).c_str(), 0);
}

}  // namespace

bool OpenDisplay(int width, int height, int depth, int rate) {
  DisplayState& d = D();
  if (d.window) CloseDisplay();
  if (width <= 0 || height <= 0 || width > kMaxDisplaySide || height > kMaxDisplaySide ||
      rate < 0) {
    ErrorMessage("display: unsupported mode " + std::to_string(width) + "x" +
                 std::to_string(height) + " at " + std::to_string(rate) + " Hz");
    return false;
  }
  DefaultSoftwareRasterThreads();
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    ErrorMessage(std::string("display: cannot start video: ") + SDL_GetError());
    return false;
  }
  // Without an accumulation buffer the display still works; only
  // anti-aliased rendering has nothing to accumulate into.
  if (!TryCreate(width, height, depth, true) && !TryCreate(width, height, depth, false)) {
    ErrorMessage(std::string("display: cannot open an OpenGL display: ") + SDL_GetError());
    return false;
  }
  SDL_GL_MakeCurrent(d.window, d.context);
  SDL_GL_SetSwapInterval(0);
  d.swap_interval = 0;
  glewExperimental = GL_TRUE;
  glewInit();  // the 2D layer needs only GL 1.3 entry points; failures show later
  while (glGetError() != GL_NO_ERROR) {
  }
  if (d.hide_mouse) SDL_ShowCursor(SDL_DISABLE);
  d.width = width;
  d.height = height;
  d.depth = depth;
  d.rate = rate;
  d.scale_texture = 0;
  d.ticking = false;
  ++d.generation;
  detail::Setup2DState(width, height);
  PollSystem();
  return true;
}

void CloseDisplay() {
  DisplayState& d = D();
  if (!d.window) return;
  if (d.scale_texture) glDeleteTextures(1, &d.scale_texture);
  d.scale_texture = 0;
  ++d.generation;  // every texture of this context is gone with it
  SDL_GL_DeleteContext(d.context);
  SDL_DestroyWindow(d.window);
  d.context = nullptr;
  d.window = nullptr;
  d.width = d.height = d.depth = d.rate = 0;
  // SDL's video stays up for the process: restarting it can come back with a
  // different (EGL-only) driver, where the GL loader finds no GLX display.
}

bool DisplayIsOpen() {
  return D().window != nullptr;
}
int DisplayWidth() {
  return D().width;
}
int DisplayHeight() {
  return D().height;
}
int DisplayDepth() {
  return D().depth;
}
int DisplayRate() {
  return D().rate;
}
std::uint64_t FramesPresented() {
  return D().frames;
}

void WindowPixelSize(int& w, int& h) {
  w = h = 0;
  if (D().window && !detail::CurrentDrawableSize(w, h)) SDL_GL_GetDrawableSize(D().window, &w, &h);
}

void Flip(int sync) {
  DisplayState& d = D();
  PollSystem();
  if (!d.window) return;
  if (d.screen_overlay && d.overlay_captured) d.screen_overlay();
  SendToSinks();
  if (d.screen_overlay && !d.overlay_captured) d.screen_overlay();
  if (VirtualClock()) {
    detail::CountVirtualFrame(d.rate);
  } else if (sync < 0) {
    Pace(d.rate);
  }
  const int interval = sync == 1 && !VirtualClock() ? 1 : 0;
  if (interval != d.swap_interval) {
    SDL_GL_SetSwapInterval(interval);
    d.swap_interval = interval;
  }
  int win_w = 0, win_h = 0;
  WindowPixelSize(win_w, win_h);
  if (win_w > d.width || win_h > d.height) {
    SwapScaled(win_w, win_h);
  } else {
    SDL_GL_SwapWindow(d.window);
  }
  ++d.frames;
  Image::ReleaseIdle();
}

void SkipFrame() {
  DisplayState& d = D();
  if (d.window && VirtualClock()) detail::CountVirtualFrame(d.rate);
}

void SetScreenOverlay(std::function<void()> draw, bool captured) {
  D().screen_overlay = std::move(draw);
  D().overlay_captured = captured;
}

void ResizeWindow(int w, int h) {
  if (D().window && w > 0 && h > 0) SDL_SetWindowSize(D().window, w, h);
  PollSystem();
}

void AddFrameSink(std::shared_ptr<FrameSink> sink) {
  if (sink) D().sinks.push_back(std::move(sink));
}

bool FrameSinksFailed() {
  return D().sink_failed;
}

bool CloseFrameSinks() {
  auto sinks = std::move(D().sinks);
  D().sinks.clear();
  bool ok = !D().sink_failed;
  D().sink_failed = false;
  for (auto& sink : sinks) ok = sink->Close() && ok;
  return ok;
}

std::shared_ptr<FrameSink> MakePngFrameSink(const std::string& dir) {
  if (FileType(dir) != FILETYPE_DIR && !CreateDir(dir, true)) {
    ErrorMessage(dir + ": cannot create the capture directory");
    return nullptr;
  }
  // A file that would grow past the process's size limit shows as a failed
  // write ("File too large") instead of killing the program.
  std::signal(SIGXFSZ, SIG_IGN);
  std::string why;
  if (!WritableDir(dir, why)) {
    ErrorMessage(dir + ": cannot write the capture there: " + why);
    return nullptr;
  }
  return std::make_shared<PngFrameSink>(dir);
}

bool SaveScreenshot(const std::string& file) {
  PixmapRef frame = ReadBackBuffer();
  if (!frame) {
    ErrorMessage(file + ": no screenshot, the display is not open");
    return false;
  }
  return frame->SavePNG(file);
}

PixmapRef ReadBackBuffer() {
  if (!D().window) return nullptr;
  return GrabPixmap(0, 0, D().width, D().height);
}

}  // namespace platform
