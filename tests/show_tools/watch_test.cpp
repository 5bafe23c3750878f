// --watch in the test process, on the virtual clock: the show runs frame by
// frame while its script is rewritten. A sound edit restarts it at the music
// position with the new script (the trace goes on with the new cues and
// nothing of the skipped part); an edit with errors is reported with its
// lines and the show goes on with the script it had.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "demo/script_tools.h"
#include "demo/script_watch.h"
#include "demo/seek.h"
#include "demo/frame.h"
#include "platform/clock.h"
#include "platform/display.h"
#include "platform/files.h"
#include "platform/log.h"
#include "support/gl_fixture.h"
#include "support/show_program.h"

namespace {

constexpr const char* kBefore =
    "PLAY go\n# go 0\n"
    "EVENT 5 texto 2_1\n"
    "EVENT 30 texto 2_2\n"
    "EVENT 40 texto 2_3\n"
    "STOP 200 0.05\n";
constexpr const char* kAfter =
    "PLAY go\n# go 0\n"
    "EVENT 5 texto 2_1\n"
    "EVENT 12 flash 1 0.25 0.03\n"  // before the restart: computed, not traced
    "EVENT 30 texto 2_4\n"
    "EVENT 40 texto 2_5\n"
    "STOP 200 0.05\n";
constexpr const char* kBroken =
    "PLAY go\n# go 0\n"
    "EVENT 5 texto 2_1\n"
    "EVENT 30 texto 2_4\n"
    "EVENT 35 bogus\n"
    "EVENT 40 texto 2_5\n"
    "STOP 200 0.05\n";

TEST(ScriptWatch, RestartsWithASoundEditAndIgnoresABrokenOne) {
  const std::string dir = testsupport::DataWithScript("tools-watch", kBefore);
  platform::SetVirtualClock(true);
  ASSERT_TRUE(testsupport::OpenEngineDisplay(640, 480));
  ASSERT_TRUE(platform::ChangeDir(dir));

  std::vector<std::string> trace, errors;
  platform::SetPrintHook([&trace](const std::string& l) { trace.push_back(l); });
  platform::SetErrorHook([&errors](const std::string& l) { errors.push_back(l); });
  // Held for the process, as the show holds its production: the engine's
  // lists keep its objects until exit.
  static ostrovar::Production* p = nullptr;
  p = new ostrovar::Production;
  ASSERT_TRUE(ostrovar::CreateProduction(*p));
  std::vector<std::uint8_t> bytes;
  ASSERT_TRUE(platform::ReadFileBytes(ostrovar::kShowScript, bytes));
  ostrovar::ScriptWatch watch(ostrovar::kShowScript, ostrovar::kShowScript, bytes);
  ostrovar::StartAt(*p, 0.0f, false);

  // Frames until the music position reaches `to`.
  auto run_to = [](float to) {
    for (int i = 0; i < 400 && p->music->position() < to; ++i) {
      ostrovar::ShowFrame(*p);
      p->sync.sync(-1);
    }
  };
  run_to(20.0f);
  EXPECT_FALSE(watch.CheckNow(*p, nullptr)) << "nothing changed yet";
  trace.clear();

  testsupport::WriteScript(dir, kAfter);
  const float before = p->music->position();
  ASSERT_TRUE(watch.CheckNow(*p, nullptr));
  EXPECT_NEAR(p->music->position(), before, 1.0f) << "restarted where the music was";
  EXPECT_EQ(p->escena(), 0);
  EXPECT_GT(p->flash.alfa, 0.0f) << "the flash at 12 was computed";
  run_to(45.0f);
  EXPECT_EQ(trace, (std::vector<std::string>{"2_4", "2_5"}));

  testsupport::WriteScript(dir, kBroken);
  errors.clear();
  EXPECT_FALSE(watch.CheckNow(*p, nullptr));
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_EQ(errors[0].rfind("data/sincro.script:5: error: unknown event \"bogus\"", 0), 0u)
      << errors[0];
  EXPECT_NE(errors[1].find("the show goes on with the script it has"), std::string::npos);
  EXPECT_FALSE(watch.CheckNow(*p, nullptr)) << "the same broken edit is reported once";
  EXPECT_EQ(errors.size(), 2u);

  platform::SetPrintHook({});
  platform::SetErrorHook({});
  std::filesystem::remove_all(dir);
}

}  // namespace
