// The show's command-line options.
#include "demo/options.h"

#include <charconv>

namespace ostrovar {

namespace {

// A whole positive decimal count, nothing else.
bool ParseCount(const std::string& text, long long& out) {
  if (text.empty() || text[0] == '-' || text[0] == '+') return false;
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && ptr == end && out > 0;
}

}  // namespace

ParseResult ParseOptions(const std::vector<std::string>& args, Options& options,
                         std::string& error) {
  for (std::size_t i = 0; i < args.size(); ++i) {
    std::string arg = args[i];
    std::string value;
    bool has_value = false;
    if (const auto eq = arg.find('='); arg.rfind("--", 0) == 0 && eq != std::string::npos) {
      value = arg.substr(eq + 1);
      arg = arg.substr(0, eq);
      has_value = true;
    }
    const bool takes_value = arg == "--frames" || arg == "--capture";
    if (takes_value && !has_value) {
      if (i + 1 >= args.size()) {
        error = arg + " needs a value";
        return ParseResult::kError;
      }
      value = args[++i];
    } else if (!takes_value && has_value) {
      error = arg + " takes no value";
      return ParseResult::kError;
    }
    if (arg == "--help" || arg == "-h") {
      return ParseResult::kHelp;
    } else if (arg == "--window") {
      options.window = true;
    } else if (arg == "--bench") {
      options.bench = true;
    } else if (arg == "--fast") {
      options.fast = true;
    } else if (arg == "--inspect") {
      options.inspect = true;
    } else if (arg == "--frames") {
      if (!ParseCount(value, options.frames)) {
        error = "--frames needs a positive whole number, not \"" + value + "\"";
        return ParseResult::kError;
      }
    } else if (arg == "--capture") {
      if (value.empty()) {
        error = "--capture needs a folder or a video file";
        return ParseResult::kError;
      }
      options.capture = value;
    } else {
      error = "unknown option \"" + args[i] + "\"";
      return ParseResult::kError;
    }
  }
  return ParseResult::kRun;
}

std::string Usage(const std::string& program) {
  return "usage: " + program +
         " [--window] [--frames N] [--capture DIR|FILE] [--bench] [--help]\n"
         "  --window        play in a window instead of full screen\n"
         "  --frames N      stop after N presented frames\n"
         "  --capture DIR   write every frame as DIR/000001.png ... on a virtual clock\n"
         "  --capture FILE  encode the show with its soundtrack into FILE (.mp4, .mkv or\n"
         "                  .webm, through ffmpeg) on a virtual clock\n"
         "  --bench         run the show unpaced in a window; print per-scene frame\n"
         "                  times, start-up time and peak memory\n"
         "  --help          show this text\n"
         "Captures and --bench end by themselves a second after the closing fade and\n"
         "the music are over; the show itself ends only with Escape.\n";
}

}  // namespace ostrovar
