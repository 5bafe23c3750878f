// The application services of corvane.h, seen as a program sees them: the
// shared options (AppArgs), a capture run (CaptureFrames, AppRunning, Flip,
// Millisecs), held keys, and pixels written into textures (WriteTexture).
// Every test runs in its own process (the options and the clock are global).
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/corvane.h"
#include "platform/input.h"
#include "support/error_capture.h"
#include "support/gl_fixture.h"
#include "support/test_support.h"

using namespace corvane;

namespace {

// Runs AppArgs on a copy of `args` (program name first); returns its result
// and leaves what it kept in `kept`.
int Args(std::vector<std::string> args, std::vector<std::string>& kept) {
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  const int n = AppArgs(static_cast<int>(args.size()), argv.data());
  kept.assign(argv.begin(), argv.begin() + (n < 0 ? 0 : n));
  return n;
}

}  // namespace

TEST(AppArgs, KeepsWhatItDoesNotReadAndRefusesBadValues) {
  struct Case {
    const char* name;
    std::vector<std::string> args;
    int result;
    std::vector<std::string> kept;
  };
  const Case cases[] = {
      {"nothing", {"prog"}, 1, {"prog"}},
      {"own arguments stay in order",
       {"prog", "a.b3d", "--window", "--frames", "5", "-x"},
       3,
       {"prog", "a.b3d", "-x"}},
      {"--frames without a value", {"prog", "--frames"}, -1, {}},
      {"--frames not a number", {"prog", "--frames", "ten"}, -1, {}},
      {"--frames with a tail", {"prog", "--frames", "3x"}, -1, {}},
      {"--frames below 0", {"prog", "--frames", "-1"}, -1, {}},
      {"--capture without a folder", {"prog", "--capture"}, -1, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ErrorCapture errors;
    std::vector<std::string> kept;
    EXPECT_EQ(Args(c.args, kept), c.result);
    if (c.result >= 0) {
      EXPECT_EQ(kept, c.kept);
      EXPECT_TRUE(errors.lines.empty());
    } else {
      EXPECT_TRUE(errors.OneLineNaming("prog")) << errors.lines.size() << " lines";
    }
  }
}

TEST(AppArgs, CaptureRunPresentsNFramesOnTheVirtualClockAndWritesEach) {
  const std::string dir = testsupport::MakeTempDir("app-capture") + "/frames";
  std::vector<std::string> kept;
  ASSERT_EQ(Args({"prog", "--capture", dir, "--frames", "3"}, kept), 1);
  Graphics3D(64, 48, 0, kGfxWindow, 30);
  ASSERT_TRUE(GraphicsOpen()) << "no display: run the tests under xvfb-run -a";
  TCamera* cam = CreateCamera(nullptr);
  CameraClsColor(cam, 255, 0, 0);
  const int start = Millisecs();
  int frames = 0;
  while (AppRunning()) {
    RenderWorld();
    Flip(-1);
    ++frames;
    ASSERT_LE(frames, 3) << "AppRunning did not stop after --frames 3";
  }
  EXPECT_EQ(frames, 3);
  EXPECT_EQ(Millisecs() - start, 100);  // three frames of 1/30 s, no waiting
  ClearWorld(1, 1, 1);
  EndGraphics();
  EXPECT_FALSE(GraphicsOpen());
  for (const char* name : {"000001.png", "000002.png", "000003.png"}) {
    EXPECT_TRUE(std::filesystem::is_regular_file(dir + "/" + name)) << name;
  }
  EXPECT_FALSE(std::filesystem::exists(dir + "/000004.png"));
}

TEST(AppArgs, CaptureAfterTheDisplayOpenedIsRefused) {
  ASSERT_TRUE(testsupport::OpenEngineDisplay(32, 32));
  ErrorCapture errors;
  EXPECT_EQ(CaptureFrames(testsupport::MakeTempDir("app-late")), -1);
  EXPECT_TRUE(errors.OneLineNaming("before Graphics3D"));
}

TEST(Keys, HeldUntilReleasedAndForgottenByFlush) {
  EXPECT_EQ(KeyDown(kKeyLeft), 0);
  platform::PostKeyDown(kKeyLeft, true);
  EXPECT_EQ(KeyDown(kKeyLeft), 1);
  EXPECT_EQ(KeyDown(kKeyLeft), 1);  // asking does not release it
  EXPECT_EQ(KeyHit(kKeyLeft), 1);   // the press was one hit
  EXPECT_EQ(KeyHit(kKeyLeft), 0);
  platform::PostKeyDown(kKeyLeft, false);
  EXPECT_EQ(KeyDown(kKeyLeft), 0);
  platform::PostKeyDown('A', true);
  FlushKeys();
  EXPECT_EQ(KeyDown('A'), 0);
  EXPECT_EQ(KeyHit('A'), 0);
  EXPECT_EQ(KeyDown(-1), 0);  // out of range: never held
  EXPECT_EQ(KeyDown(100000), 0);
}

// A full-bright cube 2.5 units ahead fills the middle of a 32 x 32 view, textured
// with pixels written by the program; the centre pixel shows the texture.
TEST(WriteTexture, WrittenPixelsAreDrawnAndWrongSizesRefused) {
  ASSERT_TRUE(testsupport::OpenEngineDisplay(32, 32));
  TCamera* cam = CreateCamera(nullptr);
  CameraClsColor(cam, 0, 0, 0);
  TTexture* tex = CreateTexture(4, 4, kTexColor, 1);
  ASSERT_NE(tex, nullptr);
  TMesh* cube = CreateCube(nullptr);
  PositionEntity(cube, 0, 0, 2.5f, 0);
  EntityFX(cube, kFxFullBright);
  EntityTexture(cube, tex, 0, 0);

  const std::vector<std::uint32_t> green(16, 0xFF00FF00u);
  EXPECT_EQ(WriteTexture(tex, green, 0), 0);
  RenderWorld();
  EXPECT_TRUE(testsupport::Near(testsupport::ReadPixel(16, 16), 0, 255, 0, 4));

  const std::vector<std::uint32_t> blue(16, 0xFF0000FFu);
  EXPECT_EQ(WriteTexture(tex, blue, 0), 0);  // written again: the new pixels show
  RenderWorld();
  EXPECT_TRUE(testsupport::Near(testsupport::ReadPixel(16, 16), 0, 0, 255, 4));

  ErrorCapture errors;
  EXPECT_EQ(WriteTexture(tex, std::vector<std::uint32_t>(15, 0), 0), -1);
  EXPECT_TRUE(errors.OneLineNaming("15 pixels for a 4x4 texture"));
  errors.lines.clear();
  EXPECT_EQ(WriteTexture(tex, blue, 1), -1);  // the texture has one frame
  EXPECT_TRUE(errors.OneLineNaming("no frame 1"));
  ClearWorld(1, 1, 1);
}
