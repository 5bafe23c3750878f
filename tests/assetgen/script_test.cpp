// The sync script read as the show reads it: lines split at single spaces,
// comments and markers skipped, PLAY jumping to its marker. It must start the
// music, switch through every scene, use every event, show every text slot,
// keep every cue on a beat inside the music, and end with STOP.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "data_readers.h"

namespace {

using agtest::DataDir;

// Splits at every single space, so two spaces in a row give an empty token and an empty line gives
// one empty token. The result always has at least one element, so t[0] is always readable.
std::vector<std::string> Split(const std::string& line) {
  std::vector<std::string> t;
  size_t start = 0;
  for (;;) {
    size_t sp = line.find(' ', start);
    // On the last token sp is npos, and substr takes the rest of the line.
    t.push_back(line.substr(start, sp - start));
    if (sp == std::string::npos) return t;
    start = sp + 1;
  }
}

struct Script {
  std::vector<std::vector<std::string>> instructions;  // PLAY, EVENT and STOP lines after the jump
  std::map<std::string, std::string> markers;
};

// A marker line "# name value" records name to value. After PLAY names a marker, every non-marker
// line is dropped until that marker appears. A file that cannot be opened gives an empty script.
Script Read(const std::string& path) {
  Script s;
  std::ifstream f(path);
  std::string line, jump;
  while (std::getline(f, line)) {
    // Drops a trailing carriage return so CRLF files split the same as LF files.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    auto t = Split(line);
    // A "#" line with fewer than three tokens is a plain comment. It falls through, matches no
    // instruction kind below, and is dropped.
    if (t[0] == "#" && t.size() >= 3) {
      s.markers[t[1]] = t[2];
      if (!jump.empty() && t[1] == jump) jump.clear();
      continue;
    }
    if (!jump.empty()) continue;  // lines between PLAY and its marker are never read
    // The PLAY line itself is still pushed below, before its jump takes effect.
    if (t[0] == "PLAY" && t.size() >= 2) jump = t[1];
    if (t[0] == "PLAY" || t[0] == "EVENT" || t[0] == "STOP") s.instructions.push_back(t);
  }
  return s;
}

class ScriptTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // A missing script leaves instructions empty, so each test's SetUp reports it rather than the
    // suite setup.
    if (!std::filesystem::exists(DataDir() + "/sincro.script")) return;
    script_ = Read(DataDir() + "/sincro.script");
    agtest::Sound s = agtest::ReadOgg(DataDir() + "/music.ogg");
    // Converts the music length to units of 30 per second. For example, 88200 frames at 44100 Hz
    // is 2 s, or 60 units. Audio that does not decode gives 0, which SetUp rejects.
    music_units_ = s.ok ? static_cast<double>(s.frames) / s.rate * 30.0 : 0;
  }
  void SetUp() override {
    ASSERT_FALSE(script_.instructions.empty())
        << "no script in " << DataDir() << ": the build makes it (assetgen_data)";
    ASSERT_GT(music_units_, 0) << "the soundtrack does not decode";
  }
  static inline Script script_;
  static inline double music_units_ = 0;
};

TEST_F(ScriptTest, StartsWithPlayAndEndsWithStop) {
  // At least PLAY, one EVENT and STOP.
  ASSERT_GE(script_.instructions.size(), 3u);
  const auto& play = script_.instructions.front();
  ASSERT_EQ(play[0], "PLAY");
  ASSERT_EQ(play.size(), 2u);
  ASSERT_TRUE(script_.markers.count(play[1])) << "PLAY needs its marker further down";
  EXPECT_EQ(script_.markers[play[1]], "0");
  const auto& stop = script_.instructions.back();
  ASSERT_EQ(stop[0], "STOP");
  ASSERT_EQ(stop.size(), 3u);
  EXPECT_GT(std::stof(stop[2]), 0.0f);
  // Every line between the first and the last must be an EVENT, so a second PLAY or an early STOP
  // fails here.
  for (size_t i = 1; i + 1 < script_.instructions.size(); ++i)
    ASSERT_EQ(script_.instructions[i][0], "EVENT") << "line " << i;
}

TEST_F(ScriptTest, CuesFallOnBeatsInsideTheMusicInOrder) {
  double last = -1;
  // Index 0 is PLAY, which has no time. STOP's time is checked like the events' times.
  for (size_t i = 1; i < script_.instructions.size(); ++i) {
    const auto& t = script_.instructions[i];
    ASSERT_GE(t.size(), 3u);
    SCOPED_TRACE(t[1] + " " + t[2]);
    // A time stamp is a whole number of frame units, a multiple of one beat (15).
    ASSERT_EQ(t[1].find_first_not_of("0123456789"), std::string::npos);
    const long time = std::stol(t[1]);
    // A stamp of 45 passes and 50 fails.
    EXPECT_EQ(time % 15, 0);
    EXPECT_LT(time, music_units_);
    // Equal times are allowed, so several events may share one beat.
    EXPECT_GE(static_cast<double>(time), last) << "times must not go back";
    last = static_cast<double>(time);
  }
}

TEST_F(ScriptTest, UsesEveryEventSceneAndTextSlot) {
  std::set<std::string> names;
  std::set<int> scenes;
  std::set<std::string> texts;
  std::set<int> moves_in_six;
  bool libera_in_six = false, change_in_seven = false;
  // Holds the most recent scene number, so the checks below credit each event to the scene current
  // when it runs. It is 0 before any scene event.
  int scene = 0;
  for (const auto& t : script_.instructions) {
    if (t[0] != "EVENT") continue;
    const std::string& name = t[2];
    names.insert(name);
    // The tokens after "EVENT time name" are the arguments.
    const size_t args = t.size() - 3;
    if (name == "scene") {
      ASSERT_EQ(args, 1u);
      scene = std::stoi(t[3]);
      scenes.insert(scene);
    } else if (name == "cam") {
      ASSERT_EQ(args, 8u) << "cam takes a move number and seven numbers";
      for (size_t k = 4; k < t.size(); ++k) EXPECT_TRUE(std::isfinite(std::stof(t[k])));
      // t[10] is the eighth and last cam argument.
      EXPECT_GE(std::stof(t[10]), 1.0f) << "easing divisor";
    } else if (name == "texto") {
      ASSERT_EQ(args, 1u);
      if (t[3] != "NULL") texts.insert(t[3]);
    } else if (name == "flash") {
      ASSERT_EQ(args, 3u);
    } else if (name == "placton") {
      if (t[3] == "mueve") {
        ASSERT_EQ(args, 2u);
        if (scene == 6) moves_in_six.insert(std::stoi(t[4]));
      } else {
        EXPECT_EQ(t[3], "libera");
        libera_in_six |= scene == 6;
      }
    } else if (name == "change") {
      // Counts only when the first argument is "1" while scene 7 is current.
      change_in_seven |= scene == 7 && t[3] == "1";
    } else if (name == "fadein" || name == "fadeout") {
      ASSERT_EQ(args, 1u);
      EXPECT_GT(std::stof(t[3]), 0.0f);
    }
  }
  for (const char* n : {"ponfin", "placton", "scene", "change", "flash", "fadein", "fadeout",
                        "texto", "cam", "heyy", "imgheyy", "clap"})
    EXPECT_TRUE(names.count(n)) << n;
  for (int s = 1; s <= 10; ++s) EXPECT_TRUE(scenes.count(s)) << "scene " << s;
  EXPECT_EQ(moves_in_six, (std::set<int>{1, 2, 3}));
  EXPECT_TRUE(libera_in_six);
  EXPECT_TRUE(change_in_seven);
  // Maps each text group to its slot count. Slots are named "group_index": group 3 with 6 gives
  // 3_1 to 3_6. Groups not listed must never be shown.
  const std::map<int, int> filled = {{1, 5}, {2, 5},  {3, 6},  {4, 10},  {5, 5},  {6, 5},  {8, 5},
                                     {9, 5}, {10, 6}, {11, 9}, {15, 10}, {16, 9}, {19, 9}, {20, 4}};
  std::set<std::string> want;
  for (auto [g, n] : filled)
    for (int i = 1; i <= n; ++i) want.insert(std::to_string(g) + "_" + std::to_string(i));
  // Set equality, so a missing slot and an extra slot both fail.
  EXPECT_EQ(texts, want) << "every filled slot shown, and no empty one";
}

}  // namespace
