// The show's command line. Without arguments it plays full screen until
// Escape; the options are for development, capture and making shows (see
// Usage for the list, grouped as --help prints it).
#pragma once

#include <string>
#include <vector>

namespace ostrovar {

struct Options {
  // Playing.
  bool window = false;
  long long frames = -1;  // -1: until Escape
  bool fast = false;      // opt-in cheaper look (departs from the designed one)
  bool inspect = false;   // the engine's inspector drawn over the show's scene graph
  // Capture and measurement.
  std::string capture;     // empty: no capture; a video file or a PNG folder
  bool overwrite = false;  // --capture may replace an earlier capture's files
  bool bench = false;
  // Making a show.
  std::string script;             // the sync script every mode reads; empty: the show's own
  bool events = false;            // print the event reference and exit
  bool check = false;             // check the script, report, exit (0 clean, 1 errors)
  std::string check_script;       // --check's own argument (also copied to `script`)
  std::string from;               // start at a marker or a time; empty: the beginning
  bool watch = false;             // reload the script when it changes on disk
  bool timeline = false;          // the timeline overlay on screen
  bool timeline_capture = false;  // ... and in captured frames too
};

enum class ParseResult { kRun, kHelp, kError };

// Parses the arguments after the program name. On kError, `error` says why.
ParseResult ParseOptions(const std::vector<std::string>& args, Options& options,
                         std::string& error);
std::string Usage(const std::string& program);

}  // namespace ostrovar
