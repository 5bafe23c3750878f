// The event reference's table and its text.
#include "demo/event_reference.h"

#include <cctype>

namespace ostrovar {

namespace {

// Shared wording: kRise serves the flash rise and the fadeout speed, and kFall serves the flash
// fall and the fadein speed. At 0.01 a step, 100 steps of 1/60 s take about 1.7 s.
constexpr const char* kRise =
    "opacity gained per 1/60 s (twice that a frame), above 0; 0.01 goes from clear to "
    "full in 1.7 s";
constexpr const char* kFall =
    "opacity lost per 1/60 s (twice that a frame), above 0; 0.01 goes from full to clear "
    "in 1.7 s";
constexpr std::size_t kWidth = 92;  // columns of the printed reference

// `text` as lines of at most kWidth columns: the first after `indent`, the
// others four columns further in.
std::string Wrap(const std::string& text, const std::string& indent) {
  // Greedy word wrap on single spaces. A word that would push the line past kWidth starts a new
  // line; a single word longer than kWidth is never broken. Empty text gives the indent alone and
  // a newline.
  std::string out, line = indent;
  bool first_word = true;
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t end = text.find(' ', at);
    if (end == std::string::npos) end = text.size();
    const std::string word = text.substr(at, end - at);
    if (!first_word && line.size() + 1 + word.size() > kWidth) {
      out += line + "\n";
      line = indent + "    " + word;
    } else {
      line += (first_word ? "" : " ") + word;
    }
    first_word = false;
    // After the last word, `end` is the text size, so `at` runs one past it and the loop ends.
    at = end + 1;
  }
  return out + line + "\n";
}

// Spaces become underscores and letters become capitals, so "easing divisor" becomes
// "EASING_DIVISOR". The unsigned char cast keeps toupper defined for bytes above 127.
std::string Upper(const char* name) {
  std::string s = name;
  for (char& c : s)
    c = c == ' ' ? '_' : static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

}  // namespace

const std::vector<EventInfo>& Events() {
  // Built once on first call, a function-local static. The pointers FindEvent returns therefore
  // stay valid for the rest of the run.
  static const std::vector<EventInfo> kEvents = {
      {"scene",
       {{"number", "whole number, the scene 0 to 10"}},
       "switches to the scene and arranges the stage for it (characters, ball, crown, "
       "TV rings); the camera move goes back to 0",
       "change scene NUMBER",
       "EVENT 240 scene 1"},
      {"cam",
       {{"move",
         "whole number 0 to 4: the camera drift of the scene (0 after every scene "
         "event); NULL: move 0, the camera target left as it is"},
        {"x", "camera target position, world units"},
        {"y", "world units"},
        {"z", "world units"},
        {"pitch", "camera target angle, degrees"},
        {"yaw", "degrees"},
        {"roll", "degrees"},
        {"easing divisor",
         "1 or more: each frame the camera closes 1/EASING_DIVISOR of the way left "
         "to its target (1 jumps there at once)"}},
       "moves the camera towards a new pose and picks the scene's drift",
       "CAMARA MOVE",
       "EVENT 240 cam 0 0 2 -4 0 0 0 20"},
      {"flash",
       {{"maximum", "opacity where the rise turns into the fall, 0 to 1"},
        {"rise", kRise},
        {"fall", kFall}},
       "a white flash over the screen and a burst of fire",
       "FLASH!",
       "EVENT 480 flash 1 0.25 0.03"},
      {"fadein",
       {{"speed", kFall}},
       "takes the black curtain away",
       "fadein",
       "EVENT 0 fadein 0.02"},
      {"fadeout",
       {{"speed", kRise}},
       "brings the black curtain in",
       "fadeout",
       "EVENT 5000 fadeout 0.01"},
      {"texto",
       {{"text",
         "GROUP_INDEX, the picture of the text table to show (group 0 to 20, index 0 "
         "to 10, a slot that has a picture, such as 2_1); NULL: no text"}},
       "shows a text picture over the scene, or none",
       "TEXT",
       "EVENT 300 texto 2_1"},
      {"placton",
       {{"how", "libera: the plankton field scatters; mueve: it flies into a formation"},
        {"formation",
         "after mueve only: whole number, 1 the \"gfx\" picture, 2 \"sfx\", 3 "
         "\"bin\"; another number keeps the formation it has"}},
       "the plankton field of scene 6",
       "",
       "EVENT 2400 placton mueve 1"},
      {"change",
       {{"number", "whole number; only 1 does something, and only in scene 7"}},
       "in scene 7, change 1 puts the four characters in a ring facing in, dancing",
       "",
       "EVENT 3000 change 1"},
      {"heyy",
       {},
       "the characters shout (scenes 1, 3, 7 and 8; elsewhere it waits for one of them)",
       "HEEYYY!!!!",
       "EVENT 720 heyy"},
      {"imgheyy", {}, "the shout picture flashes on the screen", "HEEYYY!!!!", "EVENT 724 imgheyy"},
      {"clap",
       {},
       "the characters clap (scenes 5 and 8; elsewhere it waits for one of them)",
       "CLAP!!!!",
       "EVENT 1500 clap"},
      {"ponfin", {}, "the closing picture, over every frame from now on", "", "EVENT 6000 ponfin"},
  };
  return kEvents;
}

// Linear search by exact name; the first match wins.
const EventInfo* FindEvent(const std::string& name) {
  for (const EventInfo& e : Events())
    if (name == e.name) return &e;
  return nullptr;
}

// For "cam" this gives "EVENT TIME cam MOVE X Y Z PITCH YAW ROLL EASING_DIVISOR".
std::string EventForm(const EventInfo& e) {
  std::string s = std::string("EVENT TIME ") + e.name;
  for (const EventArgument& a : e.arguments) s += " " + Upper(a.name);
  return s;
}

std::string ArgumentName(const std::string& name, std::size_t i) {
  const EventInfo* e = FindEvent(name);
  // An unknown event, or an index past its list, yields just the event name: ("cam", 7) gives "cam
  // easing divisor", but ("cam", 8) gives "cam".
  if (!e || i >= e->arguments.size()) return name;
  return name + " " + e->arguments[i].name;
}

std::string ArgumentList(const std::string& name) {
  std::string s;
  // An unknown event, or one without arguments such as "heyy", gives "()".
  if (const EventInfo* e = FindEvent(name))
    for (const EventArgument& a : e->arguments) s += (s.empty() ? "" : ", ") + std::string(a.name);
  return "(" + s + ")";
}

std::string EventReferenceText() {
  std::string s =
      "Sync-script events: EVENT TIME NAME ARGUMENTS..., one a line. TIME is in frame units of\n"
      "1/30 s of music (30 a second, 1800 a minute). Cues are taken in file order, at most one a\n"
      "frame, on the first frame the music is past their TIME. Words in capitals are arguments.\n";
  for (const EventInfo& e : Events()) {
    std::string action = e.action;
    // Every table entry has a non-empty action, so action[0] exists.
    action[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(action[0])));
    s += "\n" + EventForm(e) + "\n" + Wrap(action + ".", "    ");
    for (const EventArgument& a : e.arguments)
      s += Wrap(Upper(a.name) + ": " + a.meaning + ".", "    ");
    // Events with an empty trace ("placton", "change", "ponfin") get no Prints line.
    if (*e.trace) s += "    Prints: " + std::string(e.trace) + "\n";
    s += "    Example: " + std::string(e.example) + "\n";
  }
  return s;
}

}  // namespace ostrovar
