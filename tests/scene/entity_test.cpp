// Entity transforms, the scene tree, list order, space conversion, copying and
// freeing. Pivots stand in for every entity kind (none of this touches GL).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "engine/camera.h"
#include "engine/corvane.h"
#include "engine/entity.h"
#include "engine/global.h"
#include "engine/pivot.h"
#include "platform/log.h"

namespace corvane {
namespace {

// Tolerance for positions and scales read back through matrices; angle checks use the looser 1e-3
// because they are recovered from the matrix.
constexpr float kTol = 1e-4f;

// Every test here counts entities in the global lists (2, 5 and 7 in later tests), so TearDown's
// ClearWorld(1, 0, 0) must empty the world before the next test starts.
class EntityTest : public ::testing::Test {
 protected:
  void TearDown() override { TGlobal::ClearWorld(1, 0, 0); }
  // With a null parent the pivot becomes a root of the scene tree.
  static TPivot* Pivot(TEntity* parent = nullptr) { return TPivot::CreatePivot(parent); }
};

// The 1 flag reads world coordinates rather than coordinates relative to the parent.
void ExpectGlobalPos(TEntity* e, float x, float y, float z) {
  EXPECT_NEAR(e->EntityX(1), x, kTol);
  EXPECT_NEAR(e->EntityY(1), y, kTol);
  EXPECT_NEAR(e->EntityZ(1), z, kTol);
}

TEST_F(EntityTest, PositionAndRotationGettersRoundTrip) {
  struct Case {
    float x, y, z, pitch, yaw, roll;
  };
  const Case cases[] = {
      {1, 2, 3, 0, 0, 0},      {-4, 0.5f, -7, 30, 0, 0}, {0, 0, 0, 0, -45, 0},
      {10, -10, 10, 0, 0, 60}, {1, 1, 1, 20, 40, -30},
  };
  // Each case gets a fresh root pivot, so the global and local readings must agree.
  for (const Case& c : cases) {
    TPivot* p = Pivot();
    p->PositionEntity(c.x, c.y, c.z, 0);
    p->RotateEntity(c.pitch, c.yaw, c.roll, 0);
    // EntityZ returns the z that was set, while the matrix keeps its negation (1 set gives -1
    // stored), so the two conventions must stay in step.
    EXPECT_FLOAT_EQ(p->EntityZ(0), c.z);
    EXPECT_FLOAT_EQ(p->GetMatElement(3, 2), -c.z);  // stored right-handed
    ExpectGlobalPos(p, c.x, c.y, c.z);
    EXPECT_FLOAT_EQ(p->EntityPitch(0), c.pitch);
    // Local pitch is read back exactly from the stored angle; global angles are decomposed from
    // the matrix and need the 1e-3 tolerance.
    EXPECT_NEAR(p->EntityPitch(1), c.pitch, 1e-3f);
    EXPECT_NEAR(p->EntityYaw(1), c.yaw, 1e-3f);
    EXPECT_NEAR(p->EntityRoll(1), c.roll, 1e-3f);
  }
}

// Turns accumulate, so after yaw 90 the pitch of -90 acts on the already turned frame: a move of 2
// along the new forward adds only to y, giving (-1, 2, 0).
TEST_F(EntityTest, TurnThenMoveGoesAlongTheNewForward) {
  TPivot* p = Pivot();
  p->TurnEntity(0, 90, 0, 0);  // positive yaw turns toward -x
  p->MoveEntity(0, 0, 1);
  ExpectGlobalPos(p, -1, 0, 0);
  p->TurnEntity(-90, 0, 0, 0);  // now pitch up: forward tilts toward +y
  p->MoveEntity(0, 0, 2);
  ExpectGlobalPos(p, -1, 2, 0);
}

// The child's global setters must undo the parent's full transform, including non-uniform-looking
// scales like 0.5 and 3, so reading back with flag 1 returns the values set.
TEST_F(EntityTest, GlobalSettersUnderTransformedParent) {
  struct Case {
    float px, py, pz, pitch, yaw, roll, scale;
  };
  const Case parents[] = {
      {0, 0, 0, 0, 90, 0, 1},
      {5, -3, 2, 10, 30, 0, 2},
      {-1, 4, 9, 0, -60, 25, 0.5f},
      {2, 2, 2, 35, 120, -15, 3},
  };
  // A fresh parent and child are made per case; earlier cases' pivots remain until TearDown.
  for (const Case& c : parents) {
    TPivot* parent = Pivot();
    parent->PositionEntity(c.px, c.py, c.pz, 0);
    parent->RotateEntity(c.pitch, c.yaw, c.roll, 0);
    parent->ScaleEntity(c.scale, c.scale, c.scale, 0);
    TPivot* child = Pivot(parent);
    child->PositionEntity(7, -2, 3, 1);
    ExpectGlobalPos(child, 7, -2, 3);
    // The global scale flag must cancel the parent's scale: under a parent scale of 2 the stored
    // local scale has to be 0.75 for the world scale to read 1.5.
    child->ScaleEntity(1.5f, 1.5f, 1.5f, 1);
    EXPECT_NEAR(child->EntityScaleX(1), 1.5f, kTol);
    // TranslateEntity with the global flag moves along the world axes when
    // the parent has no scale to compensate.
    if (c.scale == 1) {
      child->TranslateEntity(1, 0, 0, 1);
      ExpectGlobalPos(child, 8, -2, 3);
    }
  }
}

// The global yaw 20 under a parent yawed 50 is stored as the local difference, 20 - 50 = -30.
TEST_F(EntityTest, RotateEntityGlobalGivesTheWorldAngles) {
  TPivot* parent = Pivot();
  parent->RotateEntity(0, 50, 0, 0);
  TPivot* child = Pivot(parent);
  child->RotateEntity(0, 20, 0, 1);
  EXPECT_NEAR(child->EntityYaw(1), 20, 1e-3f);
  EXPECT_NEAR(child->EntityYaw(0), -30, 1e-3f);
}

// First case: the target lies on -x, so after pointing, a move of 5 along forward lands exactly on
// it.
TEST_F(EntityTest, PointEntityFacesTheTarget) {
  TPivot* eye = Pivot();
  TPivot* target = Pivot();
  target->PositionEntity(-5, 0, 0, 0);
  eye->PointEntity(target, 0);
  eye->MoveEntity(0, 0, 5);
  ExpectGlobalPos(eye, -5, 0, 0);
  // Second case: the target is straight above, so the pitch must reach the -90 limit and the yaw
  // difference to the target stays 0.
  target->PositionEntity(0, 3, 0, 0);
  eye->PositionEntity(0, 0, 0, 0);
  eye->PointEntity(target, 0);
  EXPECT_NEAR(eye->EntityPitch(1), -90, 1e-3f);  // up is negative pitch
  EXPECT_NEAR(eye->DeltaYaw(target), 0, 1e-3f);
}

// The parent sits at (10, 0, 0) and faces -x, so any position taken as local is turned and shifted
// before becoming global.
TEST_F(EntityTest, EntityParentKeepsOrMovesTheEntity) {
  TPivot* parent = Pivot();
  parent->PositionEntity(10, 0, 0, 0);
  parent->TurnEntity(0, 90, 0, 0);

  // Attached without the flag: the old global values become local ones.
  TPivot* a = Pivot();
  a->PositionEntity(0, 0, 5, 0);
  TPivot* a_kid = Pivot(a);
  a_kid->PositionEntity(0, 1, 0, 0);
  a->EntityParent(parent, 0);
  ExpectGlobalPos(a, 5, 0, 0);      // (0, 0, 5) turned 90 to the left, then moved by 10 in x
  // The kid's (0, 1, 0) offset lies on the yaw axis, so the turn leaves it unchanged and it stays
  // one unit above a.
  ExpectGlobalPos(a_kid, 5, 1, 0);  // the subtree follows
  EXPECT_EQ(a->GetParent(), parent);

  // Attached with the flag: stays where it was.
  TPivot* b = Pivot();
  b->PositionEntity(1, 2, 3, 0);
  b->EntityParent(parent, 1);
  ExpectGlobalPos(b, 1, 2, 3);

  // Detached: keeps its place in the world.
  a->EntityParent(nullptr, 0);
  ExpectGlobalPos(a, 5, 0, 0);
  EXPECT_EQ(a->GetParent(), nullptr);
  // Only b is left under parent after a is detached.
  EXPECT_EQ(parent->CountChildren(), 1);

  // An entity cannot become its own descendant; the tree stays as it was.
  parent->EntityParent(b, 0);
  EXPECT_EQ(parent->GetParent(), nullptr);
  EXPECT_EQ(b->GetParent(), parent);
}

// Hidden() reports hiding inherited from any ancestor, while the hide field holds only the
// entity's own flag.
TEST_F(EntityTest, HiddenFollowsAncestors) {
  TPivot* root = Pivot();
  TPivot* mid = Pivot(root);
  TPivot* leaf = Pivot(mid);
  EXPECT_EQ(leaf->Hidden(), 0);
  root->HideEntity();
  EXPECT_EQ(leaf->Hidden(), 1);
  EXPECT_EQ(leaf->hide, 0);
  root->ShowEntity();
  mid->HideEntity();
  EXPECT_EQ(root->Hidden(), 0);
  EXPECT_EQ(leaf->Hidden(), 1);
}

// Orders are sorted highest first; among equal orders a newcomer goes before zeros' opposite rule:
// for the last case, orders {0, 1, -1, 0, 3, -2} give 3, 1, the two zeros in creation order, then
// -1 and -2.
TEST_F(EntityTest, EntityListAddOrdersByOrder) {
  struct Case {
    std::vector<int> orders;    // insertion sequence
    std::vector<int> expected;  // resulting list, as indices into `orders`
  };
  const Case cases[] = {
      {{0, 0, 0}, {0, 1, 2}},                      // creation order
      {{2, 5, 2}, {1, 2, 0}},                      // highest first, newcomer before equals
      {{-1, -3, -1}, {0, 2, 1}},                   // highest first, newcomer after equals
      {{0, 1, -1, 0, 3, -2}, {4, 1, 0, 3, 2, 5}},  // positives, zeros, negatives
  };
  for (const Case& c : cases) {
    std::vector<TPivot*> made;
    // A local list, so the global entity_list plays no part in the ordering checked here.
    EntityList list;
    for (int o : c.orders) {
      TPivot* p = Pivot();
      p->order = o;
      p->EntityListAdd(list);
      made.push_back(p);
    }
    std::vector<int> got;
    for (TEntity* e : list) {
      // Maps each listed entity back to its insertion index; the distance from begin() is that
      // index.
      got.push_back(static_cast<int>(std::find(made.begin(), made.end(), e) - made.begin()));
    }
    EXPECT_EQ(got, c.expected);
  }
}

// EntityOrder leaves entity_list untouched for non-cameras; for cameras it re-sorts cam_list, so
// c2 at order 1 moves ahead of c1.
TEST_F(EntityTest, EntityOrderMovesOnlyCameras) {
  TPivot* first = Pivot();
  TPivot* second = Pivot();
  second->EntityOrder(5);
  ASSERT_EQ(TEntity::entity_list.size(), 2u);
  EXPECT_EQ(TEntity::entity_list.front(), first);  // not moved in entity_list

  TCamera* c1 = TCamera::CreateCamera(nullptr);
  TCamera* c2 = TCamera::CreateCamera(nullptr);
  EXPECT_EQ(TCamera::cam_list.front(), c1);
  c2->EntityOrder(1);
  EXPECT_EQ(TCamera::cam_list.front(), c2);
  // Freeing a camera must also take it out of cam_list, leaving c2 alone at the front.
  c1->FreeEntity();
  ASSERT_EQ(TCamera::cam_list.size(), 1u);
  EXPECT_EQ(TCamera::cam_list.front(), c2);
}

// GetChild is 1-based over direct children only, with 0 and past-the-end giving nullptr; FindChild
// searches all descendants (a1 is a grandchild) and matches names case-sensitively.
TEST_F(EntityTest, ChildQueries) {
  TPivot* root = Pivot();
  TPivot* a = Pivot(root);
  TPivot* a1 = Pivot(a);
  TPivot* b = Pivot(root);
  a1->NameEntity("deep");
  b->NameEntity("b");
  EXPECT_EQ(root->CountChildren(), 2);
  EXPECT_EQ(root->GetChild(1), a);
  EXPECT_EQ(root->GetChild(2), b);
  EXPECT_EQ(root->GetChild(0), nullptr);
  EXPECT_EQ(root->GetChild(3), nullptr);
  EXPECT_EQ(root->FindChild("deep"), a1);
  EXPECT_EQ(root->FindChild("b"), b);
  EXPECT_EQ(root->FindChild("Deep"), nullptr);
  // Counts every descendant: a, a1 and b.
  EXPECT_EQ(TEntity::CountAllChildren(root, 0), 3);
  const TEntity* preorder[] = {a, a1, b};
  // The counter is passed by reference and advanced during the walk, so it is reset to 0 before
  // each query.
  for (int n = 1; n <= 3; ++n) {
    int counter = 0;
    EXPECT_EQ(root->GetChildFromAll(n, counter, nullptr), preorder[n - 1]);
  }
  int counter = 0;
  EXPECT_EQ(root->GetChildFromAll(4, counter, nullptr), nullptr);
}

TEST_F(EntityTest, TFormPointRoundTripsThroughAnEntitySpace) {
  TPivot* parent = Pivot();
  parent->PositionEntity(3, -1, 4, 0);
  parent->RotateEntity(15, 70, -20, 0);
  parent->ScaleEntity(2, 0.5f, 3, 0);
  TPivot* e = Pivot(parent);
  e->PositionEntity(1, 2, -3, 0);
  e->RotateEntity(-10, 25, 5, 0);

  // Transforming the origin from e's space to the world must give e's global position.
  TEntity::TFormPoint(0, 0, 0, e, nullptr);
  EXPECT_NEAR(TEntity::TFormedX(), e->EntityX(1), kTol);
  EXPECT_NEAR(TEntity::TFormedY(), e->EntityY(1), kTol);
  EXPECT_NEAR(TEntity::TFormedZ(), e->EntityZ(1), kTol);

  // Each point goes world to e's space and back; the parent's unequal scales (2, 0.5, 3) make the
  // inverse non-trivial, hence the 1e-3 tolerance.
  const float pts[][3] = {{0, 0, 0}, {1, 2, 3}, {-5, 0.25f, 8}};
  for (const auto& p : pts) {
    TEntity::TFormPoint(p[0], p[1], p[2], nullptr, e);
    TEntity::TFormPoint(TEntity::tformed_x, TEntity::tformed_y, TEntity::tformed_z, e, nullptr);
    EXPECT_NEAR(TEntity::tformed_x, p[0], 1e-3f);
    EXPECT_NEAR(TEntity::tformed_y, p[1], 1e-3f);
    EXPECT_NEAR(TEntity::tformed_z, p[2], 1e-3f);
  }

  // Vectors ignore translation; normals come out unit length.
  TPivot* turned = Pivot();
  turned->PositionEntity(100, 100, 100, 0);
  turned->TurnEntity(0, 90, 0, 0);
  TEntity::TFormVector(0, 0, 1, turned, nullptr);
  EXPECT_NEAR(TEntity::tformed_x, -1, kTol);
  EXPECT_NEAR(TEntity::tformed_z, 0, kTol);
  TEntity::TFormVector(0, 0, 1, nullptr, turned);  // world forward is its right
  EXPECT_NEAR(TEntity::tformed_x, 1, kTol);
  EXPECT_NEAR(TEntity::tformed_y, 0, kTol);
  EXPECT_NEAR(TEntity::tformed_z, 0, kTol);
  // A normal of length 3 through the parent's unequal scales still comes out normalised to length
  // 1.
  TEntity::TFormNormal(0, 0, 3, parent, nullptr);
  const float len =
      std::sqrt(TEntity::tformed_x * TEntity::tformed_x + TEntity::tformed_y * TEntity::tformed_y +
                TEntity::tformed_z * TEntity::tformed_z);
  EXPECT_NEAR(len, 1, kTol);
  TEntity::TFormNormal(0, 0, 0, parent, nullptr);  // no direction: stays zero
  EXPECT_EQ(TEntity::tformed_x, 0);
}

// Global angles this close to zero read back as exactly 0.0f, which is why EXPECT_EQ is used
// instead of a tolerance.
TEST_F(EntityTest, TinyGlobalAnglesRoundToZero) {
  TPivot* p = Pivot();
  p->RotateEntity(0.00005f, 0, 0, 0);
  EXPECT_EQ(p->EntityPitch(1), 0.0f);
  p->RotateEntity(0, 0, 0.00001f, 0);
  EXPECT_EQ(p->EntityRoll(1), 0.0f);
}

// The copy is placed under anchor with src's local transform, so its world position equals src's;
// the hide flag is not carried over.
TEST_F(EntityTest, CopyEntityCopiesTheSubtreeInPlace) {
  TPivot* anchor = Pivot();
  anchor->PositionEntity(0, 5, 0, 0);
  TPivot* src = Pivot(anchor);
  src->PositionEntity(2, 0, 0, 0);
  src->TurnEntity(0, 90, 0, 0);
  src->NameEntity("src");
  src->HideEntity();
  TPivot* kid = Pivot(src);
  kid->PositionEntity(0, 0, 3, 0);

  auto* copy = static_cast<TPivot*>(CopyEntity(src, anchor));
  EXPECT_EQ(copy->EntityName(), "src");
  EXPECT_EQ(copy->EntityClass(), "Pivot");
  EXPECT_EQ(copy->hide, 0);
  ASSERT_EQ(copy->CountChildren(), 1);
  ExpectGlobalPos(copy, src->EntityX(1), src->EntityY(1), src->EntityZ(1));
  TEntity* kid_copy = copy->GetChild(1);
  ExpectGlobalPos(kid_copy, kid->EntityX(1), kid->EntityY(1), kid->EntityZ(1));
  // anchor, src, kid, the copy and the kid's copy.
  EXPECT_EQ(TEntity::entity_list.size(), 5u);
}

// The global matrix each entity should have: its parent's (or the identity)
// x T x Ry x Rx x Rz x S, with every sine and cosine taken afresh from the
// angles, as if nothing were cached.
void ExpectComposedFromTheAngles(TEntity* e, const TMatrix& above) {
  // Starts from the parent's freshly composed matrix, not the parent's stored one, so an error
  // anywhere up the tree is caught at every level below.
  TMatrix m = above;
  m.Translate(e->px, e->py, e->pz);
  m.RotateYaw(e->ry);
  m.RotatePitch(e->rx);
  m.RotateRoll(e->rz);
  m.Scale(e->sx, e->sy, e->sz);
  // memcmp demands identical bits, so any cached or reordered arithmetic that changes rounding
  // fails here.
  EXPECT_EQ(std::memcmp(m.grid, e->mat.grid, sizeof m.grid), 0) << "entity " << e->EntityName();
  // The composed m becomes the parent matrix for each child.
  for (TEntity* child : e->child_list) ExpectComposedFromTheAngles(child, m);
}

TEST_F(EntityTest, TreeRefreshesGiveTheMatricesOfTheAnglesBitForBit) {
  // A random tree whose entities are moved, turned, scaled and re-parented at
  // random: after every change each matrix must equal, bit for bit, the one
  // composed from its ancestors' and its own current angles.
  std::mt19937 rng(25);
  // Angles span beyond a full turn in both directions so wrapping is exercised.
  std::uniform_real_distribution<float> angle(-400.0f, 400.0f), coord(-5.0f, 5.0f),
      scale(0.25f, 3.0f);
  std::vector<TPivot*> nodes;
  for (int i = 0; i < 120; ++i) {
    // Node 0 has no earlier node to attach to; later nodes pick any earlier node as parent.
    TPivot* up = i == 0 ? nullptr : nodes[rng() % nodes.size()];
    // Indices 0, 17, 34 and so on start extra roots.
    TPivot* p = Pivot(i % 17 == 0 ? nullptr : up);
    p->NameEntity(std::to_string(i));
    p->PositionEntity(coord(rng), coord(rng), coord(rng), 0);
    p->RotateEntity(angle(rng), angle(rng), angle(rng), 0);
    nodes.push_back(p);
  }
  TMatrix identity;
  identity.LoadIdentity();
  auto check_all = [&] {
    for (TPivot* p : nodes)
      if (!p->GetParent()) ExpectComposedFromTheAngles(p, identity);
  };
  check_all();
  // Stops after the first failure so one broken matrix does not flood the output.
  for (int step = 0; step < 200 && !HasFailure(); ++step) {
    TPivot* p = nodes[rng() % nodes.size()];
    switch (step % 6) {
      case 0: p->TurnEntity(angle(rng), angle(rng), angle(rng), 0); break;
      // The global flag is set on every other case-1 step (1, 13, 25 and so on).
      case 1: p->RotateEntity(angle(rng), angle(rng), angle(rng), step % 4 == 1); break;
      case 2: p->ScaleEntity(scale(rng), scale(rng), scale(rng), 0); break;
      case 3: p->MoveEntity(coord(rng), coord(rng), coord(rng)); break;
      case 4: p->PositionEntity(coord(rng), coord(rng), coord(rng), 1); break;
      // Here step is always odd, so the keep-world-position flag is always 1; steps such as 5 and
      // 35 detach to the root, and picks that would make a cycle are refused as the earlier
      // parenting test expects.
      default: p->EntityParent(step % 5 == 0 ? nullptr : nodes[rng() % nodes.size()], step % 2);
    }
    check_all();
  }
}

// Collects every entity handed to the free hook.
std::vector<TEntity*> g_freed;
void RecordFree(TEntity* e) {
  g_freed.push_back(e);
}

// Tree: keep holds root, root holds a and one pivot, a holds two pivots and the camera, seven
// entities in all.
TEST_F(EntityTest, FreeEntityReleasesTheWholeSubtree) {
  TPivot* keep = Pivot();
  TPivot* root = Pivot(keep);
  TPivot* a = Pivot(root);
  Pivot(a);
  Pivot(a);
  Pivot(root);
  TCamera* cam = TCamera::CreateCamera(a);
  ASSERT_EQ(TEntity::entity_list.size(), 7u);

  g_freed.clear();
  // The hook is removed right after, so TearDown's frees are not recorded.
  TEntity::AddFreeHook(RecordFree);
  FreeEntity(root);
  TEntity::RemoveFreeHook(RecordFree);

  EXPECT_EQ(g_freed.size(), 6u);  // the root, four descendants and the camera
  EXPECT_EQ(TEntity::entity_list.size(), 1u);
  EXPECT_EQ(TEntity::entity_list.front(), keep);
  EXPECT_EQ(keep->CountChildren(), 0);
  EXPECT_TRUE(TCamera::cam_list.empty());
  EXPECT_TRUE(std::find(g_freed.begin(), g_freed.end(), cam) != g_freed.end());
}

// The error hook collects each reported message; it is cleared before the checks so later errors
// do not reach the local vector.
TEST_F(EntityTest, BadIndicesAreReportedAndHarmless) {
  std::vector<std::string> messages;
  platform::SetErrorHook([&](const std::string& line) { messages.push_back(line); });
  TPivot* p = Pivot();
  p->PositionEntity(1, 2, 3, 0);
  // Row 3 holds the translation; y is stored as set, unlike z.
  EXPECT_FLOAT_EQ(p->GetMatElement(3, 1), 2.0f);
  // Rows 4 and -1 are out of range: each returns 0 and reports one message.
  EXPECT_EQ(p->GetMatElement(4, 0), 0.0f);
  EXPECT_EQ(p->GetMatElement(-1, 2), 0.0f);
  EXPECT_EQ(EntityTexture(p, nullptr, 0, 0), 0);  // a pivot is not a mesh
  platform::SetErrorHook(nullptr);
  // Two GetMatElement reports and one EntityTexture report, which names the entity's class.
  ASSERT_EQ(messages.size(), 3u);
  EXPECT_NE(messages[0].find("GetMatElement"), std::string::npos);
  EXPECT_NE(messages[2].find("EntityTexture"), std::string::npos);
  EXPECT_NE(messages[2].find("Pivot"), std::string::npos);
}

}  // namespace
}  // namespace corvane
