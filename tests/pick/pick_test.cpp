// Picking through the flat functions: what a pick returns and what the
// Picked* read-outs say afterwards, for sphere, triangle and box pick modes,
// the pick list's rules (earliest contact, hidden and mode-0 entities, freed
// and copied entities) and the four kinds of pick.
#include <gtest/gtest.h>

#include "engine/collision/pick.h"
#include "engine/corvane.h"
#include "platform/display.h"
#include "support/error_capture.h"
#include "support/gl_fixture.h"

using namespace corvane;

namespace {

constexpr float kTol = 1e-4f;

class PickTest : public ::testing::Test {
 protected:
  void TearDown() override { ClearWorld(1, 0, 0); }

  // A pivot picked as a sphere of radius `r` at (x, y, z).
  static TPivot* Ball(float x, float y, float z, float r) {
    TPivot* p = CreatePivot(nullptr);
    PositionEntity(p, x, y, z, 0);
    EntityRadius(p, r, r);
    EntityPickMode(p, 1, 1);
    return p;
  }

  // A 2 x 2 square in the x-y plane at depth z, its front face toward -z
  // (toward a viewer at the origin looking along +z), picked by its triangles.
  static TMesh* Wall(float z) {
    TMesh* m = CreateMesh(nullptr);
    TSurface* s = CreateSurface(m, nullptr);
    AddVertex(s, -1, -1, 0, 0, 0, 0);
    AddVertex(s, -1, 1, 0, 0, 0, 0);
    AddVertex(s, 1, 1, 0, 0, 0, 0);
    AddVertex(s, 1, -1, 0, 0, 0, 0);
    AddTriangle(s, 0, 1, 2);
    AddTriangle(s, 0, 2, 3);
    PositionEntity(m, 0, 0, z, 0);
    EntityPickMode(m, 2, 1);
    return m;
  }

  static void ExpectPicked(float x, float y, float z, float nx, float ny, float nz, float time) {
    EXPECT_NEAR(PickedX(), x, kTol);
    EXPECT_NEAR(PickedY(), y, kTol);
    EXPECT_NEAR(PickedZ(), z, kTol);
    EXPECT_NEAR(PickedNX(), nx, kTol);
    EXPECT_NEAR(PickedNY(), ny, kTol);
    EXPECT_NEAR(PickedNZ(), nz, kTol);
    EXPECT_NEAR(PickedTime(), time, kTol);
  }
};

TEST_F(PickTest, SphereOnTheSegment) {
  TPivot* ball = Ball(0, 0, 10, 1);
  EXPECT_EQ(LinePick(0, 0, 0, 0, 0, 20, 0), ball);
  EXPECT_EQ(PickedEntity(), ball);
  ExpectPicked(0, 0, 9, 0, 0, -1, 0.45f);
  EXPECT_EQ(PickedSurface(), nullptr);
  EXPECT_EQ(PickedTriangle(), 0);
}

// Contacts beyond the end, behind the start or from inside do not count.
TEST_F(PickTest, SegmentBounds) {
  Ball(0, 0, 10, 1);
  const struct {
    const char* name;
    float x, y, z, dx, dy, dz;
  } misses[] = {
      {"ends short of the sphere", 0, 0, 0, 0, 0, 8},
      {"starts inside", 0, 0, 10, 0, 0, 20},
      {"moves away", 0, 0, 0, 0, 0, -20},
      {"passes beside", 2, 0, 0, 0, 0, 20},
  };
  for (const auto& m : misses) {
    SCOPED_TRACE(m.name);
    EXPECT_EQ(LinePick(m.x, m.y, m.z, m.dx, m.dy, m.dz, 0), nullptr);
  }
}

TEST_F(PickTest, NothingFoundKeepsTheLastContact) {
  TPivot* ball = Ball(0, 0, 10, 1);
  ASSERT_EQ(LinePick(0, 0, 0, 0, 0, 20, 0), ball);
  EXPECT_EQ(LinePick(5, 5, 0, 0, 0, 20, 0), nullptr);
  EXPECT_EQ(PickedEntity(), nullptr);
  EXPECT_EQ(PickedTime(), 1.0f);
  EXPECT_NEAR(PickedZ(), 9, kTol);
  EXPECT_NEAR(PickedNZ(), -1, kTol);
}

TEST_F(PickTest, HiddenAndUnpickableAreSkipped) {
  TPivot* near_ball = Ball(0, 0, 5, 1);
  TPivot* far_ball = Ball(0, 0, 10, 1);
  HideEntity(near_ball);
  EXPECT_EQ(LinePick(0, 0, 0, 0, 0, 20, 0), far_ball);
  ShowEntity(near_ball);
  EXPECT_EQ(LinePick(0, 0, 0, 0, 0, 20, 0), near_ball);
  EntityPickMode(near_ball, 0, 0);
  EXPECT_EQ(LinePick(0, 0, 0, 0, 0, 20, 0), far_ball);
  // Hidden through a parent.
  TPivot* parent = CreatePivot(nullptr);
  EntityParent(far_ball, parent, 1);
  HideEntity(parent);
  EXPECT_EQ(LinePick(0, 0, 0, 0, 0, 20, 0), nullptr);
}

TEST_F(PickTest, EarliestContactOverTheList) {
  TMesh* far_wall = Wall(10);
  TMesh* near_wall = Wall(5);  // later in the list, but nearer
  EXPECT_EQ(LinePick(0.5f, 0.25f, 0, 0, 0, 20, 0), near_wall);
  ExpectPicked(0.5f, 0.25f, 5, 0, 0, -1, 0.25f);
  // Equal times: the entity later in pick_list wins.
  PositionEntity(near_wall, 0, 0, 10, 0);
  EXPECT_EQ(LinePick(0.5f, 0.25f, 0, 0, 0, 20, 0), near_wall);
  EntityPickMode(near_wall, 0, 0);
  EntityPickMode(near_wall, 2, 0);  // now last again
  EntityPickMode(far_wall, 0, 0);
  EntityPickMode(far_wall, 2, 0);  // and now it is last
  EXPECT_EQ(LinePick(0.5f, 0.25f, 0, 0, 0, 20, 0), far_wall);
}

TEST_F(PickTest, TrianglesOnlyThroughTheirFrontFace) {
  TMesh* wall = Wall(5);
  EXPECT_EQ(LinePick(0, 0.5f, 0, 0, 0, 10, 0), wall);
  EXPECT_EQ(LinePick(0, 0.5f, 10, 0, 0, -10, 0), nullptr);  // from behind
  TurnEntity(wall, 0, 180, 0, 0);
  EXPECT_EQ(LinePick(0, 0.5f, 0, 0, 0, 10, 0), nullptr);
  EXPECT_EQ(LinePick(0, 0.5f, 10, 0, 0, -10, 0), wall);
  ExpectPicked(0, 0.5f, 5, 0, 0, 1, 0.5f);
}

TEST_F(PickTest, SurfaceAndTriangleOfAMesh) {
  TMesh* wall = Wall(5);
  // A second surface: a square further right, two triangles.
  TSurface* second = CreateSurface(wall, nullptr);
  AddVertex(second, 3, -1, 0, 0, 0, 0);
  AddVertex(second, 3, 1, 0, 0, 0, 0);
  AddVertex(second, 5, 1, 0, 0, 0, 0);
  AddVertex(second, 5, -1, 0, 0, 0, 0);
  AddTriangle(second, 0, 1, 2);
  AddTriangle(second, 0, 2, 3);
  ASSERT_EQ(LinePick(4.5f, -0.5f, 0, 0, 0, 10, 0), wall);
  EXPECT_EQ(PickedSurface(), second);
  EXPECT_EQ(PickedTriangle(), 1);
  ASSERT_EQ(LinePick(-0.5f, 0.5f, 0, 0, 0, 10, 0), wall);
  EXPECT_EQ(PickedSurface(), GetSurface(wall, 1));
  EXPECT_EQ(PickedTriangle(), 0);
  // A mesh picked as a sphere or a box has no surface or triangle to report.
  EntityPickMode(wall, 3, 0);
  ASSERT_EQ(LinePick(0, 0, 0, 0, 0, 10, 0), wall);
  EXPECT_EQ(PickedSurface(), nullptr);
  EXPECT_EQ(PickedTriangle(), 0);
}

TEST_F(PickTest, BoxTurnsWithItsEntity) {
  TPivot* box = CreatePivot(nullptr);
  EntityBox(box, -1, -1, -1, 2, 2, 4);  // 4 deep along z
  PositionEntity(box, 0, 0, 10, 0);
  EntityPickMode(box, 3, 0);
  ASSERT_EQ(LinePick(0, 0, 0, 0, 0, 20, 0), box);
  ExpectPicked(0, 0, 9, 0, 0, -1, 0.45f);
  TurnEntity(box, 0, 90, 0, 0);  // now 4 wide along x, 2 deep
  ASSERT_EQ(LinePick(0, 0, 0, 0, 0, 20, 0), box);
  EXPECT_NEAR(PickedZ(), 9, 1e-3);
  EXPECT_NEAR(PickedNZ(), -1, kTol);
  // The box's local z (-1..3) now runs along global x, one way or the other.
  TFormVector(0, 0, 1, box, nullptr);
  const float near_x = TFormedX() > 0 ? -1.0f : -3.0f;
  ASSERT_EQ(LinePick(-10, 0, 10, 20, 0, 0, 0), box);
  EXPECT_NEAR(PickedX(), near_x, 1e-3);
  EXPECT_NEAR(PickedNX(), -1, kTol);
}

TEST_F(PickTest, TreeRebuiltAfterTheMeshChanges) {
  TMesh* wall = Wall(5);
  EXPECT_EQ(LinePick(3, 0, 0, 0, 0, 10, 0), nullptr);  // builds the tree
  ScaleMesh(wall, 4, 4, 1);
  EXPECT_EQ(LinePick(3, 0, 0, 0, 0, 10, 0), wall);
  PositionMesh(wall, 0, 0, 2);
  ASSERT_EQ(LinePick(3, 0, 0, 0, 0, 10, 0), wall);
  EXPECT_NEAR(PickedZ(), 7, kTol);
  // Moving the entity needs no rebuild: the tree is in the mesh's own space.
  PositionEntity(wall, 0, 0, 0, 0);
  ASSERT_EQ(LinePick(3, 0, 0, 0, 0, 10, 0), wall);
  EXPECT_NEAR(PickedZ(), 2, kTol);
}

TEST_F(PickTest, SphereSweepMeetsEdges) {
  TMesh* wall = Wall(5);
  // A ray beside the square misses; a sphere of radius 0.5 along it touches
  // the right edge.
  EXPECT_EQ(LinePick(1.25f, 0, 0, 0, 0, 10, 0), nullptr);
  ASSERT_EQ(LinePick(1.25f, 0, 0, 0, 0, 10, 0.5f), wall);
  // The centre, 0.25 beside the edge x = 1, z = 5, touches it 0.5 away:
  // sqrt(0.5^2 - 0.25^2) = sqrt(0.1875) before z = 5, at (5 - 0.4330127) / 10
  // of the way. The normal points from the edge to the centre, (0.25, 0,
  // -0.4330127) / 0.5, and the contact point is the edge itself.
  ExpectPicked(1, 0, 5, 0.5f, 0, -0.8660254f, 0.45669873f);
}

TEST_F(PickTest, EntityPickAlongTheForwardAxis) {
  TMesh* wall = Wall(5);
  TPivot* eye = CreatePivot(nullptr);
  EXPECT_EQ(EntityPick(eye, 10), wall);
  ExpectPicked(0, 0, 5, 0, 0, -1, 0.5f);
  EXPECT_EQ(EntityPick(eye, 4), nullptr);  // out of range
  TurnEntity(eye, 0, 90, 0, 0);
  EXPECT_EQ(EntityPick(eye, 10), nullptr);  // looking elsewhere
  // The range is scaled by the entity's scale.
  TurnEntity(eye, 0, -90, 0, 0);
  ScaleEntity(eye, 2, 2, 2, 0);
  EXPECT_EQ(EntityPick(eye, 4), wall);
}

TEST_F(PickTest, EntityVisibleLeavesThePickedValues) {
  TPivot* a = CreatePivot(nullptr);
  TPivot* b = CreatePivot(nullptr);
  PositionEntity(b, 0, 0, 10, 0);
  TPivot* other = Ball(20, 0, 0, 1);
  ASSERT_EQ(LinePick(20, 0, -10, 0, 0, 20, 0), other);
  EXPECT_EQ(EntityVisible(a, b), 1);
  TMesh* wall = Wall(5);
  EXPECT_EQ(EntityVisible(a, b), 0);
  EXPECT_EQ(EntityVisible(b, a), 1);  // the wall's back faces it
  EXPECT_EQ(PickedEntity(), other);
  ExpectPicked(20, 0, -1, 0, 0, -1, 0.45f);
  // The destination itself met first counts as seen; the source, picked from
  // its own centre, never blocks.
  EntityRadius(b, 1, 1);
  EntityPickMode(b, 1, 1);
  EntityRadius(a, 1, 1);
  EntityPickMode(a, 1, 1);
  HideEntity(wall);
  EXPECT_EQ(EntityVisible(a, b), 1);
  EXPECT_EQ(PickedEntity(), other);
}

TEST_F(PickTest, FreedEntitiesAreNeverReturned) {
  TMesh* wall = Wall(5);
  ASSERT_EQ(LinePick(0, 0.5f, 0, 0, 0, 10, 0), wall);
  ASSERT_NE(PickedSurface(), nullptr);
  FreeEntity(wall);
  EXPECT_EQ(PickedEntity(), nullptr);
  EXPECT_EQ(PickedSurface(), nullptr);
  EXPECT_TRUE(TPick::pick_list.empty());
  EXPECT_EQ(LinePick(0, 0.5f, 0, 0, 0, 10, 0), nullptr);
  // A pickable child goes with its parent.
  TPivot* parent = CreatePivot(nullptr);
  TPivot* child = Ball(0, 0, 5, 1);
  EntityParent(child, parent, 1);
  FreeEntity(parent);
  EXPECT_TRUE(TPick::pick_list.empty());
}

TEST_F(PickTest, CopiesArePickableToo) {
  TMesh* wall = Wall(5);
  TPivot* holder = CreatePivot(nullptr);
  TPivot* ball = Ball(0, 0, 0, 1);
  EntityParent(ball, holder, 0);
  TEntity* copy = CopyEntity(wall, nullptr);
  PositionEntity(copy, 0, 0, 3, 0);
  EXPECT_EQ(LinePick(0, 0.5f, 0, 0, 0, 10, 0), copy);  // shares the wall's tree
  EXPECT_EQ(PickedSurface(), GetSurface(wall, 1));
  TEntity* holder_copy = CopyEntity(holder, nullptr);
  PositionEntity(holder_copy, 0, 0, 2, 0);
  EXPECT_EQ(LinePick(0, 0, 0, 0, 0, 10, 0), GetChild(holder_copy, 1));
  EXPECT_EQ(TPick::pick_list.size(), 4u);
}

TEST_F(PickTest, ClearWorldEmptiesThePickList) {
  Ball(0, 0, 5, 1);
  ASSERT_NE(LinePick(0, 0, 0, 0, 0, 10, 0), nullptr);
  Wall(3);
  ASSERT_NE(LinePick(0, 0.5f, 0, 0, 0, 10, 0), nullptr);
  LinePick(9, 9, 0, 0, 0, 10, 0);  // finds nothing: the surface stays picked
  ClearWorld(1, 0, 0);
  EXPECT_TRUE(TPick::pick_list.empty());
  EXPECT_EQ(PickedEntity(), nullptr);
  EXPECT_EQ(PickedSurface(), nullptr);
}

class CameraPickTest : public PickTest {
 protected:
  static constexpr int kSize = 128;
  void SetUp() override {
    ASSERT_TRUE(testsupport::OpenEngineDisplay(kSize, kSize)) << "no display";
  }
};

TEST_F(CameraPickTest, ThroughAPixel) {
  TCamera* cam = CreateCamera(nullptr);
  TMesh* cube = CreateCube(nullptr);
  PositionEntity(cube, 0, 0, 5, 0);
  EntityPickMode(cube, 2, 1);
  {
    ErrorCapture errors;
    EXPECT_EQ(CameraPick(cam, kSize / 2.0f, kSize / 2.0f), nullptr);  // never rendered
    EXPECT_LE(errors.lines.size(), 1u);
  }
  RenderWorld();
  ASSERT_EQ(CameraPick(cam, kSize / 2.0f, kSize / 2.0f), cube);
  EXPECT_NEAR(PickedZ(), 4, 1e-3);
  EXPECT_NEAR(PickedNZ(), -1, kTol);
  EXPECT_EQ(CameraPick(cam, 2, 2), nullptr);  // a corner sees past the cube
  // Window y runs downward: a cube above the centre is met in the upper half.
  PositionEntity(cube, 0, 2.5f, 5, 0);
  EXPECT_EQ(CameraPick(cam, kSize / 2.0f, kSize * 0.75f), nullptr);
  EXPECT_EQ(CameraPick(cam, kSize / 2.0f, kSize * 0.25f), cube);
}

}  // namespace
