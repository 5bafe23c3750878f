// Presentation: the virtual clock, paced flips on the real clock, frame
// sinks, keyboard hits, and the scaled presentation of a full-screen display.
#include <GL/glew.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/display.h"
#include "platform/draw2d.h"
#include "platform/files.h"
#include "platform/input.h"
#include "platform_display.h"
#include "support/gl_fixture.h"
#include "support/test_support.h"

namespace {

using platformtest::kH;
using platformtest::kRate;
using platformtest::kW;
using SteadyClock = std::chrono::steady_clock;

class Flip : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(platformtest::EnsureDisplay()); }
  void TearDown() override {
    platform::SetVirtualClock(false);
    platform::CloseFrameSinks();
  }
};

TEST_F(Flip, VirtualClockAdvancesExactlyOneFramePerFlipWithoutWaiting) {
  platform::SetVirtualClock(true);
  const int ms0 = platform::Millisecs();
  const auto us0 = platform::VirtualMicros();
  const auto frames0 = platform::FramesPresented();
  const auto wall0 = SteadyClock::now();
  for (int i = 0; i < 2 * kRate; ++i) platform::Flip(-1);
  const auto wall = SteadyClock::now() - wall0;
  EXPECT_EQ(platform::Millisecs() - ms0, 2000);
  EXPECT_EQ(platform::VirtualMicros() - us0, 2000000);
  EXPECT_EQ(platform::FramesPresented() - frames0, 2u * kRate);
  // Paced, these flips would take two full seconds; unpaced they take a fraction
  // of one (the margin is wide because CI machines may be loaded).
  EXPECT_LT(std::chrono::duration<double>(wall).count(), 1.9);

  platform::Flip(-1);  // one frame at 30 Hz is 33.333 ms: rounding never drifts
  EXPECT_EQ(platform::VirtualMicros() - us0, 2033333);
  const auto delay0 = SteadyClock::now();
  platform::Delay(5000);  // no sleeping on the virtual clock
  EXPECT_LT(std::chrono::duration<double>(SteadyClock::now() - delay0).count(), 2.5);
}

TEST_F(Flip, PacedFlipsWaitForEachTickOfTheRate) {
  const int n = 10;
  platform::Flip(-1);  // aligns the ticks
  const auto t0 = SteadyClock::now();
  for (int i = 0; i < n; ++i) platform::Flip(-1);
  const double took = std::chrono::duration<double>(SteadyClock::now() - t0).count();
  EXPECT_GE(took, (n - 1) / static_cast<double>(kRate));
}

TEST_F(Flip, PngSinkWritesEveryPresentedFrame) {
  const std::string dir = testsupport::MakeTempDir("sink") + "/frames";
  auto sink = platform::MakePngFrameSink(dir);
  ASSERT_TRUE(sink);
  platform::AddFrameSink(sink);
  const auto first = platform::FramesPresented() + 1;
  platform::SetVirtualClock(true);
  const int colours[3][3] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}};
  for (const auto& c : colours) {
    platform::SetClsColor(c[0], c[1], c[2]);
    platform::Cls();
    platform::Flip(-1);
  }
  platform::CloseFrameSinks();
  platform::Flip(-1);  // closed: no fourth file
  for (int i = 0; i < 4; ++i) {
    char name[16];
    std::snprintf(name, sizeof name, "/%06llu.png", static_cast<unsigned long long>(first + i));
    auto pix = platform::Pixmap::Load(dir + name);
    if (i == 3) {
      EXPECT_EQ(platform::FileType(dir + name), platform::FILETYPE_NONE);
      continue;
    }
    ASSERT_TRUE(pix) << name;
    EXPECT_EQ(pix->width(), kW);
    EXPECT_EQ(pix->height(), kH);
    const auto p = pix->ReadPixel(kW / 2, kH / 2);
    EXPECT_EQ(p & 0xFFFFFF,
              static_cast<std::uint32_t>(colours[i][0] << 16 | colours[i][1] << 8 | colours[i][2]));
  }
}

TEST_F(Flip, KeyHitsCountUntilQueried) {
  platform::FlushKeys();
  platform::PostKeyHit(platform::KEY_ESCAPE);
  platform::PostKeyHit(platform::KEY_ESCAPE);
  platform::PostKeyHit(platform::KEY_NUMADD);
  EXPECT_EQ(platform::KeyHit(platform::KEY_ESCAPE), 2);
  EXPECT_EQ(platform::KeyHit(platform::KEY_ESCAPE), 0);
  EXPECT_EQ(platform::KeyHit(platform::KEY_NUMADD), 1);
  EXPECT_EQ(platform::KeyHit(-1), 0);
  EXPECT_EQ(platform::KeyHit(100000), 0);
}

// A window larger than the display (as full screen on a larger screen):
// presenting scales the display region into it, yet the back buffer keeps the
// frame as drawn and the GL state stays as it was. (What reaches the screen
// cannot be read back here.) Runs last in this file: it reopens the window.
TEST_F(Flip, ScaledPresentationKeepsTheFrameAndTheState) {
  platform::ResizeWindow(kW * 3, kH * 2);
  int win_w = 0, win_h = 0;
  for (int i = 0; i < 20 && win_w <= kW; ++i) {  // the X server may take a moment
    platform::Delay(20);
    platform::PollSystem();
    platform::WindowPixelSize(win_w, win_h);
  }
  ASSERT_GT(win_w, kW);
  platform::SetClsColor(0, 0, 255);
  platform::Cls();
  platform::SetColor(255, 0, 0);
  platform::DrawRect(0, 0, kW / 2, kH);  // left half red, right half blue
  glEnable(GL_BLEND);                    // some state of the caller's that must survive
  glEnable(GL_DEPTH_TEST);
  glMatrixMode(GL_PROJECTION);
  // Presenting twice shows the same frame: the back buffer keeps it.
  platform::Flip(0);
  platform::Flip(0);
  EXPECT_TRUE(testsupport::Near(testsupport::ReadPixel(kW / 4, kH / 2), 255, 0, 0));
  EXPECT_TRUE(testsupport::Near(testsupport::ReadPixel(3 * kW / 4, kH / 2), 0, 0, 255));

  GLint vp[4];
  glGetIntegerv(GL_VIEWPORT, vp);
  EXPECT_EQ(vp[2], kW);
  EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
  EXPECT_TRUE(glIsEnabled(GL_BLEND));
  EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
  GLint matrix_mode = 0;
  glGetIntegerv(GL_MATRIX_MODE, &matrix_mode);
  EXPECT_EQ(matrix_mode, GL_PROJECTION);
  GLfloat m[16];
  glGetFloatv(GL_PROJECTION_MATRIX, m);
  EXPECT_FLOAT_EQ(m[0], 2.0f / kW);  // the 2D layer's projection
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));

  platform::CloseDisplay();
  EXPECT_TRUE(platformtest::EnsureDisplay());
}

}  // namespace
