// The example programs run as a user would run them, headless on the virtual
// clock: each exits with status 0 and its last frame matches the reference
// picture kept beside this file (160 x 120; every 16 x 16 screen block within
// a mean difference of kExampleTolerance, the brightness as in
// support/reference_image.h; OSTROVAR_UPDATE_REFERENCE=1 rewrites them).
// A reference shows what the example is about, so a regression in the area it
// teaches (a missing light, texture, animation pose, sprite or label) fails here.
#include <gtest/gtest.h>

#include <cstdio>
#include <ostream>
#include <string>

#include "support/reference_image.h"
#include "support/show_program.h"
#include "support/test_support.h"

namespace {

// Half the show's tolerance: the examples draw few, large, flat-coloured
// objects, so a block that changes by this much on average is a change of
// what is drawn (a vertex colour swapped, a masked texture's clear part drawn
// black), while rasteriser rounding stays far below it.
constexpr double kExampleTolerance = 8.0;

struct Example {
  const char* name;  // example_<name>
  const char* args;  // before the shared options
  int frames;        // the frame compared is the last
};

// Enough frames for each example to be well into what it shows.
const Example kExamples[] = {
    {"first", "", 20},
    {"materials", "", 30},
    {"animation", "'@MODELS@/b3d/irrlicht/ninja.b3d'", 40},
    {"render_to_texture", "", 20},
    {"sprites", "", 60},
    {"overlay", "", 20},
    {"scene", "", 20},
    {"walk", "", 120},
    {"picking", "", 60},
};

void PrintTo(const Example& e, std::ostream* os) {
  *os << "example_" << e.name;
}

class ExampleRun : public testing::TestWithParam<Example> {};

TEST_P(ExampleRun, RunsAndMatchesItsReference) {
  const Example& e = GetParam();
  std::string args = e.args;
  const std::string models = testsupport::TestDataDir() + "/models";
  if (const auto at = args.find("@MODELS@"); at != std::string::npos) args.replace(at, 8, models);
  const std::string dir = testsupport::MakeTempDir(std::string("example-") + e.name);
  const testsupport::ShowRun r = testsupport::RunProgram(
      dir, testsupport::BinaryDir() + "/bin/example_" + e.name,
      args + " --window --capture frames --frames " + std::to_string(e.frames));
  ASSERT_EQ(r.status, 0) << r.err;
  char last[32];
  std::snprintf(last, sizeof last, "/frames/%06d.png", e.frames);
  EXPECT_EQ(
      testsupport::CheckAgainstReference(
          dir + last, testsupport::SourceDir() + "/tests/examples/reference/" + e.name + ".png",
          kExampleTolerance),
      "");
}

INSTANTIATE_TEST_SUITE_P(Examples, ExampleRun, testing::ValuesIn(kExamples),
                         [](const testing::TestParamInfo<Example>& i) { return i.param.name; });

// An option an example does not know is refused with its usage line, before
// any window opens.
TEST(ExampleArgs, UnknownArgumentGivesUsage) {
  const std::string dir = testsupport::MakeTempDir("example-usage");
  const testsupport::ShowRun r =
      testsupport::RunProgram(dir, testsupport::BinaryDir() + "/bin/example_first", "--bogus");
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.err.find("usage: example_first"), std::string::npos) << r.err;
}

}  // namespace
