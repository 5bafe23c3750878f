// Flat function layer: the application services a program around the engine
// needs from the platform (keys, the millisecond clock, frame presentation,
// frame capture and the options every Corvane program shares), so a program
// includes corvane.h and nothing else.
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/corvane.h"
#include "platform/clock.h"
#include "platform/display.h"
#include "platform/input.h"
#include "platform/log.h"

namespace corvane {

namespace {

long g_frame_limit = -1;  // --frames N; -1 = no limit

}  // namespace

int KeyHit(int key) {
  return platform::KeyHit(key);
}
int KeyDown(int key) {
  return platform::KeyDown(key) ? 1 : 0;
}
int FlushKeys() {
  platform::FlushKeys();
  return 0;
}
int Millisecs() {
  return platform::Millisecs();
}

int SetLogLevel(int level) {
  if (level < kLogOff || level > kLogTrace) {
    platform::ErrorMessage("SetLogLevel: level " + std::to_string(level) +
                           " is not 0..4 (off, error, warning, info, trace); ignored");
    return -1;
  }
  return platform::SetLogLevel(level);
}

int AppTitle(const std::string& title) {
  platform::AppTitle(title);
  return 0;
}
int GraphicsOpen() {
  return platform::DisplayIsOpen() ? 1 : 0;
}
int Flip(int sync) {
  platform::Flip(sync);
  return 0;
}
int EndGraphics() {
  platform::CloseFrameSinks();
  platform::CloseDisplay();
  return 0;
}

int CaptureFrames(const std::string& dir) {
  if (platform::DisplayIsOpen()) {
    // The clock of an open display has already run on real time.
    platform::ErrorMessage("CaptureFrames(" + dir + "): call it before Graphics3D");
    return -1;
  }
  std::shared_ptr<platform::FrameSink> sink = platform::MakePngFrameSink(dir);
  if (!sink) return -1;  // the platform has named the folder
  platform::SetVirtualClock(true);
  platform::AddFrameSink(std::move(sink));
  return 0;
}

int AppArgs(int argc, char** argv) {
  const char* program = argc > 0 ? argv[0] : "program";
  int kept = argc > 0 ? 1 : 0;
  for (int i = kept; i < argc; ++i) {
    const char* arg = argv[i];
    const bool takes_value =
        std::strcmp(arg, "--capture") == 0 || std::strcmp(arg, "--frames") == 0;
    if (takes_value && i + 1 >= argc) {
      platform::ErrorMessage(std::string(program) + ": " + arg + " needs a value");
      return -1;
    }
    if (std::strcmp(arg, "--capture") == 0) {
      if (CaptureFrames(argv[++i]) != 0) return -1;
    } else if (std::strcmp(arg, "--frames") == 0) {
      const char* value = argv[++i];
      char* end = nullptr;
      const long n = std::strtol(value, &end, 10);
      if (end == value || *end != '\0' || n < 0) {
        platform::ErrorMessage(std::string(program) +
                               ": --frames wants a whole number >= 0, not \"" + value + "\"");
        return -1;
      }
      g_frame_limit = n;
    } else if (std::strcmp(arg, "--window") == 0) {
      platform::ForceWindowed(true);
    } else {
      argv[kept++] = argv[i];
    }
  }
  if (kept < argc) argv[kept] = nullptr;
  return kept;
}

int AppRunning() {
  if (g_frame_limit >= 0 &&
      platform::FramesPresented() >= static_cast<std::uint64_t>(g_frame_limit)) {
    return 0;
  }
  return platform::KeyHit(platform::KEY_ESCAPE) > 0 ? 0 : 1;
}

}  // namespace corvane
