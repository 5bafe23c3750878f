// The sync-script checker behind `ostrovar --check` and `--watch`: reads a
// script the way the show's reader does (lines up to a line feed or NUL,
// tokens at every single space) and reports every problem with its line:
// lines the reader would silently ignore, unknown events, missing or
// non-numeric arguments, values outside what the show can do, time stamps
// out of order or after the music, a PLAY without its marker, no STOP.
//
// Errors are lines that do not do what they say (or stop the show doing what
// the rest of the script says); warnings are lines that work but probably not
// as meant. The checker is pure: it reads bytes and never touches the show.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

namespace ostrovar {

struct ScriptProblem {
  int line = 0;       // 1-based; the line after the last for "no STOP" in an empty file
  bool error = true;  // false: a warning
  std::string message;
};

// A marker line "# LABEL VALUE": the target of PLAY and of --from.
struct ScriptMarker {
  std::string label;
  int value = 0;  // frame units
  int line = 0;
};

// What the checker knows about the show beyond the script.
struct ScriptContext {
  // The last music position a cue can be due before, in frame units; below 0:
  // unknown, cues are not checked against the end of the music.
  float music_end = -1.0f;
  // Whether text slot [g][n] has a picture; empty: slots are not checked.
  std::function<bool(int g, int n)> text_slot;
};

struct ScriptReport {
  std::vector<ScriptProblem> problems;  // by line, in the order found on each line
  std::vector<ScriptMarker> markers;    // every well-formed marker, in file order
  int lines = 0;                        // lines as the reader counts them
  int errors() const;
  int warnings() const;
};

ScriptReport CheckScript(std::span<const std::uint8_t> bytes, const ScriptContext& context);

// "FILE:LINE: error: MESSAGE" (or "warning:").
std::string FormatProblem(const std::string& file, const ScriptProblem& problem);

// The first marker labelled `label`, or null.
const ScriptMarker* FindMarker(const ScriptReport& report, const std::string& label);

}  // namespace ostrovar
