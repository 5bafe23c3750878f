// Physical scenes run through UpdateWorld as an application would: falls,
// slides, stops, ellipsoids, spheres and boxes, stairs, slopes, thin walls,
// corners and creases, checked by where the mover ends up.
#include <gtest/gtest.h>

#include <cmath>

#include "collision/collision_fixture.h"

namespace corvane::testing_col {
namespace {

constexpr float kTol = 1e-4f;

class WorldCollision : public CollisionWorld {
 protected:
  // A type-1 mover of radii (rx, ry) standing at (x, y, z).
  TPivot* Mover(float x, float y, float z, float rx = 1, float ry = 0) {
    TPivot* p = CreatePivot(nullptr);
    EntityRadius(p, rx, ry);
    PositionEntity(p, x, y, z, 0);
    EntityType(p, 1, 0);
    return p;
  }
  // Moves the entity by (dx, dy, dz) and runs one world update, n times.
  static void Walk(TEntity* e, float dx, float dy, float dz, int n = 1) {
    for (int i = 0; i < n; ++i) {
      TranslateEntity(e, dx, dy, dz, 0);
      UpdateWorld(1);
    }
  }
  static void ExpectAt(TEntity* e, float x, float y, float z, float tol = kTol) {
    EXPECT_NEAR(EntityX(e, 1), x, tol);
    EXPECT_NEAR(EntityY(e, 1), y, tol);
    EXPECT_NEAR(EntityZ(e, 1), z, tol);
  }
};

TEST_F(WorldCollision, FallOntoATriangleFloor) {
  struct Case {
    const char* name;
    float ry;  // 0: a sphere of radius 1
    int response;
    float tx;    // target x (from (0, 5, 0) to (tx, -5, 0))
    float x, y;  // where the mover ends
    float time;  // of the contact, along the sweep in sphere space
  };
  const Case cases[] = {
      {"stop", 0, 1, 0, 0, 1.001f, 0.4f},
      {"slide", 0, 2, 4, 4, 1.001f, 0.4f},
      {"slide limited horizontally", 0, 3, 4, 4, 1.001f, 0.4f},
      {"diagonal stop halts at the contact", 0, 1, 4, 4 * 0.3999f, 1.001f, 0.4f},
      // y halved: from 2.5 to -2.5, touching at 1.
      {"ellipsoid rests on its y radius", 2, 1, 0, 0, 2.002f, 0.3f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TMesh* floor = Floor(10);
    EntityType(floor, 2, 0);
    Collisions(1, 2, 2, c.response);
    TPivot* m = Mover(0, 5, 0, 1, c.ry);
    PositionEntity(m, c.tx, -5, 0, 0);
    UpdateWorld(1);
    ExpectAt(m, c.x, c.y, 0);
    ASSERT_EQ(CountCollisions(m), 1);
    EXPECT_EQ(CollisionEntity(m, 1), floor);
    EXPECT_NEAR(CollisionNY(m, 1), 1, kTol);
    EXPECT_NEAR(CollisionY(m, 1), 0, kTol);
    EXPECT_NEAR(CollisionX(m, 1), c.tx * c.time, kTol);
    EXPECT_NEAR(CollisionTime(m, 1), c.time, kTol);
    EXPECT_EQ(CollisionSurface(m, 1), GetSurface(floor, 1));
    TGlobal::ClearWorld(1, 0, 0);
  }
}

TEST_F(WorldCollision, DroppedSphereRestsAtItsRadiusAndStaysThere) {
  EntityType(Floor(20), 2, 0);
  Collisions(1, 2, 2, 2);
  TPivot* ball = Mover(1, 6, 2, 0.5f);
  Walk(ball, 0, -0.2f, 0, 60);
  ExpectAt(ball, 1, 0.5f, 2, 0.002f);
  const float rest = EntityY(ball, 1);
  Walk(ball, 0, -0.2f, 0, 30);
  EXPECT_NEAR(EntityY(ball, 1), rest, 1e-5f);  // no creeping, no jitter
}

TEST_F(WorldCollision, SphereAndBoxDestinationsStopAtTheirSurface) {
  struct Case {
    const char* name;
    int method;
    float stop_x;  // the mover (radius 0.5) moving along +x stops here
  };
  const Case cases[] = {
      {"sphere of radius 1.5", 1, -2.0f},
      {"default box -1..1", 3, -1.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TPivot* dest = CreatePivot(nullptr);
    EntityRadius(dest, 1.5f, 0);
    EntityType(dest, 2, 0);
    Collisions(1, 2, c.method, 1);
    TPivot* m = Mover(-6, 0, 0, 0.5f);
    Walk(m, 8, 0, 0);
    ExpectAt(m, c.stop_x - 0.001f, 0, 0);
    EXPECT_EQ(EntityCollided(m, 2), dest);
    EXPECT_NEAR(CollisionNX(m, 1), -1, kTol);
    EXPECT_EQ(CollisionSurface(m, 1), nullptr);
    TGlobal::ClearWorld(1, 0, 0);
  }
}

TEST_F(WorldCollision, TurnedBoxTurnsItsFacesButIgnoresScale) {
  TPivot* dest = CreatePivot(nullptr);
  EntityBox(dest, -1, -1, -1, 2, 2, 2);
  RotateEntity(dest, 0, 45, 0, 0);
  ScaleEntity(dest, 3, 3, 3, 0);  // boxes do not scale
  EntityType(dest, 2, 0);
  Collisions(1, 2, 3, 1);
  TPivot* m = Mover(-6, 0, 0, 0.5f);
  Walk(m, 8, 0, 0);
  // A ray along x meets the turned cube's vertical edge at x = -sqrt(2); the
  // sphere of radius 0.5 touches it 0.5 earlier.
  EXPECT_NEAR(EntityX(m, 1), -std::sqrt(2.0f) - 0.5f, 0.01f);
}

TEST_F(WorldCollision, WalkerClimbsAStaircaseOfBoxes) {
  EntityType(Floor(30), 2, 0);
  // Risers of 0.2 (below the walker's radius); the top step runs on to x = 20.
  for (int i = 0; i < 4; ++i) {
    const float h = 0.2f * static_cast<float>(i + 1);
    const float x0 = 2 + 2.0f * static_cast<float>(i), x1 = i == 3 ? 20.0f : x0 + 2;
    TMesh* step = CreateCube(nullptr);
    ScaleEntity(step, (x1 - x0) / 2, h / 2, 3, 0);
    PositionEntity(step, (x0 + x1) / 2, h / 2, 0, 0);
    EntityType(step, 2, 0);
  }
  Collisions(1, 2, 2, 2);
  TPivot* m = Mover(0, 0.5f, 0, 0.5f);
  Walk(m, 0.1f, -0.02f, 0, 150);  // forward, and gravity
  EXPECT_GT(EntityX(m, 1), 11.0f);
  EXPECT_NEAR(EntityY(m, 1), 0.8f + 0.5f, 0.01f);  // standing on the top step
  EXPECT_NEAR(EntityZ(m, 1), 0, 1e-3f);
}

// A slope rising along +x at 30 degrees from the floor at x = 0.
TMesh* Slope() {
  TMesh* m = CreateMesh(nullptr);
  const float len = 20, rise = len * std::tan(30.0f * 3.14159265f / 180);
  AddQuad(m->CreateSurface(nullptr), {0, 0, -5}, {0, 0, 10}, {len, rise, 0});
  return m;
}

TEST_F(WorldCollision, HorizontallyLimitedSlideHoldsOnASlopeAndClimbsIt) {
  const float rise = std::tan(30.0f * 3.14159265f / 180);
  const float on_slope = 0.5f / std::cos(30.0f * 3.14159265f / 180);  // centre above the surface
  for (int response : {2, 3}) {
    SCOPED_TRACE(response);
    EntityType(Slope(), 2, 0);
    Collisions(1, 2, 2, response);
    TPivot* m = Mover(4, 4 * rise + on_slope + 0.05f, 0, 0.5f);
    Walk(m, 0, -0.05f, 0, 40);  // gravity alone
    if (response == 3) {
      // Stays where it landed: a fall has no horizontal length to slide by.
      EXPECT_NEAR(EntityX(m, 1), 4, 0.01f);
      // Walking uphill with gravity climbs, staying on the surface.
      Walk(m, 0.1f, -0.05f, 0, 40);
      EXPECT_GT(EntityX(m, 1), 5.8f);
      EXPECT_NEAR(EntityY(m, 1), EntityX(m, 1) * rise + on_slope, 0.01f);
    } else {
      EXPECT_LT(EntityX(m, 1), 3.5f);  // slides down under gravity
    }
    TGlobal::ClearWorld(1, 0, 0);
  }
}

TEST_F(WorldCollision, FastMoverNeverTunnelsThroughAThinWall) {
  for (int response : {1, 2}) {
    SCOPED_TRACE(response);
    EntityType(WallFacingMinusZ(5, 10, 10), 2, 0);
    Collisions(1, 2, 2, response);
    TPivot* m = Mover(0, 2, 0, 0.25f);
    Walk(m, 0.3f, 0, 1000);  // one update, two hundred wall thicknesses of zero
    EXPECT_LT(EntityZ(m, 1), 4.75f);
    EXPECT_NEAR(EntityZ(m, 1), 4.749f, 0.001f);
    Walk(m, 0, 0, 1000, 5);
    EXPECT_LT(EntityZ(m, 1), 4.75f);
    TGlobal::ClearWorld(1, 0, 0);
  }
}

TEST_F(WorldCollision, CornerHoldsWithoutJitter) {
  // Walls at z = 5 (facing -z) and x = 5 (facing -x); with a floor and gravity
  // the third plane is met too.
  for (bool floor : {false, true}) {
    SCOPED_TRACE(floor ? "two walls and a floor" : "two walls");
    TMesh* walls = CreateMesh(nullptr);
    TSurface* s = walls->CreateSurface(nullptr);
    AddQuad(s, {-10, -10, 5}, {0, 20, 0}, {20, 0, 0});
    AddQuad(s, {5, -10, -10}, {0, 0, 20}, {0, 20, 0});
    EntityType(walls, 2, 0);
    if (floor) EntityType(Floor(10), 2, 0);
    Collisions(1, 2, 2, 2);
    TPivot* m = Mover(0, 0.5f, 0, 0.5f);
    const float fall = floor ? -0.1f : 0;
    Walk(m, 0.3f, fall, 0.2f, 40);
    ExpectAt(m, 4.5f, 0.5f, 4.5f, 0.003f);
    const float x = EntityX(m, 1), y = EntityY(m, 1), z = EntityZ(m, 1);
    for (int i = 0; i < 10; ++i) {
      Walk(m, 0.3f, fall, 0.2f);
      ExpectAt(m, x, y, z, 1e-4f);
    }
    TGlobal::ClearWorld(1, 0, 0);
  }
}

TEST_F(WorldCollision, CreaseOfFloorAndWallSlidesAlongIt) {
  EntityType(Floor(30), 2, 0);
  EntityType(WallFacingMinusZ(5, 30, 10), 2, 0);
  Collisions(1, 2, 2, 2);
  TPivot* m = Mover(0, 0.5f, 3, 0.5f);
  Walk(m, 0.1f, -0.1f, 0.1f, 50);
  // Pressed into both planes, it keeps going along x.
  EXPECT_GT(EntityX(m, 1), 4.0f);
  EXPECT_NEAR(EntityY(m, 1), 0.5f, 0.003f);
  EXPECT_NEAR(EntityZ(m, 1), 4.5f, 0.003f);
}

// A floor y = 0 and a wall leaning over it (surface -0.6y - 0.8z = -4,
// facing down and toward -z): the mover lands on the floor, is pressed into
// the wall and slides along their crease to a third face ahead. Pushed onto
// that face, its target would leave one of the two remembered planes: into
// the wall (a face facing back, up and toward the wall) or into the floor (a
// face facing back, down and away from it). Either way it stops there, 0.501
// (radius and gap) from all three surfaces: y = 0.501; 0.8z = 4 - 0.501 -
// 0.6y gives z = 3.998; x from the third face's plane.
TEST_F(WorldCollision, ThirdContactInACreaseStopsWhenTheSlideWouldLeaveIt) {
  struct Case {
    const char* name;
    V3 corner, u, v;  // the third face: a 6 x 6 square around a point of its plane
    float x;          // where the mover stops
  };
  const Case cases[] = {
      // -0.6x + 0.48y + 0.64z = -0.44 through (5, 0, 4), spanned by (0.8, 0.36,
      // 0.48) and (0, 0.8, -0.6); -0.6x = 0.061 - 0.48y - 0.64z.
      {"into the wall", {2.6f, -3.48f, 4.36f}, {4.8f, 2.16f, 2.88f}, {0, 4.8f, -3.6f}, 4.563667f},
      // -0.6x - 0.48y - 0.64z = -6.16 through (6, 0, 4), spanned by (0, 0.8,
      // -0.6) and (0.8, -0.36, -0.48); -0.6x = -5.659 + 0.48y + 0.64z.
      {"into the floor",
       {3.6f, -1.32f, 7.24f},
       {0, 4.8f, -3.6f},
       {4.8f, -2.16f, -2.88f},
       4.766333f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TMesh* floor = Floor(20);
    TMesh* wall = CreateMesh(nullptr);
    AddQuad(wall->CreateSurface(nullptr), {-10, -1, 5.75f}, {0, 4, -3}, {20, 0, 0});
    TMesh* third = CreateMesh(nullptr);
    AddQuad(third->CreateSurface(nullptr), c.corner, c.u, c.v);
    for (TMesh* mesh : {floor, wall, third}) EntityType(mesh, 2, 0);
    Collisions(1, 2, 2, 2);
    TPivot* m = Mover(0, 1, 2, 0.5f);
    PositionEntity(m, 7, -1, 6, 0);
    UpdateWorld(1);
    ASSERT_EQ(CountCollisions(m), 3);
    EXPECT_EQ(CollisionEntity(m, 1), floor);
    EXPECT_EQ(CollisionEntity(m, 2), wall);
    EXPECT_EQ(CollisionEntity(m, 3), third);
    ExpectAt(m, c.x, 0.501f, 3.998f);
    TGlobal::ClearWorld(1, 0, 0);
  }
}

// A quarter pipe of ten strips, each 8 degrees steeper than the one before:
// a mover running into it meets one strip after another in one update. The
// tenth contact gives the motion up and the mover goes back where it started;
// with nine strips it ends up on the pipe.
TEST_F(WorldCollision, TenthContactInOneUpdateReturnsTheMoverToItsStart) {
  for (int strips : {9, 10}) {
    SCOPED_TRACE(strips);
    TMesh* pipe = CreateMesh(nullptr);
    TSurface* s = pipe->CreateSurface(nullptr);
    float x = 0, y = 0;
    for (int i = 0; i < strips; ++i) {
      const float a = 8.0f * static_cast<float>(i) * 3.14159265f / 180;
      AddQuad(s, {x, y, -5}, {0, 0, 10}, {std::cos(a), std::sin(a), 0});
      x += std::cos(a);
      y += std::sin(a);
    }
    EntityType(pipe, 2, 0);
    Collisions(1, 2, 2, 2);
    TPivot* m = Mover(0.1f, 0.6f, 0, 0.5f);
    PositionEntity(m, 12, -1, 0, 0);  // lands on the first strip, then runs on
    UpdateWorld(1);
    EXPECT_EQ(CountCollisions(m), strips);
    if (strips == 10) {
      ExpectAt(m, 0.1f, 0.6f, 0, 0);
    } else {
      EXPECT_GT(EntityX(m, 1), 5.0f);
      EXPECT_GT(EntityY(m, 1), 2.0f);
    }
    TGlobal::ClearWorld(1, 0, 0);
  }
}

TEST_F(WorldCollision, EqualTimesGoToTheLaterDestinationAndItsResponse) {
  TMesh* stopper = Floor(10);
  TMesh* slider = Floor(10);  // the same plane, tested later
  EntityType(stopper, 2, 0);
  EntityType(slider, 3, 0);
  Collisions(1, 2, 2, 1);
  Collisions(1, 3, 2, 2);
  TPivot* m = Mover(0, 5, 0);
  PositionEntity(m, 4, -5, 0, 0);
  UpdateWorld(1);
  EXPECT_EQ(CollisionEntity(m, 1), slider);
  ExpectAt(m, 4, 1.001f, 0);  // slid: the later rule's response
}

}  // namespace
}  // namespace corvane::testing_col
