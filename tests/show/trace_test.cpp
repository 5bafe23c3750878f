// The whole generated script, stepped once per frame against the music on the
// virtual clock (dispatching every event, without rendering): standard output
// is exactly the trace the script implies, and the script ends.
#include <gtest/gtest.h>

#include "demo/dispatch.h"
#include "demo/script_step.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "show/expected_trace.h"
#include "show/show_fixture.h"

namespace {

TEST(Trace, WholeScriptOnTheVirtualClock) {
  ostrovar::Production* p = showtest::Show();
  ASSERT_NE(p, nullptr);
  std::vector<std::uint8_t> bytes;
  ASSERT_TRUE(platform::ReadFileBytes("data/sincro.script", bytes));
  const std::vector<std::string> expected =
      showtest::ExpectedTrace(std::string(bytes.begin(), bytes.end()));
  ASSERT_GT(expected.size(), 100u);

  p->script = ostrovar::teventscript::crea("data/sincro.script");
  ASSERT_NE(p->script, nullptr);
  testing::internal::CaptureStdout();
  p->script->interpreta();
  const float length = static_cast<float>(p->music->GetLength()) * 0.03f;  // frame units
  int frames = 0;
  for (std::int64_t k = 0; p->script->fin == 0 && frames < length + 1000; ++k, ++frames) {
    ostrovar::ScriptStep(*p->script, *p->music, p->fade,
                         [p](ostrovar::teventscript& s) { ostrovar::DispatchEvent(*p, s); });
    platform::AdvanceVirtualClock((k + 1) * 1000000 / 30 - k * 1000000 / 30);
  }
  const std::vector<std::string> got = showtest::Lines(testing::internal::GetCapturedStdout());
  p->music->stop();
  EXPECT_EQ(p->script->fin, 1) << "STOP not reached in " << frames << " frames";
  EXPECT_LT(frames, length) << "the STOP comes before the music ends";
  EXPECT_EQ(got, expected);
}

}  // namespace
