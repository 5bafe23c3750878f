// The sync-script checker on a table of bad lines and bad files: each problem
// is reported once, on its line, with its severity; a sound script has none.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "demo/event_reference.h"
#include "demo/script_check.h"
#include "support/test_support.h"

namespace {

using ostrovar::CheckScript;
using ostrovar::ScriptContext;
using ostrovar::ScriptReport;

// Expected describes one problem as ExpectProblems matches it: the line and the severity must
// match exactly (error true means an error, false a warning), while text only has to appear
// somewhere in the message.
struct Expected {
  int line;
  bool error;
  const char* text;  // part of the message
};

// text_slot is true only for group 2 with an index from 1 to 5, so "texto 2_3" passes and "texto
// 2_9" is reported as having no picture.
ScriptContext Context() {
  ScriptContext c;
  // The music ends at 3000, so in BadFiles a STOP at 3000 is already "after the end of the music".
  c.music_end = 3000.0f;
  c.text_slot = [](int g, int n) { return g == 2 && n >= 1 && n <= 5; };
  return c;
}

ScriptReport Check(const std::string& script) {
  // The string's bytes go in unchanged, as uint8_t. size() rather than a NUL-terminated read keeps
  // embedded NUL bytes, which the NUL-separated script below depends on.
  return CheckScript(std::span(reinterpret_cast<const std::uint8_t*>(script.data()), script.size()),
                     Context());
}

// Problems must match the expected list in count and in order. All the reported problems,
// formatted under the name "s", are printed with every failure.
void ExpectProblems(const ScriptReport& r, const std::vector<Expected>& expected) {
  std::string all;
  for (const auto& p : r.problems) all += ostrovar::FormatProblem("s", p) + "\n";
  // ASSERT on the count, so the indexing below stays inside r.problems.
  ASSERT_EQ(r.problems.size(), expected.size()) << all;
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(r.problems[i].line, expected[i].line) << all;
    EXPECT_EQ(r.problems[i].error, expected[i].error) << all;
    EXPECT_NE(r.problems[i].message.find(expected[i].text), std::string::npos) << all;
  }
}

// A sound script with one line put in as line 4 (between cues at 10 and 100).
std::string With(const std::string& line) {
  return "PLAY go\n# go 0\nEVENT 10 scene 1\n" + line + "\nSTOP 100 0.01\n";
}

// Every line here must give no problem at all. The list covers both comment spellings, an empty
// line, the NULL forms, scene 0 and scene 10 as the ends of the catalogue, and a marker between
// cues.
TEST(ScriptCheck, SoundScriptsHaveNoProblems) {
  for (const char* line :
       {"// a comment", "", "//no space is a comment too", "EVENT 20 texto 2_3",
        "EVENT 20 texto NULL", "EVENT 20 cam 1 0 2.5 -4 10 -5 0 12", "EVENT 20 cam NULL",
        "EVENT 20 placton mueve 2", "EVENT 20 placton libera", "EVENT 20 flash 1 0.25 0.03",
        "EVENT 20 fadeout 0.01", "EVENT 20 scene 0", "EVENT 20 scene 10", "EVENT 20 heyy",
        "EVENT 20.5e0 clap", "EVENT 20 scene $a", "# middle 1800", "EVENT 10 ponfin"}) {
    SCOPED_TRACE(line);
    ExpectProblems(Check(With(line)), {});
  }
  // Lines end at a line feed or a NUL byte; carriage returns are dropped.
  static const char kNul[] = "PLAY go\r\n# go 0\0EVENT 10 scene 1\r\nSTOP 100 0.01";
  // sizeof kNul - 1 drops only the literal's own final NUL and keeps the one after "# go 0". A
  // plain const char* constructor would stop at that NUL.
  const std::string nul(kNul, sizeof kNul - 1);
  // No line feed follows STOP, so the last line ends at the end of the data.
  ExpectProblems(Check(nul), {});
}

TEST(ScriptCheck, BadLines) {
  struct Case {
    // The tab case shows that only a space separates fields: "EVENT\t20" is read as one
    // instruction name, with the tab quoted as \x09.
    const char* line;
    Expected problem;
  } cases[] = {
      {"EVNET 20 scene 2", {4, true, "unknown instruction \"EVNET\" (did you mean EVENT?)"}},
      {"event 20 scene 2", {4, true, "did you mean EVENT?"}},
      {" EVENT 20 scene 2", {4, true, "starts with a space"}},
      {"EVENT\t20 scene 2", {4, true, "unknown instruction \"EVENT\\x0920\""}},
      {"EVENT 20 flahs 1 0.2 0.03", {4, true, "unknown event \"flahs\" (did you mean flash?)"}},
      {"EVENT 20", {4, true, "EVENT without a name"}},
      {"EVENT x scene 2", {4, true, "EVENT time \"x\" is not a number"}},
      {"EVENT  20 scene 2", {4, true, "EVENT time is empty (two spaces"}},
      {"EVENT nan scene 2", {4, true, "is not a number"}},
      {"EVENT 1e99 scene 2", {4, true, "is not a number"}},
      {"EVENT 5 scene 2", {4, true, "time 5 comes before time 10 on line 3"}},
      {"EVENT 20 scene", {4, true, "scene number is missing"}},
      {"EVENT 20 scene two", {4, true, "scene number \"two\" is not a whole number"}},
      {"EVENT 20 scene 1.5", {4, true, "is not a whole number"}},
      {"EVENT 20 scene 11", {4, true, "scene 11 is not in the catalogue"}},
      {"EVENT 20 scene -1", {4, true, "not in the catalogue"}},
      {"EVENT 20 scene 99999999999", {4, true, "is not a whole number"}},
      {"EVENT 20 texto 2_9", {4, true, "text 2_9 has no picture"}},
      {"EVENT 20 texto 3_12", {4, true, "outside the text table"}},
      {"EVENT 20 texto 2", {4, true, "texto needs NULL or GROUP_INDEX"}},
      {"EVENT 20 texto", {4, true, "texto needs NULL or GROUP_INDEX"}},
      {"EVENT 20 cam 0 1 2 3 4 5",
       {4, true, "cam (move, x, y, z, pitch, yaw, roll, easing divisor) needs 8 arguments, not 6"}},
      {"EVENT 20 cam 0 1 2 3 4 5 6 0.5", {4, true, "easing divisor 0.5 is below 1"}},
      {"EVENT 20 cam 0 1 2 z 4 5 6 1", {4, true, "cam z \"z\" is not a number"}},
      {"EVENT 20 cam -1 1 2 3 4 5 6 1", {4, true, "cam move -1 is below 0"}},
      {"EVENT 20 cam 7 1 2 3 4 5 6 1", {4, false, "no scene drifts with cam move 7"}},
      {"EVENT 20 placton mueve 5", {4, false, "placton formation 5 has no picture"}},
      {"EVENT 20 placton mueve", {4, true, "placton formation is missing"}},
      {"EVENT 20 placton sale", {4, true, "placton needs \"libera\" or \"mueve N\""}},
      {"EVENT 20 flash 1 0.2", {4, true, "needs 3 arguments, not 2"}},
      {"EVENT 20 flash 1 0 0.03", {4, true, "flash rise 0 is not above 0"}},
      {"EVENT 20 flash 1 0.2 -1", {4, true, "flash fall -1 is not above 0"}},
      {"EVENT 20 flash 3 0.2 0.03", {4, false, "flash maximum 3 is outside 0..1"}},
      {"EVENT 20 fadein 0", {4, true, "fadein speed 0 is not above 0"}},
      {"EVENT 20 fadeout", {4, true, "fadeout speed is missing"}},
      {"EVENT 20 heyy now", {4, false, "ignored after the arguments: \"now\""}},
      {"EVENT 20 scene 2 ", {4, false, "space at the end of the line"}},
      {"EVENT 20 change 1", {4, false, "change 1 does something only in scene 7"}},
      {"EVENT 20 change 2", {4, false, "change 2 does nothing"}},
      {"#", {4, true, "marker without a label"}},
      {"# here", {4, true, "value of marker \"here\" is missing"}},
      {"# here 1.5", {4, true, "value of marker \"here\" \"1.5\" is not a whole number"}},
      {"# go 5", {4, false, "marker \"go\" is also on line 2"}},
      {"PLAY", {4, true, "PLAY without a marker label"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    ExpectProblems(Check(With(c.line)), {c.problem});
  }
}

TEST(ScriptCheck, BadFiles) {
  struct Case {
    const char* name;
    std::string script;
    std::vector<Expected> problems;
  } cases[] = {
      {"empty", "", {{1, true, "no STOP"}}},
      {"no STOP", "PLAY go\n# go 0\nEVENT 10 scene 1\n", {{3, true, "the script has no STOP"}}},
      {"PLAY without its marker",
       "PLAY nada\n# go 0\nEVENT 10 scene 1\nSTOP 100 0.01\n",
       {{1, true, "no marker \"# nada\" below this PLAY"}}},
      {"marker above its PLAY",
       "# go 0\nPLAY go\nEVENT 10 scene 1\nSTOP 100 0.01\n",
       {{2, true, "(the one on line 1 is above it; PLAY only looks down)"}}},
      {"PLAY after the music",
       "PLAY go\n# go 5000\nSTOP 5100 0.01\n",
       {{1, true, "PLAY go starts at 5000, after the end of the music"},
        {3, true, "after the end of the music (3000)"}}},
      {"negative PLAY", "PLAY go\n# go -30\nSTOP 100 0.01\n", {{1, true, "before the music"}}},
      {"STOP without a fade",
       "PLAY go\n# go 0\nSTOP 100 0\n",
       {{3, true, "STOP fade speed 0 is not above 0"}}},
      {"STOP after the music",
       "PLAY go\n# go 0\nSTOP 3000 0.01\n",
       {{3, true, "after the end of the music"}}},
      {"cue after the music",
       "PLAY go\n# go 0\nEVENT 3500 scene 1\nSTOP 2000 0.01\n",
       {{3, true, "after the end of the music"}, {4, true, "time 2000 comes before time 3500"}}},
      // Each cue against the one just before it: 20 waits for 30, so comes late;
      // against the first cue (10) it would look in order.
      {"cue order",
       "PLAY go\n# go 0\nEVENT 10 scene 1\nEVENT 30 scene 2\nEVENT 20 scene 3\nSTOP 100 0.01\n",
       {{5, true, "time 20 comes before time 30 on line 4"}}},
      {"cues after STOP",
       "PLAY go\n# go 0\nSTOP 100 0.01\n// end\nEVENT 200 scene 1\nEVENT 300 scene 2\n",
       {{5, false, "never read: the script stops at the STOP on line 3"}}},
      {"PLAY jumps over lines with problems, still reported",
       "PLAY b\nEVENT 10 bogus\n# b 60\nSTOP 100 0.01\n",
       {{2, true, "unknown event \"bogus\""}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ExpectProblems(Check(c.script), c.problems);
  }
}

// scene 20 is the one error, being past the catalogue's 0 to 10. cam move 9 is the one warning,
// like move 7 in BadLines.
TEST(ScriptCheck, MarkersAndCounts) {
  const ScriptReport r = Check(
      "PLAY go\n# go 0\n# dos 60\nEVENT 70 scene 20\nEVENT 80 cam 9 0 0 0 0 0 0 1\nSTOP 100 "
      "0.01\n");
  ASSERT_EQ(r.markers.size(), 2u);
  EXPECT_EQ(r.markers[1].label, "dos");
  EXPECT_EQ(r.markers[1].value, 60);
  EXPECT_EQ(r.markers[1].line, 3);
  // FindMarker looks a marker up by label and gives nullptr for a label the script lacks.
  ASSERT_NE(ostrovar::FindMarker(r, "go"), nullptr);
  EXPECT_EQ(ostrovar::FindMarker(r, "tres"), nullptr);
  EXPECT_EQ(r.errors(), 1);
  EXPECT_EQ(r.warnings(), 1);
  // FormatProblem builds "name:line: severity: message" from the name it is given and the problem.
  EXPECT_EQ(ostrovar::FormatProblem("data/sincro.script", r.problems[0]),
            "data/sincro.script:4: error: scene 20 is not in the catalogue (0 to 10)");
}

// Whatever the bytes, messages stay single printable lines of bounded length.
TEST(ScriptCheck, MessagesQuoteBadBytesSafely) {
  // The junk holds a control byte, a high byte, a quote and a backslash, then 500 'x'. The message
  // must show the four as hex escapes and still stay under 120 characters, so the long run is cut.
  const std::string junk = "EVENT 20 " + std::string("\x01\xff\"\\", 4) + std::string(500, 'x');
  const ScriptReport r = Check(With(junk));
  ASSERT_EQ(r.problems.size(), 1u);
  EXPECT_LT(r.problems[0].message.size(), 120u);
  EXPECT_NE(r.problems[0].message.find("\\x01\\xff\\x22\\x5c"), std::string::npos)
      << r.problems[0].message;
  // Every character must be printable ASCII, so no byte of the input can break the message across
  // lines.
  for (char ch : r.problems[0].message) EXPECT_TRUE(ch >= 0x20 && ch < 0x7f);
}

// The event reference: the README carries what --events prints, word for
// word, and no example in it is an error (change 1 outside scene 7 warns).
TEST(ScriptCheck, EventReferenceIsTheReadmesAndItsExamplesAreSound) {
  // The README is read whole in binary mode, so its line endings are compared as stored.
  std::ifstream in(testsupport::SourceDir() + "/README.md", std::ios::binary);
  std::stringstream readme;
  readme << in.rdbuf();
  // The whole reference text must appear in the README as one unbroken block.
  EXPECT_NE(readme.str().find(ostrovar::EventReferenceText()), std::string::npos)
      << "README.md's event reference differs from ostrovar --events:\n"
      << ostrovar::EventReferenceText();
  for (const ostrovar::EventInfo& e : ostrovar::Events()) {
    SCOPED_TRACE(e.example);
    // Each example sits in a minimal script with a STOP at 9000. It is checked against a
    // default-constructed context rather than Context(), and only errors count; warnings are
    // allowed.
    const std::string script = "PLAY go\n# go 0\n" + std::string(e.example) + "\nSTOP 9000 0.01\n";
    const ScriptReport r = CheckScript(
        std::span(reinterpret_cast<const std::uint8_t*>(script.data()), script.size()), {});
    // The streamed message is built only when the check fails, that is when there is at least one
    // error, so problems[0] exists whenever it is read.
    EXPECT_EQ(r.errors(), 0) << ostrovar::FormatProblem("s", r.problems[0]);
  }
}

}  // namespace
