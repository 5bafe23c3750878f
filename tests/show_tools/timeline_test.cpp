// The timeline strip's text at known positions, worked out by hand: at 120
// beats a minute a beat is 15 frame units and a bar (four beats) 60; bars
// and beats count from 1, so the music starts on bar 1, beat 1.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "demo/timeline.h"

namespace {

std::vector<std::uint8_t> Bytes(const std::string& s) {
  return {s.begin(), s.end()};
}

TEST(Timeline, PositionLineAtKnownPoints) {
  ostrovar::Timeline t;
  t.ReadTempo(Bytes("PLAY go\n# go 0\nSTOP 100 0.1\n"));  // no tempo stated: 120
  struct Case {
    float position;
    int escena, camara;
    const char* text;
  } cases[] = {
      {0.0f, 0, 0, "0:00.00      0.0 fu  bar 1 beat 1  scene 0 cam 0"},
      {14.9f, 1, 0, "0:00.50     14.9 fu  bar 1 beat 1  scene 1 cam 0"},
      {15.0f, 1, 2, "0:00.50     15.0 fu  bar 1 beat 2  scene 1 cam 2"},
      {59.0f, 2, 0, "0:01.97     59.0 fu  bar 1 beat 4  scene 2 cam 0"},
      {60.0f, 2, 0, "0:02.00     60.0 fu  bar 2 beat 1  scene 2 cam 0"},
      // 6105 / 15 = 407 beats gone: bar 102 (101 whole bars), beat 4.
      {6105.0f, 3, 1, "3:23.50   6105.0 fu  bar 102 beat 4  scene 3 cam 1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.position);
    EXPECT_EQ(t.PositionLine(c.position, c.escena, c.camara), c.text);
  }
  // 30 beats a minute: a beat is 60 frame units, a bar 240.
  t.ReadTempo(Bytes("// 30 beats per minute\nPLAY go\n"));
  EXPECT_EQ(t.PositionLine(250.0f, 6, 0), "0:08.33    250.0 fu  bar 2 beat 1  scene 6 cam 0");
}

}  // namespace
