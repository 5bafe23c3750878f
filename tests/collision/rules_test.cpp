// Collision rules, per-entity settings and read-outs, and what freeing,
// copying and hiding entities do to them.
#include <gtest/gtest.h>

#include "collision/collision_fixture.h"
#include "engine/collision/collision_lists.h"
#include "support/error_capture.h"

namespace corvane::testing_col {
namespace {

class CollisionRules : public CollisionWorld {
 protected:
  // Runs a type-1 sphere at (0, 5, 0) down through (0, -5, 0) onto a type-2
  // floor with the stop response; returns the mover.
  TPivot* FallOnto(TMesh* floor) {
    EntityType(floor, 2, 0);
    Collisions(1, 2, 2, 1);
    TPivot* m = CreatePivot(nullptr);
    PositionEntity(m, 0, 5, 0, 0);
    EntityType(m, 1, 0);
    PositionEntity(m, 0, -5, 0, 0);
    UpdateWorld(1);
    return m;
  }
};

TEST_F(CollisionRules, ARepeatedPairOverwritesTheRuleInPlace) {
  Collisions(3, 4, 1, 1);
  Collisions(1, 2, 2, 2);
  Collisions(1, 2, 3, 1);
  const auto& rules = ColPairList();
  ASSERT_EQ(rules.size(), 2u);
  EXPECT_EQ(rules[1].src_type, 1);
  EXPECT_EQ(rules[1].col_method, 3);
  EXPECT_EQ(rules[1].response, 1);
  ClearCollisions();
  EXPECT_TRUE(ColPairList().empty());
}

TEST_F(CollisionRules, ClearedRulesNoLongerCollide) {
  EntityType(Floor(10), 2, 0);
  Collisions(1, 2, 2, 1);
  ClearCollisions();
  TPivot* m = CreatePivot(nullptr);
  PositionEntity(m, 0, 5, 0, 0);
  EntityType(m, 1, 0);
  PositionEntity(m, 0, -5, 0, 0);
  UpdateWorld(1);
  EXPECT_EQ(CountCollisions(m), 0);
  EXPECT_FLOAT_EQ(EntityY(m, 1), -5);
}

TEST_F(CollisionRules, RadiusAndTypeSettings) {
  TPivot* p = CreatePivot(nullptr);
  EntityRadius(p, 2, 0);
  EXPECT_EQ(p->radius_x, 2);
  EXPECT_EQ(p->radius_y, 2);
  TPivot* child = CreatePivot(p);
  TPivot* grandchild = CreatePivot(child);
  EntityType(p, 5, 1);
  EXPECT_EQ(GetEntityType(p), 5);
  EXPECT_EQ(GetEntityType(grandchild), 5);
  EntityType(child, 0, 0);
  EXPECT_EQ(GetEntityType(child), 0);
  EXPECT_EQ(GetEntityType(grandchild), 5);
}

TEST_F(CollisionRules, TypesOutsideTheTableAreRefusedWithOneMessage) {
  TPivot* p = CreatePivot(nullptr);
  for (int bad : {-1, 100, 1000}) {
    SCOPED_TRACE(bad);
    ErrorCapture errors;
    EntityType(p, bad, 0);
    EXPECT_TRUE(errors.OneLineNaming("EntityType"));
    EXPECT_EQ(GetEntityType(p), 0);
  }
  ErrorCapture errors;
  Collisions(1, 100, 2, 2);
  EXPECT_TRUE(errors.OneLineNaming("Collisions"));
  EXPECT_TRUE(ColPairList().empty());
  EXPECT_EQ(EntityCollided(p, 500), nullptr);
}

TEST_F(CollisionRules, TypeZeroLeavesTheUpdateAndNoMotionMeansNoContact) {
  TMesh* floor = Floor(10);
  TPivot* m = FallOnto(floor);
  ASSERT_EQ(CountCollisions(m), 1);
  // Unmoved since the last update: nothing is touched, nothing recorded.
  UpdateWorld(1);
  EXPECT_EQ(CountCollisions(m), 0);
  // Type 0: out of every list; motion is no longer checked.
  EntityType(m, 0, 0);
  PositionEntity(m, 0, -5, 0, 0);
  UpdateWorld(1);
  EXPECT_FLOAT_EQ(EntityY(m, 1), -5);
}

TEST_F(CollisionRules, ChangingTypeMovesTheEntityToTheNewRules) {
  EntityType(Floor(10), 3, 0);
  Collisions(2, 3, 2, 1);  // only type 2 collides with the floor
  TPivot* m = CreatePivot(nullptr);
  PositionEntity(m, 0, 5, 0, 0);
  EntityType(m, 1, 0);
  EntityType(m, 2, 0);
  PositionEntity(m, 0, -5, 0, 0);
  UpdateWorld(1);
  EXPECT_NEAR(EntityY(m, 1), 1.001f, 1e-4f);
  FreeEntity(m);  // found in its current type's list: nothing dangles
  UpdateWorld(1);
}

TEST_F(CollisionRules, ReadOutsOutsideTheRangeGiveZeroOrNull) {
  TPivot* m = FallOnto(Floor(10));
  const int n = CountCollisions(m);
  ASSERT_EQ(n, 1);
  for (int i : {0, n + 1, -3}) {
    SCOPED_TRACE(i);
    EXPECT_EQ(CollisionX(m, i), 0);
    EXPECT_EQ(CollisionNY(m, i), 0);
    EXPECT_EQ(CollisionTime(m, i), 0);
    EXPECT_EQ(CollisionEntity(m, i), nullptr);
    EXPECT_EQ(CollisionSurface(m, i), nullptr);
    EXPECT_EQ(CollisionTriangle(m, i), 0);
  }
}

TEST_F(CollisionRules, EntityCollidedFindsBothSidesOfAContact) {
  TMesh* floor = Floor(10);
  TPivot* m = FallOnto(floor);
  EXPECT_EQ(EntityCollided(m, 2), floor);
  EXPECT_EQ(EntityCollided(floor, 1), m);
  EXPECT_EQ(EntityCollided(m, 77), nullptr);  // a type never used
  ResetEntity(m);
  EXPECT_EQ(CountCollisions(m), 0);
  EXPECT_EQ(EntityCollided(floor, 1), nullptr);
}

TEST_F(CollisionRules, HiddenEntitiesNeitherMoveNorCollide) {
  TMesh* floor = Floor(10);
  EntityType(floor, 2, 0);
  Collisions(1, 2, 2, 1);
  TPivot* m = CreatePivot(nullptr);
  PositionEntity(m, 0, 5, 0, 0);
  EntityType(m, 1, 0);
  HideEntity(m);
  PositionEntity(m, 0, -5, 0, 0);
  UpdateWorld(1);
  EXPECT_EQ(CountCollisions(m), 0);
  EXPECT_FLOAT_EQ(EntityY(m, 1), -5);
  // Shown again, its motion starts where it was last updated.
  ShowEntity(m);
  UpdateWorld(1);
  EXPECT_NEAR(EntityY(m, 1), 1.001f, 1e-4f);
  // A hidden destination is passed through.
  HideEntity(floor);
  PositionEntity(m, 0, -5, 0, 0);
  UpdateWorld(1);
  EXPECT_FLOAT_EQ(EntityY(m, 1), -5);
}

TEST_F(CollisionRules, FreedDestinationsLeaveNoImpactBehind) {
  // Two movers falling onto two floors in one update.
  TMesh* floor = Floor(10);
  TMesh* far_floor = Floor(10);
  PositionEntity(far_floor, 100, 0, 0, 0);
  EntityType(far_floor, 2, 0);
  TPivot* other = CreatePivot(nullptr);
  PositionEntity(other, 100, 5, 0, 0);
  EntityType(other, 1, 0);
  PositionEntity(other, 100, -5, 0, 0);
  TPivot* m = FallOnto(floor);
  ASSERT_EQ(CountCollisions(m), 1);
  ASSERT_EQ(CountCollisions(other), 1);
  FreeEntity(floor);
  EXPECT_EQ(CountCollisions(m), 0);
  EXPECT_EQ(CollisionEntity(m, 1), nullptr);
  EXPECT_EQ(EntityCollided(m, 2), nullptr);
  EXPECT_EQ(CollisionEntity(other, 1), far_floor);  // contacts with live entities stay
  // A freed mover is gone from its type's list: updating cannot reach it.
  FreeEntity(m);
  PositionEntity(other, 100, -5, 0, 0);
  UpdateWorld(1);
  EXPECT_EQ(EntityCollided(far_floor, 1), other);
  // And a world cleared with contacts recorded leaves nothing to reach.
  TGlobal::ClearWorld(1, 0, 0);
  UpdateWorld(1);
}

TEST_F(CollisionRules, CopiesCollideFromWhereTheyStand) {
  EntityType(Floor(20), 2, 0);
  Collisions(1, 2, 2, 1);
  TPivot* parent = CreatePivot(nullptr);
  TPivot* m = CreatePivot(parent);
  EntityType(m, 1, 0);
  PositionEntity(parent, 5, 3, 0, 0);
  TEntity* copy = CopyEntity(parent, nullptr);
  TEntity* child_copy = GetChild(copy, 1);
  EXPECT_EQ(GetEntityType(child_copy), 1);
  UpdateWorld(1);
  EXPECT_EQ(CountCollisions(child_copy), 0);  // a copy has not moved yet
  TranslateEntity(copy, 0, -10, 0, 0);
  UpdateWorld(1);
  EXPECT_NEAR(EntityY(child_copy, 1), 1.001f, 1e-4f);
}

TEST_F(CollisionRules, MeshGeometryChangesAreSeenByTheNextUpdate) {
  TMesh* floor = Floor(1);
  TPivot* m = FallOnto(floor);
  ASSERT_EQ(CountCollisions(m), 1);
  // Scaled up, the floor reaches a mover at x = 3.
  ScaleMesh(floor, 5, 1, 5);
  PositionEntity(m, 3, 5, 0, 0);
  ResetEntity(m);
  PositionEntity(m, 3, -5, 0, 0);
  UpdateWorld(1);
  EXPECT_NEAR(EntityY(m, 1), 1.001f, 1e-4f);
}

}  // namespace
}  // namespace corvane::testing_col
