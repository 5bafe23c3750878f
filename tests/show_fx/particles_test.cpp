// Confetti and fire: the fall under gravity to the floor, the damping that
// divides by dt, the fire fade, the burst's three groups and bad pictures.
#include <fstream>
#include <map>

#include "demo/tconfetis.h"
#include "demo/tfuegos.h"
#include "engine/corvane.h"
#include "engine/geometry/texture.h"
#include "engine/sprite.h"
#include "show_fx_fixture.h"

namespace showfxtest {
namespace {

using ostrovar::tconfetis;
using ostrovar::tfuegos;

// Confetti keep their template model and picture in statics shared by every piece. InitConfetti
// fills them from a tetrahedron and a 56 x 8 red picture, and stops the test if either failed.
class ParticlesTest : public ShowFxTest {
 protected:
  void InitConfetti() {
    Write3DS(dir + "/confeti.3ds", Tetra(0), TetraFaces());
    WritePNG(dir + "/confeti.png", 56, 8, 0xFFFF0000);
    tconfetis::inicializa(dir + "/confeti.3ds", dir + "/confeti.png");
    ASSERT_NE(tconfetis::plantilla, nullptr);
    ASSERT_NE(tconfetis::textura, nullptr);
  }
};

TEST_F(ParticlesTest, ConfettiFallsToTerminalSpeedAndDiesBelowTheFloor) {
  InitConfetti();
  tconfetis::crea(0, 9, 0, 0, 0, 0);
  ASSERT_EQ(tconfetis::lista().size(), 1u);
  corvane::TMesh* obj = tconfetis::lista()[0].obj;
  // Gravity of 0.0025 per frame at dt 2 for 20 frames: 9 - 0.005 * (0 + 1 + .. + 19).
  int frame = 0;
  for (; frame < 20; ++frame) tconfetis::actualizaTodo(2.0f);
  EXPECT_NEAR(corvane::EntityY(obj, 1), 8.05f, 1e-4f);
  // vy drops 0.0025 per frame regardless of dt, while position moves by vy * dt. After 20 frames
  // vy is -0.05, and it stays there.
  EXPECT_NEAR(tconfetis::lista()[0].vy, -0.05f, 1e-6f);
  // Then 0.1 per frame until the first frame below 0.
  float last_y = corvane::EntityY(obj, 1);
  // 200 frames bound the loop in case the piece never dies.
  while (!tconfetis::lista().empty() && frame < 200) {
    last_y = corvane::EntityY(tconfetis::lista()[0].obj, 1);
    tconfetis::actualizaTodo(2.0f);
    ++frame;
    if (!tconfetis::lista().empty()) {
      EXPECT_NEAR(corvane::EntityY(tconfetis::lista()[0].obj, 1), last_y - 0.1f, 1e-4f);
    }
  }
  // From 8.05 at 0.1 per frame, the piece reaches 0.05 after 80 more frames and goes below 0 on
  // the 81st, where it is removed: 20 + 81 = 101.
  EXPECT_EQ(frame, 101);
  EXPECT_GE(last_y, 0.0f);
  EXPECT_LT(last_y - 0.1f, 0.0f);
}

TEST_F(ParticlesTest, ConfettiPiecesAreIndependentTumblingCopies) {
  InitConfetti();
  // As the expectations below read them: x 1, y 5, z 2 and velocity (1, 0, -0.5). The second piece
  // starts at rest.
  tconfetis::crea(1, 5, 2, 1.0f, 0, -0.5f);
  tconfetis::crea(-1, 5, 0, 0, 0, 0);
  ASSERT_EQ(tconfetis::lista().size(), 2u);
  tconfetis& a = tconfetis::lista()[0];
  EXPECT_EQ(a.obj->Hidden(), 0);
  EXPECT_EQ(corvane::GetParent(a.obj), nullptr);
  EXPECT_EQ(a.obj->brush.tex[0].get(), tconfetis::textura);
  // The spin rate vax is drawn from [-10, 10).
  EXPECT_GE(a.vax, -10.0f);
  EXPECT_LT(a.vax, 10.0f);
  // Each piece rotates its own vertices; the template keeps its geometry.
  corvane::TSurface* mine = corvane::GetSurface(a.obj, 1);
  corvane::TSurface* tpl = corvane::GetSurface(tconfetis::plantilla, 1);
  const float before = corvane::VertexX(tpl, 0);
  tconfetis::actualizaTodo(2.0f);
  EXPECT_EQ(corvane::VertexX(tpl, 0), before);
  // Pieces spin at their own random rates, so after one step the same vertex differs between them.
  EXPECT_NE(corvane::VertexX(mine, 0),
            corvane::VertexX(corvane::GetSurface(tconfetis::lista()[1].obj, 1), 0));
  // Moved by v * dt, then damped by 0.99 / dt.
  EXPECT_NEAR(corvane::EntityX(a.obj, 0), 3.0f, 1e-6f);
  EXPECT_NEAR(corvane::EntityZ(a.obj, 0), 1.0f, 1e-6f);
  // x = 1 + 1 * 2 = 3 and z = 2 - 0.5 * 2 = 1; vx = 1 * 0.99 / 2 = 0.495 and vz = -0.5 * 0.495 =
  // -0.2475.
  EXPECT_NEAR(a.vx, 0.495f, 1e-6f);
  EXPECT_NEAR(a.vz, -0.2475f, 1e-6f);

  tconfetis::destruirTodo();
  EXPECT_TRUE(tconfetis::lista().empty());
  tconfetis::destruirTodo();  // nothing left: does nothing
  EXPECT_TRUE(tconfetis::lista().empty());
}

TEST_F(ParticlesTest, ConfettiWithMissingFilesIsReportedAndSpawnsNothing) {
  // Errors come in load order, model first. With no template, crea spawns nothing.
  tconfetis::inicializa(dir + "/none.3ds", dir + "/none.png");
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_NE(errors[0].find(dir + "/none.3ds"), std::string::npos);
  EXPECT_NE(errors[1].find(dir + "/none.png"), std::string::npos);
  tconfetis::crea(0, 9, 0, 0, 0, 0);
  EXPECT_TRUE(tconfetis::lista().empty());
}

TEST_F(ParticlesTest, FireFadesByValfaTimesDtAndDies) {
  WritePNG(dir + "/fuego.png", 16, 16, 0xFFFF8000);
  // Thrown up fast enough that the fade, not the fall, ends it.
  tfuegos::crea(dir + "/fuego.png", 0.2f, 1.0f, 0, 0.1f, 1.0f, 0.01f, 0.9f);
  ASSERT_EQ(tfuegos::lista().size(), 1u);
  {
    tfuegos& f = tfuegos::lista()[0];
    EXPECT_GE(f.obj->scale_x, 0.1f);
    EXPECT_LT(f.obj->scale_x, 1.0f);
    EXPECT_EQ(f.obj->scale_x, f.obj->scale_y);
    tfuegos::actualizaTodo(2.0f);
    // alfa = 1 - 0.01 * 2 = 0.98, copied to the brush, and x = 0.2 * 2 = 0.4. vx = 0.2 * 0.9 / 2 =
    // 0.09, while vy is not damped and only loses 0.01 to gravity.
    EXPECT_NEAR(f.alfa, 0.98f, 1e-6f);
    EXPECT_NEAR(f.obj->brush.alpha, 0.98f, 1e-6f);
    EXPECT_NEAR(corvane::EntityX(f.obj, 0), 0.4f, 1e-6f);
    EXPECT_NEAR(f.vx, 0.09f, 1e-6f);  // 0.9 / dt
    EXPECT_NEAR(f.vy, 0.99f, 1e-6f);
  }
  int frames = 1;
  while (!tfuegos::lista().empty() && frames < 100) {
    tfuegos::actualizaTodo(2.0f);
    ++frames;
  }
  // 1 - 50 * 0.02 in single precision stays a hair above 0: one more frame.
  EXPECT_GE(frames, 50);
  EXPECT_LE(frames, 51);
}

TEST_F(ParticlesTest, FireFallingBelowMinusTwoDies) {
  WritePNG(dir + "/fuego.png", 16, 16, 0xFFFF8000);
  // From rest, with a fade of 0.0001, the alpha stays far above 0 for the whole fall, so only the
  // fall can end it.
  tfuegos::crea(dir + "/fuego.png", 0, 0, 0, 1, 1, 0.0001f, 0.9f);
  // y after n frames at dt 2 from rest: -0.01 n (n - 1); below -2 at n = 15.
  int frames = 0;
  while (!tfuegos::lista().empty() && frames < 100) {
    tfuegos::actualizaTodo(2.0f);
    ++frames;
  }
  // After 14 frames y is -0.01 * 14 * 13 = -1.82; after 15 it is -2.1.
  EXPECT_EQ(frames, 15);
}

TEST_F(ParticlesTest, BurstSpawnsTheThreeGroups) {
  for (const char* n : {"fuego", "fuego2", "fuego3"}) {
    WritePNG(dir + "/" + n + ".png", 16, 16, 0xFFFFFFFF);
  }
  // One burst gives 12 + 12 + 7 = 31 fires, each group told apart by its picture's file name.
  tfuegos::creaFogonazo(dir);
  struct Group {
    int count;
    float vx0, vx1, vy0, vy1, vz0, vz1, s0, s1, valfa, vvel;
  };
  const std::map<std::string, Group> groups = {
      {"fuego.png", {12, -0.125f, 0.125f, 0.1f, 0.75f, -0.125f, 0.125f, 0.1f, 1.0f, 0.01f, 0.9f}},
      {"fuego3.png", {12, -0.25f, 0.25f, 0.1f, 0.5f, -0.125f, 0.125f, 0.75f, 2.0f, 0.015f, 0.95f}},
      {"fuego2.png", {7, -0.25f, 0.25f, 0.1f, 0.5f, -0.25f, 0.25f, 0.05f, 0.1f, 0.005f, 0.97f}},
  };
  std::map<std::string, int> seen;
  ASSERT_EQ(tfuegos::lista().size(), 31u);
  for (const tfuegos& f : tfuegos::lista()) {
    const corvane::TTexture* t = f.obj->brush.tex[0].get();
    ASSERT_NE(t, nullptr);
    const std::string name = t->file.substr(t->file.find_last_of('/') + 1);
    ASSERT_TRUE(groups.count(name)) << name;
    const Group& g = groups.at(name);
    ++seen[name];
    EXPECT_EQ(f.alfa, 1.0f);
    EXPECT_EQ(f.valfa, g.valfa);
    EXPECT_EQ(f.vvel, g.vvel);
    EXPECT_TRUE(f.vx >= g.vx0 && f.vx < g.vx1) << name << " vx " << f.vx;
    EXPECT_TRUE(f.vy >= g.vy0 && f.vy < g.vy1) << name << " vy " << f.vy;
    EXPECT_TRUE(f.vz >= g.vz0 && f.vz < g.vz1) << name << " vz " << f.vz;
    EXPECT_TRUE(f.obj->scale_x >= g.s0 && f.obj->scale_x < g.s1) << name;
    // Every fire starts at the world origin.
    EXPECT_EQ(corvane::EntityX(f.obj, 1), 0.0f);
    EXPECT_EQ(corvane::EntityY(f.obj, 1), 0.0f);
  }
  for (const auto& [name, g] : groups) EXPECT_EQ(seen[name], g.count) << name;
  EXPECT_TRUE(errors.empty());
}

TEST_F(ParticlesTest, BadBurstPicturesAreReportedOnceEach) {
  WritePNG(dir + "/fuego.png", 16, 16, 0xFFFFFFFF);
  {
    std::ofstream bad(dir + "/fuego2.png", std::ios::binary);
    bad << "not a picture";
  }
  // fuego2.png is not a picture and fuego3.png is missing, so only the 12 fuego.png fires spawn
  // per burst, 24 over two bursts.
  tfuegos::creaFogonazo(dir);  // fuego3.png is missing
  tfuegos::creaFogonazo(dir);
  EXPECT_EQ(tfuegos::lista().size(), 24u);  // only group 1 has its picture
  // The second burst reports nothing new, so each bad picture appears once, fuego3 before fuego2.
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_NE(errors[0].find(dir + "/fuego3.png"), std::string::npos) << errors[0];
  EXPECT_NE(errors[1].find(dir + "/fuego2.png"), std::string::npos) << errors[1];
}

}  // namespace
}  // namespace showfxtest
