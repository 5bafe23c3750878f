// The show's command line. Without arguments it plays full screen until
// Escape; the options are for development and capture:
//   --window         a window instead of full screen
//   --frames N       stop after N frames
//   --capture DIR    virtual clock, every frame written as DIR/000001.png ...
//   --capture F.mp4  virtual clock, the show encoded with its soundtrack
//                    (.mp4, .mkv or .webm; needs ffmpeg)
//   --bench          virtual clock, windowed, no pacing: per-scene frame
//                    times, start-up time and peak memory on standard output
//   --help           usage on standard output
#pragma once

#include <string>
#include <vector>

namespace ostrovar {

struct Options {
  bool window = false;
  long long frames = -1;  // -1: until Escape
  std::string capture;    // empty: no capture; a video file or a PNG folder
  bool bench = false;
  bool fast = false;     // opt-in cheaper look (departs from the designed one)
  bool inspect = false;  // the engine's inspector drawn over the show's scene graph
};

enum class ParseResult { kRun, kHelp, kError };

// Parses the arguments after the program name. On kError, `error` says why.
ParseResult ParseOptions(const std::vector<std::string>& args, Options& options,
                         std::string& error);
std::string Usage(const std::string& program);

}  // namespace ostrovar
