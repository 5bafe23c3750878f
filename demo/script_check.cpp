// The sync-script checker: one pass over the lines for their form and values,
// one walk along the reader's path (PLAY's jump to its marker, the STOP that
// ends reading) for what the show will and will not read.
#include "demo/script_check.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>
#include <string_view>

#include "demo/event_reference.h"
#include "demo/ttextos.h"
#include "platform/files.h"
#include "platform/text.h"

namespace ostrovar {

namespace {

constexpr int kScenes = 10;         // scenes 0 to 10 have a catalogue entry
constexpr int kCameraMoves = 4;     // the highest camera move any scene drifts with
constexpr std::size_t kShown = 40;  // characters of a token quoted in a message

const std::vector<const char*> kInstructions = {"PLAY", "EVENT", "STOP"};

// The event names, as the event reference lists them.
const std::vector<const char*>& EventNames() {
  static const std::vector<const char*> names = [] {
    std::vector<const char*> v;
    for (const EventInfo& e : Events()) v.push_back(e.name);
    return v;
  }();
  return names;
}

// A token quoted for a message: control and non-ASCII bytes as \xNN, long
// tokens cut, so a message stays one readable line whatever the file holds.
std::string Q(std::string_view t) {
  std::string out = "\"";
  for (std::size_t i = 0; i < t.size() && i < kShown; ++i) {
    const auto c = static_cast<unsigned char>(t[i]);
    if (c >= 0x20 && c < 0x7f && c != '"' && c != '\\') {
      out += static_cast<char>(c);
    } else {
      static const char kHex[] = "0123456789abcdef";
      out += "\\x";
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  if (t.size() > kShown) out += "...";
  return out + "\"";
}

// A whole decimal number as the reader's float conversion takes it whole:
// optional sign, digits with an optional fraction, optional exponent. Finite.
bool ReadNumber(const std::string& t, float& value) {
  std::size_t i = 0;
  if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
  std::size_t digits = 0;
  while (i < t.size() && std::isdigit(static_cast<unsigned char>(t[i]))) ++i, ++digits;
  if (i < t.size() && t[i] == '.') {
    ++i;
    while (i < t.size() && std::isdigit(static_cast<unsigned char>(t[i]))) ++i, ++digits;
  }
  if (digits == 0) return false;
  if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
    ++i;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
    std::size_t exp_digits = 0;
    while (i < t.size() && std::isdigit(static_cast<unsigned char>(t[i]))) ++i, ++exp_digits;
    if (exp_digits == 0) return false;
  }
  if (i != t.size()) return false;
  value = platform::ParseFloat(t);
  return std::isfinite(value);
}

// A whole number as the reader's integer conversion takes it whole: optional
// sign, then decimal digits, "$" and hexadecimal or "%" and binary digits,
// within the range of an int.
bool ReadWhole(const std::string& t, int& value) {
  std::size_t i = 0;
  const bool negative = i < t.size() && t[i] == '-';
  if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
  int base = 10;
  if (i < t.size() && (t[i] == '$' || t[i] == '%')) base = t[i++] == '$' ? 16 : 2;
  if (i == t.size()) return false;
  std::int64_t v = 0;
  for (; i < t.size(); ++i) {
    const char c = static_cast<char>(std::tolower(static_cast<unsigned char>(t[i])));
    int d = 99;
    if (c >= '0' && c <= '9') d = c - '0';
    if (c >= 'a' && c <= 'f') d = c - 'a' + 10;
    if (d >= base) return false;
    v = v * base + d;
    if (v > 0x7fffffff) return false;
  }
  value = static_cast<int>(negative ? -v : v);
  return true;
}

// Edit distance of two short words, for "did you mean" (only called on
// tokens of a few characters).
std::size_t Distance(std::string_view a, std::string_view b) {
  std::vector<std::size_t> row(b.size() + 1);
  for (std::size_t j = 0; j <= b.size(); ++j) row[j] = j;
  for (std::size_t i = 1; i <= a.size(); ++i) {
    std::size_t diag = row[0];
    row[0] = i;
    for (std::size_t j = 1; j <= b.size(); ++j) {
      const std::size_t up = row[j];
      row[j] = std::min({row[j] + 1, row[j - 1] + 1, diag + (a[i - 1] == b[j - 1] ? 0 : 1)});
      diag = up;
    }
  }
  return row[b.size()];
}

// " (did you mean X?)" for the closest of `words` to `t`, or "".
std::string Suggest(const std::string& t, const std::vector<const char*>& words) {
  if (t.empty() || t.size() > 16) return "";
  std::string lower = t;
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  for (const char* w : words) {
    std::string wl = w;
    for (char& c : wl) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (lower == wl || Distance(lower, wl) <= 2) return std::string(" (did you mean ") + w + "?)";
  }
  return "";
}

using Tokens = std::vector<std::string>;

class Checker {
 public:
  Checker(const ScriptContext& context, ScriptReport& report) : c_(context), r_(report) {}

  void Run(const std::vector<Tokens>& lines) {
    for (std::size_t i = 0; i < lines.size(); ++i) {
      const Tokens& t = lines[i];
      if (t[0] == "#" && t.size() > 1 && !t[1].empty() && !first_marker_.count(t[1]))
        first_marker_[t[1]] = static_cast<int>(i + 1);
    }
    for (std::size_t i = 0; i < lines.size(); ++i) Line(static_cast<int>(i + 1), lines[i]);
    Path(lines);
    std::stable_sort(
        r_.problems.begin(), r_.problems.end(),
        [](const ScriptProblem& a, const ScriptProblem& b) { return a.line < b.line; });
  }

 private:
  void Error(int line, std::string m) { r_.problems.push_back({line, true, std::move(m)}); }
  void Warn(int line, std::string m) { r_.problems.push_back({line, false, std::move(m)}); }

  static const std::string& Tok(const Tokens& t, std::size_t i) {
    static const std::string kEmpty;
    return i < t.size() ? t[i] : kEmpty;
  }

  // Token i read by `read` (ReadNumber or ReadWhole); reports it missing
  // or malformed as `what`, "not KIND" naming what it should be.
  template <typename T>
  bool Value(int line, const Tokens& t, std::size_t i, const std::string& what, T& v,
             bool (*read)(const std::string&, T&), const char* kind) {
    if (i >= t.size()) {
      Error(line, what + " is missing");
    } else if (t[i].empty()) {
      Error(line, what + " is empty (two spaces in a row?)");
    } else if (!read(t[i], v)) {
      Error(line, what + " " + Q(t[i]) + " is not " + kind);
    } else {
      return true;
    }
    return false;
  }
  bool Number(int line, const Tokens& t, std::size_t i, const std::string& what, float& v) {
    return Value(line, t, i, what, v, ReadNumber, "a number");
  }
  bool Whole(int line, const Tokens& t, std::size_t i, const std::string& what, int& v) {
    return Value(line, t, i, what, v, ReadWhole, "a whole number");
  }

  // At least `n` arguments (tokens 3...) for an event that needs them all.
  bool Arguments(int line, const Tokens& t, std::size_t n, const std::string& what) {
    if (t.size() >= 3 + n) return true;
    const std::size_t got = t.size() - 3;
    Error(line, what + " needs " + std::to_string(n) + " arguments, not " + std::to_string(got));
    return false;
  }

  // Tokens from `used` on are read by nothing.
  void Extra(int line, const Tokens& t, std::size_t used) {
    if (t.size() <= used) return;
    if (t.size() == used + 1 && t.back().empty()) {
      Warn(line, "space at the end of the line");
    } else {
      Warn(line, "ignored after the arguments: " + Q(t[used]));
    }
  }

  // A cue's time: in order with the one before it and within the music.
  void Time(int line, const Tokens& t, const char* what) {
    float time = 0.0f;
    if (!Number(line, t, 1, std::string(what) + " time", time)) return;
    if (last_line_ > 0 && time < last_time_)
      Error(line, "time " + t[1] + " comes before time " + last_text_ + " on line " +
                      std::to_string(last_line_) +
                      ": cues are taken in file order, so this one would come late");
    if (c_.music_end >= 0.0f && time >= c_.music_end)
      Error(line, "time " + t[1] + " is after the end of the music (" +
                      platform::FormatInt(static_cast<long long>(c_.music_end)) +
                      "): it would never be due");
    last_time_ = time;
    last_line_ = line;
    last_text_ = t[1];
  }

  void Line(int line, const Tokens& t) {
    const std::string& key = t[0];
    if (t.size() == 1 && key.empty()) return;  // empty line
    if (key.rfind("//", 0) == 0) return;       // a comment ("//x" is ignored the same way)
    if (key == "#") {
      Marker(line, t);
    } else if (key == "PLAY") {
      Play(line, t);
    } else if (key == "EVENT") {
      Time(line, t, "EVENT");
      // Two spaces after EVENT shift every token: the name read is the time.
      if (t.size() < 2 || !t[1].empty()) Event(line, t);
    } else if (key == "STOP") {
      Time(line, t, "STOP");
      float speed = 0.0f;
      if (Number(line, t, 2, "STOP fade speed", speed) && speed <= 0.0f)
        Error(line,
              "STOP fade speed " + t[2] + " is not above 0: the closing fade would never move");
      Extra(line, t, 3);
    } else if (key.empty()) {
      Error(line, "the line starts with a space: the reader ignores it");
    } else {
      Error(line, "unknown instruction " + Q(key) + Suggest(key, kInstructions) +
                      ": the reader ignores the line");
    }
  }

  void Marker(int line, const Tokens& t) {
    const std::string& label = Tok(t, 1);
    if (label.empty()) {
      Error(line, "marker without a label");
      return;
    }
    int value = 0;
    if (!Whole(line, t, 2, "value of marker " + Q(label), value)) return;
    Extra(line, t, 3);
    const int first = first_marker_.at(label);
    if (first != line)
      Warn(line, "marker " + Q(label) + " is also on line " + std::to_string(first) +
                     ": --from and a PLAY above both take the first one");
    r_.markers.push_back({label, value, line});
  }

  void Play(int line, const Tokens& t) {
    const std::string& label = Tok(t, 1);
    if (label.empty()) {
      Error(line, "PLAY without a marker label");
      return;
    }
    Extra(line, t, 2);
    // Its marker is the first below it; its start is checked where it is read.
    plays_.push_back({line, label});
  }

  void Event(int line, const Tokens& t) {
    const std::string& name = Tok(t, 2);
    int n = 0;
    float f = 0.0f;
    if (t.size() < 3) {
      Error(line, "EVENT without a name");
    } else if (name == "ponfin" || name == "heyy" || name == "imgheyy" || name == "clap") {
      Extra(line, t, 3);
    } else if (name == "placton") {
      const std::string& how = Tok(t, 3);
      if (how == "libera") {
        Extra(line, t, 4);
      } else if (how == "mueve") {
        if (Whole(line, t, 4, ArgumentName(name, 1), n) && (n < 1 || n > 3))
          Warn(line, ArgumentName(name, 1) + " " + t[4] +
                         " has no picture (1 to 3): the field keeps its formation");
        Extra(line, t, 5);
      } else {
        Error(line, "placton needs \"libera\" or \"mueve N\", not " + Q(how));
      }
    } else if (name == "scene") {
      if (Whole(line, t, 3, ArgumentName(name, 0), n)) {
        if (n < 0 || n > kScenes)
          Error(line, "scene " + t[3] + " is not in the catalogue (0 to " +
                          std::to_string(kScenes) + ")");
        scene_ = n;
      }
      Extra(line, t, 4);
    } else if (name == "change") {
      if (Whole(line, t, 3, ArgumentName(name, 0), n)) {
        if (n != 1)
          Warn(line, "change " + t[3] + " does nothing (only change 1, in scene 7)");
        else if (scene_ != 7)
          Warn(line, "change 1 does something only in scene 7, and the scene here is " +
                         std::to_string(scene_));
      }
      Extra(line, t, 4);
    } else if (name == "flash") {
      if (!Arguments(line, t, 3, name + " " + ArgumentList(name))) return;
      if (Number(line, t, 3, ArgumentName(name, 0), f) && (f <= 0.0f || f > 1.0f))
        Warn(line, ArgumentName(name, 0) + " " + t[3] + " is outside 0..1 (an opacity)");
      if (Number(line, t, 4, ArgumentName(name, 1), f) && f <= 0.0f)
        Error(line,
              ArgumentName(name, 1) + " " + t[4] + " is not above 0: the flash would never rise");
      if (Number(line, t, 5, ArgumentName(name, 2), f) && f <= 0.0f)
        Error(line,
              ArgumentName(name, 2) + " " + t[5] + " is not above 0: the flash would never fall");
      Extra(line, t, 6);
    } else if (name == "fadein" || name == "fadeout") {
      if (Number(line, t, 3, ArgumentName(name, 0), f) && f <= 0.0f)
        Error(line,
              ArgumentName(name, 0) + " " + t[3] + " is not above 0: the fade would never move");
      Extra(line, t, 4);
    } else if (name == "texto") {
      Text(line, t);
      Extra(line, t, 4);
    } else if (name == "cam") {
      Camera(line, t);
    } else {
      Error(line, "unknown event " + Q(name) + Suggest(name, EventNames()) +
                      ": it would do nothing (see ostrovar --events)");
    }
  }

  void Text(int line, const Tokens& t) {
    const std::string& arg = Tok(t, 3);
    if (arg == "NULL") return;
    const std::size_t bar = arg.find('_');
    int g = 0, n = 0;
    if (arg.empty() || bar == std::string::npos || !ReadWhole(arg.substr(0, bar), g) ||
        !ReadWhole(arg.substr(bar + 1), n)) {
      Error(line, "texto needs NULL or GROUP_INDEX (such as 2_1), not " + Q(arg));
    } else if (g < 0 || g >= ttextos::kGrupos || n < 0 || n >= ttextos::kIndices) {
      Error(line, "text " + arg + " is outside the text table (groups 0 to " +
                      std::to_string(ttextos::kGrupos - 1) + ", indices 0 to " +
                      std::to_string(ttextos::kIndices - 1) + ")");
    } else if (c_.text_slot && !c_.text_slot(g, n)) {
      Error(line, "text " + arg + " has no picture: it would show nothing");
    }
  }

  void Camera(int line, const Tokens& t) {
    if (Tok(t, 3) == "NULL") {
      Extra(line, t, 4);
      return;
    }
    const std::string cam = "cam";
    if (!Arguments(line, t, 8, cam + " " + ArgumentList(cam))) return;
    int move = 0;
    if (Whole(line, t, 3, ArgumentName(cam, 0), move)) {
      if (move < 0)
        Error(line, ArgumentName(cam, 0) + " " + t[3] + " is below 0");
      else if (move > kCameraMoves)
        Warn(line, "no scene drifts with " + ArgumentName(cam, 0) + " " + t[3] + " (0 to " +
                       std::to_string(kCameraMoves) + ")");
    }
    float f = 0.0f;
    for (std::size_t i = 1; i < 8; ++i) {
      if (Number(line, t, 3 + i, ArgumentName(cam, i), f) && i == 7 && f < 1.0f)
        Error(line, ArgumentName(cam, i) + " " + t[10] +
                        " is below 1: the camera would overshoot (the show jumps instead)");
    }
    Extra(line, t, 11);
  }

  // Walks the lines as the reader does: PLAY jumps to the first marker with
  // its label below it, STOP ends the reading.
  void Path(const std::vector<Tokens>& lines) {
    std::map<int, std::string> play_at;
    for (const auto& [line, label] : plays_) play_at[line] = label;
    std::size_t i = 0;
    while (i < lines.size()) {
      const Tokens& t = lines[i];
      const int line = static_cast<int>(i + 1);
      if (t[0] == "STOP") {
        Unread(lines, i + 1, line);
        return;
      }
      if (t[0] == "PLAY" && play_at.count(line)) {
        const std::string& label = play_at[line];
        std::size_t m = i + 1;
        while (m < lines.size() && !(lines[m][0] == "#" && Tok(lines[m], 1) == label)) ++m;
        if (m == lines.size()) {
          const auto above = first_marker_.find(label);
          Error(line, "no marker " + Q("# " + label) + " below this PLAY" +
                          (above != first_marker_.end()
                               ? " (the one on line " + std::to_string(above->second) +
                                     " is above it; PLAY only looks down)"
                               : "") +
                          ": the script ends here");
          return;
        }
        int start = 0;
        if (ReadWhole(Tok(lines[m], 2), start)) {
          if (start < 0)
            Error(line, "PLAY " + label + " starts at " + std::to_string(start) +
                            ", before the music (it plays from 0)");
          else if (c_.music_end >= 0.0f && static_cast<float>(start) >= c_.music_end)
            Error(line, "PLAY " + label + " starts at " + std::to_string(start) +
                            ", after the end of the music: the show would quit");
        }
        i = m + 1;
        continue;
      }
      ++i;
    }
    Error(r_.lines > 0 ? r_.lines : 1,
          "the script has no STOP: the show would end it here, without a closing fade");
  }

  // One warning for the instructions below the STOP that ends the reading.
  void Unread(const std::vector<Tokens>& lines, std::size_t from, int stop_line) {
    for (std::size_t i = from; i < lines.size(); ++i) {
      const std::string& key = lines[i][0];
      if (key == "EVENT" || key == "STOP" || key == "PLAY") {
        Warn(static_cast<int>(i + 1),
             "never read: the script stops at the STOP on line " + std::to_string(stop_line));
        return;
      }
    }
  }

  const ScriptContext& c_;
  ScriptReport& r_;
  std::map<std::string, int> first_marker_;         // label -> line of its first marker
  std::vector<std::pair<int, std::string>> plays_;  // well-formed PLAY lines
  float last_time_ = 0.0f;                          // the previous cue's time...
  int last_line_ = 0;                               // ...its line (0: none yet)
  std::string last_text_;                           // ...and its time as written
  int scene_ = 0;                                   // the scene in force, in file order
};

}  // namespace

int ScriptReport::errors() const {
  return static_cast<int>(std::count_if(problems.begin(), problems.end(),
                                        [](const ScriptProblem& p) { return p.error; }));
}

int ScriptReport::warnings() const {
  return static_cast<int>(problems.size()) - errors();
}

ScriptReport CheckScript(std::span<const std::uint8_t> bytes, const ScriptContext& context) {
  ScriptReport report;
  std::vector<Tokens> lines;
  auto stream = platform::Stream::FromBytes(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
  while (!stream->Eof()) lines.push_back(platform::SplitString(stream->ReadLine(), " "));
  report.lines = static_cast<int>(lines.size());
  Checker(context, report).Run(lines);
  return report;
}

std::string FormatProblem(const std::string& file, const ScriptProblem& problem) {
  return file + ":" + std::to_string(problem.line) + ": " +
         (problem.error ? "error: " : "warning: ") + problem.message;
}

const ScriptMarker* FindMarker(const ScriptReport& report, const std::string& label) {
  for (const ScriptMarker& m : report.markers)
    if (m.label == label) return &m;
  return nullptr;
}

}  // namespace ostrovar
