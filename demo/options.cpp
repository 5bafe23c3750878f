// The show's command-line options, parsed with CLI11. Options come in three
// groups (playing, capture and measurement, making a show); --check runs
// alone, every other combination is allowed.
#include "demo/options.h"

#include <CLI/CLI.hpp>

#include <charconv>
#include <memory>

namespace ostrovar {

namespace {

// Group names head the sections of the help text.
constexpr const char* kPlaying = "Playing";
constexpr const char* kCapture = "Capture and measurement";
constexpr const char* kMaking = "Making a show";

// Empty when `text` is a whole positive decimal count, else why not.
std::string PositiveCount(const std::string& text) {
  // Examples: "30" passes. "0" and "-5" fail on n <= 0, "3x" fails on ptr != end, and a number too
  // large for long long fails on ec. A leading "+" is refused explicitly, so it gets the same
  // message. An empty result means valid, as CLI11 validators expect.
  long long n = 0;
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, n);
  if (text.empty() || text[0] == '+' || ec != std::errc() || ptr != end || n <= 0)
    return "needs a positive whole number, not \"" + text + "\"";
  return "";
}

std::unique_ptr<CLI::App> MakeApp(const std::string& program, Options& o) {
  auto app = std::make_unique<CLI::App>(
      "Ostrovar!!! by Zavrel Studios 2009, a real-time demo. Without options it plays full\n"
      "screen until Escape.",
      program);
  // Width of the option column in the help text.
  app->get_formatter()->column_width(26);
  app->set_help_flag("-h,--help", "Show this text and exit");
  // Defaults are not printed in the help.
  app->option_defaults()->always_capture_default(false);

  CLI::Option* window =
      app->add_flag("--window", o.window, "A window instead of full screen")->group(kPlaying);
  CLI::Option* frames = app->add_option("--frames", o.frames, "End after N presented frames")
                            ->type_name("N")
                            ->check(PositiveCount)
                            ->group(kPlaying);
  CLI::Option* fast =
      app->add_flag("--fast", o.fast,
                    "A cheaper look: glow from the finished frame, cube map refreshed by turns")
          ->group(kPlaying);
  CLI::Option* inspect =
      app->add_flag("--inspect", o.inspect, "The engine's inspector over the scene graph")
          ->group(kPlaying);

  CLI::Option* capture =
      app->add_option("--capture", o.capture,
                      "Virtual clock; every frame as DIR/000001.png ..., or the show with\n"
                      "its soundtrack encoded into FILE (.mp4, .mkv or .webm, needs ffmpeg)")
          ->type_name("DIR|FILE")
          ->check([](const std::string& v) {
            // Rejects only an empty value; whether it is a folder or a video file is decided
            // later.
            return v.empty() ? std::string("needs a folder or a video file") : std::string();
          })
          ->group(kCapture);
  CLI::Option* overwrite =
      app->add_flag("--overwrite", o.overwrite,
                    "Let --capture replace the frames already in DIR, or FILE (they are\n"
                    "removed first); without it such a capture is refused")
          ->group(kCapture);
  CLI::Option* bench =
      app->add_flag("--bench", o.bench,
                    "Virtual clock, unpaced, windowed: per-scene frame times, start-up\n"
                    "time and peak memory")
          ->group(kCapture);

  CLI::Option* script =
      app->add_option("--script", o.script,
                      "The sync script to play, capture, check, watch or seek in, instead\n"
                      "of the show's own data/sincro.script")
          ->type_name("FILE")
          ->check([](const std::string& v) {
            return v.empty() ? std::string("needs a file") : std::string();
          })
          ->group(kMaking);
  CLI::Option* events =
      app->add_flag("--events", o.events,
                    "Print every event of the sync script (arguments, units, ranges,\n"
                    "an example) and exit")
          ->group(kMaking);
  CLI::Option* check =
      app->add_option("--check", o.check_script,
                      "Check a sync script (default: the show's own) and exit: every problem\n"
                      "as FILE:LINE: message; status 1 when there is an error")
          ->type_name("[SCRIPT]")
          ->expected(0, 1)
          ->group(kMaking);
  CLI::Option* from =
      app->add_option("--from", o.from,
                      "Start at a script marker, at SECONDS or M:SS into the music, or at\n"
                      "frame units (6105f), exactly as the full show is there (what comes\n"
                      "before, the loading sequence too, is computed without being shown)")
          ->type_name("MARKER|SECONDS|Nf")
          ->group(kMaking);
  CLI::Option* watch = app->add_flag("--watch", o.watch,
                                     "When the script changes on disk: check it, report, and\n"
                                     "if it is sound restart at the current music position")
                           ->group(kMaking);
  CLI::Option* timeline =
      app->add_flag("--timeline", o.timeline,
                    "Music position, bar and beat, scene and cues at the bottom of\n"
                    "the screen (not in captures)")
          ->group(kMaking);
  CLI::Option* timeline_capture =
      app->add_flag("--capture-timeline", o.timeline_capture,
                    "The timeline in captured frames too (implies --timeline)")
          ->group(kMaking);

  // These flags refuse a "--flag=value" form.
  for (CLI::Option* flag :
       {window, fast, inspect, overwrite, bench, events, watch, timeline, timeline_capture})
    flag->disable_flag_override();
  // --check and --events each exclude every playing, capture and seek option. --check may still go
  // with --script, but --events excludes both --check and --script, so --events runs only on its
  // own.
  for (CLI::Option* other : {window, frames, fast, inspect, capture, overwrite, bench, from, watch,
                             timeline, timeline_capture}) {
    check->excludes(other);
    events->excludes(other);
  }
  events->excludes(check);
  events->excludes(script);
  // --overwrite without --capture is a parse error.
  overwrite->needs(capture);
  app->footer(
      "Captures and --bench end by themselves a second after the closing fade and the\n"
      "music are over; the show itself ends only with Escape.");
  return app;
}

}  // namespace

ParseResult ParseOptions(const std::vector<std::string>& args, Options& options,
                         std::string& error) {
  // Parsing fills a fresh Options that is copied out only on success, so on help or error the
  // caller's `options` is untouched.
  Options parsed;
  std::unique_ptr<CLI::App> app = MakeApp("ostrovar", parsed);
  // CLI11 takes the arguments last first.
  std::vector<std::string> reversed(args.rbegin(), args.rend());
  try {
    app->parse(reversed);
  } catch (const CLI::CallForHelp&) {
    return ParseResult::kHelp;
  } catch (const CLI::ParseError& e) {
    error = e.what();
    return ParseResult::kError;
  }
  // A count distinguishes a bare --check (no value) from no --check at all.
  parsed.check = app->get_option("--check")->count() > 0;
  if (!parsed.check_script.empty()) {
    // Naming the same file in both options is accepted; two different files are an error.
    if (!parsed.script.empty() && parsed.script != parsed.check_script) {
      error = "--check " + parsed.check_script + " and --script " + parsed.script +
              " name two scripts: give one";
      return ParseResult::kError;
    }
    parsed.script = parsed.check_script;
  }
  // --capture-timeline implies --timeline.
  if (parsed.timeline_capture) parsed.timeline = true;
  options = parsed;
  return ParseResult::kRun;
}

std::string Usage(const std::string& program) {
  // The Options is a throwaway target; only the help text is used.
  Options unused;
  return MakeApp(program, unused)->help();
}

}  // namespace ostrovar
