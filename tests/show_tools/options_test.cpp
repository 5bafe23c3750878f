// The show-making options on the command line: what each sets, what is
// refused, and a grouped --help.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "demo/options.h"

namespace {

using ostrovar::Options;
using ostrovar::ParseOptions;
using ostrovar::ParseResult;

// Each case parses its own arguments and compares six fields with the expected ones. Fields not
// listed in the struct are not checked here.
TEST(ShowToolOptions, WhatEachSets) {
  // The case struct holds the arguments and the value each of the six checked fields must have
  // after a successful parse.
  struct Case {
    std::vector<std::string> args;
    bool check;
    std::string check_script, from;
    // The last case expects timeline true as well as timeline_capture, so --capture-timeline alone
    // also sets timeline.
    bool watch, timeline, timeline_capture;
  } cases[] = {
      {{}, false, "", "", false, false, false},
      {{"--check"}, true, "", "", false, false, false},
      {{"--check", "my.script"}, true, "my.script", "", false, false, false},
      {{"--check=other.script"}, true, "other.script", "", false, false, false},
      {{"--from", "amigos", "--watch"}, false, "", "amigos", true, false, false},
      {{"--from=1:30.5", "--timeline"}, false, "", "1:30.5", false, true, false},
      {{"--capture-timeline", "--capture", "out"}, false, "", "", false, true, true},
  };
  for (const Case& c : cases) {
    std::string joined;
    for (const auto& a : c.args) joined += a + " ";
    // The joined arguments label any failure with its case; for example {"--check", "my.script"}
    // shows as "--check my.script ".
    SCOPED_TRACE(joined);
    // A fresh Options for each case keeps fields set by the previous case from leaking into this
    // one.
    Options o;
    std::string error;
    // ASSERT ends the whole test at the first case that does not parse to kRun, and prints the
    // parser's error text.
    ASSERT_EQ(ParseOptions(c.args, o, error), ParseResult::kRun) << error;
    EXPECT_EQ(o.check, c.check);
    EXPECT_EQ(o.check_script, c.check_script);
    EXPECT_EQ(o.from, c.from);
    EXPECT_EQ(o.watch, c.watch);
    EXPECT_EQ(o.timeline, c.timeline);
    EXPECT_EQ(o.timeline_capture, c.timeline_capture);
  }
  // One script for every mode; --check's own argument is that script.
  for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
           {"--script", "my.script", "--check"},
           {"--check", "my.script"},
           {"--check", "my.script", "--script", "my.script"},
           {"--script=my.script", "--from", "6105f", "--capture", "c", "--overwrite"}}) {
    // Each argument list, in whatever order or form (separate value or "="), must leave o.script
    // as "my.script". The last list shows that --overwrite, which Refused rejects when used alone,
    // parses when it comes with --capture.
    Options o;
    std::string error;
    ASSERT_EQ(ParseOptions(args, o, error), ParseResult::kRun) << error;
    EXPECT_EQ(o.script, "my.script");
  }
  // The options other issues use keep working beside these.
  Options o;
  std::string error;
  // --from takes a bare number here, and --frames is parsed into an int.
  ASSERT_EQ(ParseOptions({"--fast", "--inspect", "--from", "90", "--frames", "3"}, o, error),
            ParseResult::kRun);
  EXPECT_TRUE(o.fast);
  EXPECT_TRUE(o.inspect);
  EXPECT_EQ(o.frames, 3);
}

// Each list must give kError with a non-empty message. The lists cover a missing value, a surplus
// argument, a value given to a plain flag, two different scripts, and pairs of options that cannot
// be used together.
TEST(ShowToolOptions, Refused) {
  for (const std::vector<std::string>& args :
       std::vector<std::vector<std::string>>{{"--from"},
                                             {"--check", "a", "b"},
                                             {"--check", "--window"},
                                             {"--check", "--from", "x"},
                                             {"--watch=1"},
                                             {"--timeline=no"},
                                             {"--bench", "extra"},
                                             {"--check", "a", "--script", "b"},
                                             {"--events", "--window"},
                                             {"--overwrite"},
                                             {"--script"}}) {
    std::string joined;
    for (const auto& a : args) joined += a + " ";
    SCOPED_TRACE(joined);
    Options o;
    std::string error;
    // EXPECT rather than ASSERT, so every list is tried even after one of them fails.
    EXPECT_EQ(ParseOptions(args, o, error), ParseResult::kError);
    EXPECT_FALSE(error.empty());
  }
}

TEST(ShowToolOptions, HelpIsGrouped) {
  // The usage text is checked only for order: other text may sit between the parts.
  const std::string help = ostrovar::Usage("ostrovar");
  // at is where the search for the next part starts; each part must be found at or after the
  // previous match.
  std::size_t at = 0;
  // Each group once, in this order, with its options under it.
  for (const char* part :
       {"Playing", "--window", "--frames", "--fast", "--inspect", "Capture and measurement",
        "--capture", "--bench", "Making a show", "--script", "--events", "--check", "--from",
        "--watch", "--timeline", "--capture-timeline"}) {
    const std::size_t found = help.find(part, at);
    ASSERT_NE(found, std::string::npos) << part << " missing or out of order in\n" << help;
    at = found;
  }
  Options o;
  std::string error;
  // Both the long and the short help flag must give kHelp, not kRun; o and error are reused from
  // above.
  EXPECT_EQ(ParseOptions({"--help"}, o, error), ParseResult::kHelp);
  EXPECT_EQ(ParseOptions({"-h"}, o, error), ParseResult::kHelp);
}

}  // namespace
