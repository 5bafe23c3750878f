// Event dispatch: trace lines, scene set-ups, the edge cases of the event
// table and the shout and clap flags across scenes.
#include <gtest/gtest.h>

#include "demo/dispatch.h"
#include "demo/scenes.h"
#include "demo/script_step.h"
#include "demo/tplacton.h"
#include "engine/corvane.h"
#include "engine/geometry/mesh.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "show/show_fixture.h"
#include "support/error_capture.h"

namespace {

using ostrovar::Production;
using showtest::Dispatch;

// The rows run in order on one shared production, so each row sees the state the earlier rows
// left. For example, the cam row expects scene 3 because the row before it set that scene, and it
// sets camera 2, which the next "scene 4" row expects back at 0.
TEST(Dispatch, TraceLinesAndScriptNumbers) {
  Production* p = showtest::Show();
  ASSERT_NE(p, nullptr);
  struct Case {
    const char* line;
    const char* trace;
    int escena, camara;  // -1: not looked at
  };
  const Case cases[] = {
      {"EVENT 1 scene 3", "change scene 3\n", 3, 0},
      {"EVENT 1 cam 2 0 1 -5 0 0 0 10", "CAMARA 2\n", 3, 2},
      {"EVENT 1 scene 4", "change scene 4\n", 4, 0},  // a scene resets the camera move
      {"EVENT 1 scene x", "change scene x\n", 0, 0},  // a bad number is scene 0
      {"EVENT 1 flash 1 0.25 0.03", "FLASH!\n", -1, -1},
      {"EVENT 1 fadein 0.01", "fadein\n", -1, -1},
      {"EVENT 1 fadeout 0.01", "fadeout\n", -1, -1},
      {"EVENT 1 texto 4_10", "4_10\n", -1, -1},
      {"EVENT 1 texto NULL", "NULL\n", -1, -1},
      {"EVENT 1 heyy", "HEEYYY!!!!\n", -1, -1},
      {"EVENT 1 imgheyy", "HEEYYY!!!!\n", -1, -1},
      {"EVENT 1 clap", "CLAP!!!!\n", -1, -1},
      {"EVENT 1 ponfin", "", -1, -1},
      {"EVENT 1 placton libera", "", -1, -1},
      {"EVENT 1 change 1", "", -1, -1},
      {"EVENT 1 Scene 2", "", 0, -1},  // names are case-sensitive
      {"EVENT 1", "", -1, -1},         // no name at all
  };
  // SCOPED_TRACE names the script line, so a failed check in this loop says which row broke.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(Dispatch(*p, c.line), c.trace);
    if (c.escena >= 0) {
      EXPECT_EQ(p->script->escena, c.escena);
    }
    if (c.camara >= 0) {
      EXPECT_EQ(p->script->camara, c.camara);
    }
  }
  // The ponfin, heyy, imgheyy and clap rows leave these flags set, because nothing in this test
  // runs UpdateScene.
  EXPECT_TRUE(p->closing);
  EXPECT_TRUE(p->shout);
  EXPECT_TRUE(p->clap);
  EXPECT_GT(p->heyy.alfa, 0.9f);
}

// Before each case, "texto 1_1" is dispatched so that a picture is already showing. A case that
// expects no picture therefore shows that the texto event cleared it, not just that it never set
// one. The argument "g_n" picks a.textos[g][n]; for example "4_10" picks a.textos[4][10].
TEST(Dispatch, TextChoosesTheTableSlotOrNothing) {
  Production* p = showtest::Show();
  ASSERT_NE(p, nullptr);
  struct Case {
    const char* arg;
    int g, n;  // expected slot, or -1 for no picture
  };
  // The rows after "4_0" expect no picture for a bare group number, group 21, slot 11 of group 4
  // and an empty argument.
  const Case cases[] = {{"4_10", 4, 10}, {"15_10", 15, 10}, {"1_1", 1, 1},    {"NULL", -1, -1},
                        {"7_1", -1, -1},  // an empty group
                        {"4_0", -1, -1},  // slot 0 is always empty
                        {"4", -1, -1},   {"21_1", -1, -1},  {"4_11", -1, -1}, {"", -1, -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arg);
    Dispatch(*p, "EVENT 1 texto 1_1");  // something shown before
    Dispatch(*p, std::string("EVENT 1 texto ") + c.arg);
    if (c.g < 0) {
      EXPECT_EQ(p->textos.img, nullptr);
    } else {
      ASSERT_NE(p->textos.img, nullptr);
      EXPECT_EQ(p->textos.img, p->a.textos[c.g][c.n]);
    }
  }
}

// "cam NULL" sets the camera move back to 0 but keeps the rig targets from the last numbered cam
// line.
TEST(Dispatch, CamNullKeepsTheRigTargets) {
  Production* p = showtest::Show();
  ASSERT_NE(p, nullptr);
  // In "cam 3 1 2 3 4 5 6 10", 3 is the camera move, the next six numbers are rig targets from dx
  // to daz, and 10 is traveling.
  Dispatch(*p, "EVENT 1 cam 3 1 2 3 4 5 6 10");
  EXPECT_EQ(p->script->camara, 3);
  EXPECT_EQ(Dispatch(*p, "EVENT 1 cam NULL"), "CAMARA NULL\n");
  EXPECT_EQ(p->script->camara, 0);
  EXPECT_FLOAT_EQ(p->rig.dx, 1.0f);
  EXPECT_FLOAT_EQ(p->rig.daz, 6.0f);
  EXPECT_FLOAT_EQ(p->rig.traveling, 10.0f);
  // Missing numbers read as 0.
  Dispatch(*p, "EVENT 1 cam 2 7");
  // In "cam 2 7", only dx is given, so dx becomes 7 and dy falls back to 0.
  EXPECT_EQ(p->script->camara, 2);
  EXPECT_FLOAT_EQ(p->rig.dx, 7.0f);
  EXPECT_FLOAT_EQ(p->rig.dy, 0.0f);
}

// A divisor that would send the camera off to infinity is named by its line
// and jumps like 1.
TEST(Dispatch, CamDivisorBelowOneIsNamedAndJumps) {
  // Both a fraction (0.25) and a negative value (-2) are below one, and each must give one error
  // line and a jump.
  Production* p = showtest::Show();
  ASSERT_NE(p, nullptr);
  for (const char* trav : {"0.25", "-2"}) {
    ErrorCapture errors;
    p->script->linea = 12;
    Dispatch(*p, std::string("EVENT 1 cam 1 1 2 3 4 5 6 ") + trav);
    EXPECT_TRUE(errors.OneLineNaming(p->script->file->name() + ":12: ")) << trav;
    // After 100 paso steps the rig must sit exactly on its targets x = 1 and az = 6, as it would
    // with traveling 1.
    for (int k = 0; k < 100; ++k) p->rig.paso();
    EXPECT_FLOAT_EQ(p->rig.x, 1.0f) << trav;
    EXPECT_FLOAT_EQ(p->rig.az, 6.0f) << trav;
  }
}

// "placton libera" runs first. Then "mueve 4" must leave every particle's fx and fy unchanged with
// libre 0, while "mueve 2" must move at least one fx.
TEST(Dispatch, PlanktonMoveWithoutPictureKeepsTheFormation) {
  Production* p = showtest::Show();
  ASSERT_NE(p, nullptr);
  Dispatch(*p, "EVENT 1 placton libera");
  std::vector<std::pair<float, float>> antes;
  for (const ostrovar::tplacton& t : ostrovar::tplacton::lista()) antes.emplace_back(t.fx, t.fy);
  // Exactly 2048 particles are expected, and the loops below index the list and antes with the
  // same i.
  ASSERT_EQ(antes.size(), 2048u);
  Dispatch(*p, "EVENT 1 placton mueve 4");
  bool igual = true, todos_en_formacion = true;
  for (std::size_t i = 0; i < antes.size(); ++i) {
    const ostrovar::tplacton& t = ostrovar::tplacton::lista()[i];
    igual = igual && t.fx == antes[i].first && t.fy == antes[i].second;
    todos_en_formacion = todos_en_formacion && t.libre == 0;
  }
  EXPECT_TRUE(igual);
  EXPECT_TRUE(todos_en_formacion);
  Dispatch(*p, "EVENT 1 placton mueve 2");  // sfx, centred elsewhere
  bool cambio = false;
  for (std::size_t i = 0; i < antes.size(); ++i)
    cambio = cambio || ostrovar::tplacton::lista()[i].fx != antes[i].first;
  EXPECT_TRUE(cambio);
}

// Scene 5's set-up hides character 1 each time. Escena is then overwritten directly, so "change 1"
// runs under scenes 2, 5 and 7, with only scene 7 expected to show and re-parent the character.
TEST(Dispatch, ChangeActsOnlyInSceneSeven) {
  Production* p = showtest::Show();
  ASSERT_NE(p, nullptr);
  corvane::TEntity* b1 = p->a.bixos[1].obj;
  for (int escena : {2, 5, 7}) {
    SCOPED_TRACE(escena);
    Dispatch(*p, "EVENT 1 scene 5");  // character 0 alone, the others hidden
    ASSERT_EQ(b1->Hidden(), 1);
    // Setting escena without dispatching "scene" keeps scene 5's objects as they are, so the
    // checks measure only what "change 1" does.
    p->script->escena = escena;
    Dispatch(*p, "EVENT 1 change 1");
    if (escena == 7) {
      EXPECT_EQ(b1->Hidden(), 0);
      EXPECT_EQ(corvane::GetParent(b1), p->a.corona);
      EXPECT_NEAR(corvane::EntityX(b1, 1), -4.0f, 1e-4f);
      EXPECT_NEAR(corvane::EntityYaw(b1, 1), 90.0f, 1e-3f);  // facing in
      EXPECT_EQ(p->a.bixos[1].animtipo, 1);                  // dancing
    } else {
      EXPECT_EQ(b1->Hidden(), 1);
    }
  }
}

// The rows depend on order: scene 11 has no set-up, so its expected visibility is exactly what
// scene 9 left.
TEST(Dispatch, SceneSetUpsShowTheirObjects) {
  Production* p = showtest::Show();
  ASSERT_NE(p, nullptr);
  const ostrovar::Assets& a = p->a;
  struct Case {
    int escena;
    bool bola, escenario, corona, podium, tv0, tv3, b0, b3;
  };
  const Case cases[] = {
      {2, false, true, true, true, true, true, true, true},
      {3, true, true, true, true, true, false, true, true},
      {4, false, true, true, true, false, false, true, true},
      {5, false, true, true, true, true, true, true, false},
      {6, true, false, false, false, false, false, false, false},
      {7, false, true, true, true, true, true, true, false},
      {8, true, true, true, true, true, false, true, true},
      {9, true, true, true, true, false, false, true, true},
      {11, true, true, true, true, false, false, true, true},  // no set-up: as before
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.escena);
    Dispatch(*p, "EVENT 1 scene " + std::to_string(c.escena));
    EXPECT_EQ(a.bola->Hidden() == 0, c.bola);
    EXPECT_EQ(a.escenario->Hidden() == 0, c.escenario);
    EXPECT_EQ(a.corona->Hidden() == 0, c.corona);
    EXPECT_EQ(a.podium->Hidden() == 0, c.podium);
    EXPECT_EQ(a.tvs[0]->Hidden() == 0, c.tv0);
    EXPECT_EQ(a.tvs[3]->Hidden() == 0, c.tv3);
    EXPECT_EQ(a.bixos[0].obj->Hidden() == 0, c.b0);
    EXPECT_EQ(a.bixos[3].obj->Hidden() == 0, c.b3);
  }
  // Scene 8 put the ball back at height 3 with scale 1 after scene 6.
  Dispatch(*p, "EVENT 1 scene 8");
  EXPECT_NEAR(corvane::EntityY(a.bola, 0), 3.0f, 1e-5f);
  EXPECT_NEAR(corvane::EntityScaleX(a.bola, 0), 1.0f, 1e-5f);
}

// The shout and clap flags stay set in scenes that do not react to them.
TEST(Dispatch, FlagsWaitForAReactingScene) {
  Production* p = showtest::Show();
  ASSERT_NE(p, nullptr);
  for (int escena = 0; escena <= 11; ++escena) {
    SCOPED_TRACE(escena);
    p->script->escena = escena;
    // Each scene starts from camera move 0, whatever the earlier iteration set.
    p->script->camara = 0;
    p->shout = p->clap = true;
    ostrovar::UpdateScene(*p);
    const bool grita = escena == 1 || escena == 3 || escena == 7 || escena == 8;
    const bool aplaude = escena == 5 || escena == 8;
    EXPECT_EQ(p->shout, !grita);
    EXPECT_EQ(p->clap, !aplaude);
  }
}

// Two scene events with one time stamp fire on two consecutive frames.
TEST(Dispatch, SameTimeEventsFireOnConsecutiveFrames) {
  Production* p = showtest::Show();
  ASSERT_NE(p, nullptr);
  // PLAY waits for the marker "# a 0". Both scene events carry time 1, and STOP lies far ahead, so
  // the script is still running when the test stops the music.
  const std::string text = "PLAY a\n# a 0\nEVENT 1 scene 1\nEVENT 1 scene 6\nSTOP 9000 0.01\n";
  p->script = std::make_unique<ostrovar::teventscript>(platform::Stream::FromBytes(
      std::vector<std::uint8_t>(text.begin(), text.end()), "two.script"));
  p->script->interpreta();
  // One frame means one ScriptStep with DispatchEvent as the callback, then the virtual clock
  // advanced by a 30 fps frame (33333 µs), returning what the step printed.
  auto frame = [&] {
    testing::internal::CaptureStdout();
    ostrovar::ScriptStep(*p->script, *p->music, p->fade,
                         [p](ostrovar::teventscript& s) { ostrovar::DispatchEvent(*p, s); });
    platform::AdvanceVirtualClock(1000000 / 30);
    return testing::internal::GetCapturedStdout();
  };
  EXPECT_EQ(frame(), "1\n");  // PLAY, then the next instruction's time
  // Silent frames pass until the music position goes beyond 1.0, capped at 100 frames.
  for (int i = 0; i < 100 && p->music->position() <= 1.0f; ++i) EXPECT_EQ(frame(), "");
  EXPECT_EQ(frame(), "change scene 1\n");
  EXPECT_EQ(p->script->escena, 1);
  EXPECT_EQ(p->a.bixos[0].obj->Hidden(), 0);  // the first frame shows scene 1's set-up
  // The second event with the same time fires one frame later, not together with the first.
  EXPECT_EQ(frame(), "change scene 6\n");
  EXPECT_EQ(p->script->escena, 6);
  EXPECT_EQ(p->a.bixos[0].obj->Hidden(), 1);
  p->music->stop();
}

}  // namespace
