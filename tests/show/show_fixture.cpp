// Builds the show once per test process.
#include "show/show_fixture.h"

#include <gtest/gtest.h>

#include "demo/dispatch.h"
#include "demo/frame.h"
#include "engine/corvane.h"
#include "platform/clock.h"
#include "platform/draw2d.h"
#include "platform/display.h"
#include "platform/files.h"
#include "platform/text.h"
#include "support/gl_fixture.h"
#include "support/show_program.h"
#include "support/test_support.h"

namespace showtest {

namespace {
// Set once, by the first successful Show() call, and returned by FirstWorldRender.
platform::PixmapRef first_render;
}

ostrovar::Production* Show() {
  // The static initializer runs once per process. If it fails, built stays null, and every later
  // call returns null without retrying or adding another failure.
  static ostrovar::Production* built = []() -> ostrovar::Production* {
    if (platform::FileType(testsupport::ShowBinDir() + "/data/sincro.script") !=
        platform::FILETYPE_FILE) {
      ADD_FAILURE() << "no generated data in " << testsupport::ShowBinDir()
                    << "/data (build assetgen_data)";
      return nullptr;
    }
    platform::SetVirtualClock(true);
    if (!testsupport::OpenEngineDisplay(640, 480) || platform::DisplayWidth() != 640) {
      ADD_FAILURE() << "no 640 x 480 display";
      return nullptr;
    }
    // The bin folder becomes the current directory so that relative paths such as
    // "data/sincro.script", which trace_test reads, resolve.
    platform::ChangeDir(testsupport::ShowBinDir());
    auto* p = new ostrovar::Production;  // lives as long as the process, like the show's
    if (!ostrovar::CreateProduction(*p)) {
      ADD_FAILURE() << "the show could not be built from " << testsupport::ShowBinDir() << "/data";
      return nullptr;
    }
    p->sync.dt = 2.0f;  // 30 frames a second, as the show runs
    // The overlay clear paints magenta before RenderWorld, so whatever the world leaves undrawn
    // stays magenta in the read-back buffer.
    corvane::BeginOverlay2D();
    platform::SetClsColor(255, 0, 255);
    platform::Cls();
    corvane::EndOverlay2D();
    corvane::RenderWorld();
    first_render = platform::ReadBackBuffer();
    return p;
  }();
  return built;
}

platform::PixmapRef FirstWorldRender() {
  return Show() ? first_render : nullptr;
}

// For example, "EVENT 1 scene 3" becomes four tokens. The script's time and position are left as
// they were, and only the output of DispatchEvent is captured.
std::string Dispatch(ostrovar::Production& p, const std::string& line) {
  p.script->instruccion = platform::SplitString(line, " ");
  testing::internal::CaptureStdout();
  ostrovar::DispatchEvent(p, *p.script);
  return testing::internal::GetCapturedStdout();
}

}  // namespace showtest
