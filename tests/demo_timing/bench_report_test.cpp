// The benchmark table: per-scene quantiles and the start-up line.
#include "demo/bench_report.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(BenchReport, TabulatesEachSceneByNearestRank) {
  ostrovar::SceneTimes m;
  for (int i = 1; i <= 20; ++i) m.Anota(3, i, 2.0 * i);  // 1..20 ms
  m.Anota(1, 7.0, 9.0);
  const std::string s = m.Informe(612.0, 1066.0, 200 * 1024);
  // Scene 1 first; scene 3: median the 10th value, p95 the 19th.
  EXPECT_NE(s.find("    1       1       7.00    7.00    7.00           9.00        9.00\n"
                   "    3      20      10.00   19.00   20.00          20.00       38.00\n"),
            std::string::npos)
      << s;
  EXPECT_NE(s.find("start-up: 612 ms (cpu 1066 ms, all threads)\npeak memory: 200.0 MiB\n"),
            std::string::npos)
      << s;
}

TEST(BenchReport, SaysWhenTheRunEndedBeforeStartUpWasOver) {
  // A run of fewer frames than the loading sequence measures no start-up:
  // it must not read as an instant one.
  const std::string s = ostrovar::SceneTimes().Informe(-1.0, 0.0, 100 * 1024);
  EXPECT_NE(s.find("start-up: not measured (the run ended during the loading sequence)\n"),
            std::string::npos)
      << s;
  EXPECT_EQ(s.find("start-up: 0 ms"), std::string::npos) << s;
  EXPECT_NE(s.find("peak memory: 100.0 MiB\n"), std::string::npos) << s;
}

}  // namespace
