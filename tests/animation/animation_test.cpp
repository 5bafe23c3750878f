// Skeletal animation on small hand-made B3D models: key search with
// wrap-around, rest values, the play modes and transitions of the world
// update, sequences, weights, skinning that writes positions only, copies
// posing independently, and LoadAnimSeq. No display needed.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "engine/bone.h"
#include "engine/corvane.h"
#include "engine/geometry/animation.h"
#include "engine/loaders/loader_b3d.h"
#include "engine/quaternion.h"
#include "support/b3d_fixture.h"
#include "support/test_support.h"

using namespace b3dtest;
using corvane::TAnimation;
using corvane::TAnimationKey;
using corvane::TMesh;
using corvane::TSurface;

namespace {

// A quad (x 0..1, y 0..1) skinned to one bone with `keys`; the animation
// has 10 frames (keys at file frames 1..11 are frames 0..10).
Bytes KeyedQuad(const Bytes& keys) {
  const Bytes mesh =
      Mesh(-1, Cat({Vrts({0, 0, 0, 0, 1, 0, 1, 1, 0, 1, 0, 0}), Tris(-1, {0, 1, 2, 0, 2, 3})}));
  const Bytes bone = Node("bone", {0, 0, 0}, Cat({Bone({{0, 1}, {1, 1}, {2, 1}, {3, 1}}), keys}));
  return File(Node("root", {0, 0, 0}, Cat({mesh, Anim(10), bone})));
}

// The quad moving along x: frame 0 (file frame 1) at x 0, frame 10 (file
// frame 11, exactly the last frame) at x 10.
Bytes SlidingQuad() {
  return KeyedQuad(PosKeys({{1, 0, 0, 0}, {11, 10, 0, 0}}));
}

TMesh* Build(const Bytes& bytes) {
  corvane::ModelB3D model;
  EXPECT_EQ(corvane::ParseB3D(bytes, model), corvane::ParseB3DResult::kOk);
  return corvane::TModel::Build(model, "fixture.b3d", nullptr);
}

// Posed x of vertex `v` (application axes).
float PosedX(TMesh* mesh, int v) {
  return mesh->anim_surf_list[0]->vert_coords[static_cast<std::size_t>(v) * 3];
}

// Posed position of vertex `v` as stored (z out of the screen: the file's z
// negated).
std::array<float, 3> Posed(TMesh* mesh, int v) {
  const auto& c = mesh->anim_surf_list[0]->vert_coords;
  const auto i = static_cast<std::size_t>(v) * 3;
  return {c[i], c[i + 1], c[i + 2]};
}

void ExpectNear(const std::array<float, 3>& got, const std::array<float, 3>& want,
                const std::string& what) {
  for (int k = 0; k < 3; ++k) EXPECT_NEAR(got[k], want[k], 1e-4f) << what << ", axis " << k;
}

class Animation : public ::testing::Test {
 protected:
  void SetUp() override {
    mesh_ = Build(SlidingQuad());
    ASSERT_NE(mesh_, nullptr);
    ASSERT_EQ(mesh_->anim, 1);
    ASSERT_EQ(mesh_->bones.size(), 1u);
  }
  void TearDown() override { corvane::ClearWorld(1, 0, 0); }
  TMesh* mesh_ = nullptr;
};

}  // namespace

TEST_F(Animation, KeysInterpolateAndWrapWithinTheSequence) {
  corvane::SetAnimTime(mesh_, 4, 0);
  EXPECT_NEAR(PosedX(mesh_, 0), 4.0f, 1e-5f);  // 40 % of the way from key 0 to key 10
  EXPECT_NEAR(PosedX(mesh_, 2), 5.0f, 1e-5f);
  // Frame 10 takes key 10 as the previous key (the next one wraps to key 0).
  corvane::SetAnimTime(mesh_, 10, 0);
  EXPECT_NEAR(PosedX(mesh_, 0), 10.0f, 1e-5f);
  // 25 on a 0..10 sequence is frame 5.
  corvane::SetAnimTime(mesh_, 25, 0);
  EXPECT_NEAR(PosedX(mesh_, 0), 5.0f, 1e-5f);
  EXPECT_FLOAT_EQ(corvane::AnimTime(mesh_), 5.0f);
  EXPECT_EQ(corvane::Animating(mesh_), 0);
  // A huge time still ends (whole lengths at once) inside the sequence.
  corvane::SetAnimTime(mesh_, 1e30f, 0);
  EXPECT_GE(mesh_->anim_time, 0.0f);
  EXPECT_LE(mesh_->anim_time, 10.0f);
}

TEST_F(Animation, SkinningRewritesPositionsOnlyAndMarksOnlyThePositionBuffer) {
  TSurface& posed = *mesh_->anim_surf_list[0];
  TSurface& bind = *mesh_->surf_list[0];
  posed.reset_vbo = 0;
  bind.reset_vbo = 0;
  const std::vector<float> bind_coords = bind.vert_coords;
  corvane::SetAnimTime(mesh_, 3, 0);
  EXPECT_EQ(posed.reset_vbo, TSurface::kVboCoords);
  EXPECT_EQ(bind.reset_vbo, 0);
  EXPECT_EQ(bind.vert_coords, bind_coords);
  EXPECT_EQ(mesh_->anim_render, 1);
}

TEST_F(Animation, LoopWrapsPastTheLastFrame) {
  corvane::Animate(mesh_, 1, 1.0f, 0, 0);
  mesh_->anim_time = 9.5f;
  corvane::UpdateWorld(1.0f);
  EXPECT_FLOAT_EQ(mesh_->anim_time, 0.5f);
  EXPECT_EQ(corvane::Animating(mesh_), 1);
}

TEST_F(Animation, PingPongTurnsAtBothEnds) {
  corvane::Animate(mesh_, 2, 4.0f, 0, 0);
  std::vector<float> times;
  for (int i = 0; i < 6; ++i) {
    corvane::UpdateWorld(1.0f);
    times.push_back(mesh_->anim_time);
  }
  // At the top the step back and the step down come in one update; at the
  // bottom the turn takes an update of its own.
  EXPECT_EQ(times, (std::vector<float>{4, 8, 4, 0, 0, 4}));
}

TEST_F(Animation, OnceStopsAtTheLastFrameThenStopsUpdating) {
  corvane::Animate(mesh_, 3, 4.0f, 0, 0);
  for (int i = 0; i < 3; ++i) corvane::UpdateWorld(1.0f);
  EXPECT_FLOAT_EQ(mesh_->anim_time, 10.0f);
  EXPECT_EQ(mesh_->anim_mode, 0);
  EXPECT_EQ(corvane::Animating(mesh_), 0);
  EXPECT_EQ(mesh_->anim_update, 1);
  corvane::UpdateWorld(1.0f);  // mode 0 samples once more, then stops
  EXPECT_EQ(mesh_->anim_update, 0);
  EXPECT_NEAR(PosedX(mesh_, 0), 10.0f, 1e-5f);
}

TEST_F(Animation, TransitionBlendsLinearlyThenStartsTheSequence) {
  corvane::SetAnimTime(mesh_, 8, 0);  // the pose the transition starts from
  corvane::Animate(mesh_, 1, 1.0f, 0, 5);
  EXPECT_EQ(corvane::AnimTime(mesh_), 0.0f);  // 0 while a transition runs
  const float expect_time[4] = {0.25f, 0.5f, 0.75f, 0.0f};
  for (int i = 0; i < 4; ++i) {
    corvane::UpdateWorld(1.0f);
    EXPECT_FLOAT_EQ(mesh_->anim_time, expect_time[i]) << "update " << i + 1;
    // From x 8 toward the sequence's first key (x 0) by 0.25, 0.5, 0.75, 1.
    EXPECT_NEAR(PosedX(mesh_, 0), 8.0f * (1.0f - 0.25f * static_cast<float>(i + 1)), 1e-4f);
  }
  corvane::UpdateWorld(1.0f);
  EXPECT_EQ(mesh_->anim_trans, 0);
  EXPECT_FLOAT_EQ(mesh_->anim_time, 1.0f);  // sampled frame 0, then advanced
  EXPECT_NEAR(PosedX(mesh_, 0), 0.0f, 1e-5f);
}

TEST_F(Animation, SequencesAreRangesOfTheirParent) {
  EXPECT_EQ(corvane::ExtractAnimSeq(mesh_, 5, 15, 0), 1);
  EXPECT_EQ(corvane::ExtractAnimSeq(mesh_, 2, 4, 1), 2);
  EXPECT_EQ(mesh_->anim_seqs_first[2], 7);
  EXPECT_EQ(mesh_->anim_seqs_last[2], 9);
  corvane::Animate(mesh_, 1, 1.0f, 2, 0);
  EXPECT_EQ(corvane::AnimSeq(mesh_), 2);
  EXPECT_EQ(corvane::AnimLength(mesh_), 2);
  // A sequence the entity does not have leaves it as it was.
  corvane::Animate(mesh_, 3, 1.0f, 9, 0);
  EXPECT_EQ(corvane::AnimSeq(mesh_), 2);
  EXPECT_EQ(mesh_->anim_mode, 1);
}

TEST_F(Animation, CopiesPoseIndependently) {
  auto* copy = dynamic_cast<TMesh*>(corvane::CopyEntity(mesh_, nullptr));
  ASSERT_NE(copy, nullptr);
  ASSERT_EQ(copy->bones.size(), 1u);
  EXPECT_NE(copy->bones[0], mesh_->bones[0]);
  corvane::SetAnimTime(mesh_, 2, 0);
  corvane::SetAnimTime(copy, 7, 0);
  EXPECT_NEAR(PosedX(mesh_, 0), 2.0f, 1e-5f);
  EXPECT_NEAR(PosedX(copy, 0), 7.0f, 1e-5f);
  corvane::Animate(copy, 1, 1.0f, 0, 0);
  corvane::UpdateWorld(1.0f);
  EXPECT_NEAR(PosedX(mesh_, 0), 2.0f, 1e-5f);
}

TEST(AnimationRest, ABoneWithoutKeysKeepsItsRestPose) {
  // The bone sits at (1, 2, 3) turned 90 degrees about y; with no keys the
  // pose is the bind pose and the skin stays where the file put it.
  const float h = std::sqrt(0.5f);
  const Bytes bone = Node("bone", {1, 2, 3}, Bone({{0, 1}, {1, 1}, {2, 1}, {3, 1}}), {h, 0, h, 0});
  TMesh* mesh = Build(File(Node("root", {0, 0, 0}, Cat({QuadMesh(), Anim(10), bone}))));
  ASSERT_NE(mesh, nullptr);
  corvane::SetAnimTime(mesh, 3, 0);
  const auto& bind = mesh->surf_list[0]->vert_coords;
  const auto& posed = mesh->anim_surf_list[0]->vert_coords;
  for (int i = 0; i < 12; ++i) EXPECT_NEAR(posed[i], bind[i], 1e-5f) << i;
  corvane::ClearWorld(1, 0, 0);
}

TEST(AnimationWeights, FourLargestWeightsInDescendingOrderThenNormalised) {
  auto bone = [](const char* name, float w) { return Node(name, {0, 0, 0}, Bone({{0, w}})); };
  const Bytes file =
      File(Node("root", {0, 0, 0},
                Cat({QuadMesh(), Anim(1), bone("a", 0.2f), bone("b", 0.7f), bone("c", 0.1f)})));
  TMesh* mesh = Build(file);
  ASSERT_NE(mesh, nullptr);
  TSurface& a = *mesh->anim_surf_list[0];
  EXPECT_EQ(a.vert_bone1_no[0], 2);
  EXPECT_FLOAT_EQ(a.vert_weight1[0], 0.7f);
  EXPECT_EQ(a.vert_bone2_no[0], 1);
  EXPECT_FLOAT_EQ(a.vert_weight2[0], 0.2f);
  EXPECT_EQ(a.vert_bone3_no[0], 3);
  EXPECT_FLOAT_EQ(a.vert_weight3[0], 0.1f);
  EXPECT_EQ(a.vert_bone4_no[0], 0);
  // Vertex 1: weights summing to 0.5 are doubled; vertex 2: 1.005 stays.
  a.vert_weight1[1] = 0.3f, a.vert_weight2[1] = 0.2f;
  a.vert_weight1[2] = 0.6f, a.vert_weight2[2] = 0.405f;
  TAnimation::NormaliseWeights(mesh);
  EXPECT_FLOAT_EQ(a.vert_weight1[1], 0.6f);
  EXPECT_FLOAT_EQ(a.vert_weight2[1], 0.4f);
  EXPECT_FLOAT_EQ(a.vert_weight1[2], 0.6f);
  EXPECT_FLOAT_EQ(a.vert_weight2[2], 0.405f);
  corvane::ClearWorld(1, 0, 0);
}

TEST(AnimationSequences, LoadAnimSeqAppendsTheKeysOfAnotherFile) {
  const std::string dir = testsupport::MakeTempDir("anim_seq");
  const std::string path = dir + "/walk.b3d";
  WriteBytes(path, SlidingQuad());
  TMesh* mesh = corvane::LoadAnimMesh(path, nullptr);
  ASSERT_NE(mesh, nullptr);
  const std::size_t entities = corvane::TEntity::entity_list.size();
  EXPECT_EQ(mesh->LoadAnimSeq(path), 1);
  EXPECT_EQ(corvane::TEntity::entity_list.size(), entities);  // the source is freed
  EXPECT_EQ(mesh->anim_seqs_first[1], 10);
  EXPECT_EQ(mesh->anim_seqs_last[1], 20);
  EXPECT_EQ(mesh->anim_seqs_last[0], 20);
  corvane::SetAnimTime(mesh, 4, 1);  // frame 14: 40 % into the appended keys
  EXPECT_NEAR(PosedX(mesh, 0), 4.0f, 1e-5f);
  EXPECT_EQ(mesh->LoadAnimSeq(dir + "/missing.b3d"), 0);
  corvane::ClearWorld(1, 0, 0);
}

// Keys edited between two poses take effect at once: a position key set on
// frame 3 after posing nearby, then taken away again, poses like files that
// have, and have not, that key.
TEST(AnimationSequences, KeysEditedBetweenPosesPoseLikeAFileWithThem) {
  TMesh* edited = Build(SlidingQuad());
  TMesh* with_key = Build(KeyedQuad(PosKeys({{1, 0, 0, 0}, {4, 100, 0, 0}, {11, 10, 0, 0}})));
  ASSERT_TRUE(edited && with_key);
  corvane::TAnimationKeys& keys = *edited->bones[0]->keys;
  for (const float frame : {2.5f, 3.5f}) TAnimation::AnimateMesh(edited, frame, 0, 10);
  TAnimationKey key = keys.Key(3);
  key.flags |= corvane::TAnimationKeys::kPosition;
  key.px = 100;
  keys.Set(3, key);
  for (const float frame : {3.5f, 2.5f, 7.25f}) {
    TAnimation::AnimateMesh(edited, frame, 0, 10);
    TAnimation::AnimateMesh(with_key, frame, 0, 10);
    EXPECT_EQ(PosedX(edited, 0), PosedX(with_key, 0)) << "frame " << frame;
  }
  key.flags = 0;
  keys.Set(3, key);
  TAnimation::AnimateMesh(edited, 3.5f, 0, 10);
  EXPECT_EQ(PosedX(edited, 0), 3.5f);
  corvane::ClearWorld(1, 0, 0);
}

// Skinning, the long way: each posed vertex is the sum, from 0, of
// w * (x * g[0][j] + y * g[1][j] + z * g[2][j] + g[3][j]) over its bones in
// order, element by element; the skin must give the same bits. A corpus file
// with up to four bones a vertex, at a frame between keys.
TEST(AnimationSkin, SkinnedPositionsAreTheWeightedSumsBitForBit) {
  const Bytes bytes = bytefix::ReadBytes(ModelsDir() + "/b3d/mobs_monster/mobs_mese_monster.b3d");
  TMesh* mesh = Build(bytes);
  ASSERT_NE(mesh, nullptr);
  ASSERT_EQ(TAnimation::AnimateMesh(mesh, 7.5f, 0, mesh->anim_seqs_last[0]), 0);
  std::size_t checked = 0, blended = 0;
  for (std::size_t s = 0; s < mesh->anim_surf_list.size(); ++s) {
    const TSurface& a = *mesh->anim_surf_list[s];
    const TSurface& src = *mesh->surf_list[s];
    const std::vector<int>* bones[4] = {&a.vert_bone1_no, &a.vert_bone2_no, &a.vert_bone3_no,
                                        &a.vert_bone4_no};
    const std::vector<float>* weights[4] = {&a.vert_weight1, &a.vert_weight2, &a.vert_weight3,
                                            &a.vert_weight4};
    for (std::size_t i = 0; i < static_cast<std::size_t>(a.no_verts); ++i) {
      if ((*bones[0])[i] == 0) continue;
      const float* v = &src.vert_coords[i * 3];
      float want[3] = {0, 0, 0};
      int used = 0;
      for (int k = 0; k < 4 && (*bones[k])[i] != 0; ++k, ++used) {
        const auto& g = mesh->bones[static_cast<std::size_t>((*bones[k])[i] - 1)]->tform_mat.grid;
        const float w = (*weights[k])[i];
        for (int j = 0; j < 3; ++j)
          want[j] += w * (v[0] * g[0][j] + v[1] * g[1][j] + v[2] * g[2][j] + g[3][j]);
      }
      EXPECT_EQ(std::memcmp(want, &a.vert_coords[i * 3], sizeof want), 0) << "vertex " << i;
      ++checked;
      blended += used > 1;
    }
  }
  EXPECT_GT(checked, 1000u);
  EXPECT_GT(blended, 500u);
  corvane::ClearWorld(1, 0, 0);
}

// Each sign and wrap of the sampling, pinned on a small file: the expected
// positions are worked out by hand and agree with Irrlicht 1.8 on the same
// bytes (in its axes, the file's: z not negated) wherever both clamp alike.
TEST(AnimationSigns, KeysMoveRotateAndWrapAsTheFileSays) {
  const float h = std::sqrt(0.5f);
  struct Case {
    const char* name;
    Bytes keys;
    float frame;
    int vertex;
    std::array<float, 3> want;  // stored axes
  };
  const Case cases[] = {
      // File z 0 -> 10: at frame 4 file z 4, stored -4.
      {"position key along z", PosKeys({{1, 0, 0, 0}, {11, 0, 0, 10}}), 4, 0, {0, 0, -4}},
      // 90 degrees about y (w, x, y, z) = (h, 0, h, 0) at frame 10 turns file
      // x 1 to file z 1 (Irrlicht: (0, 0, 1)), stored z -1; halfway, 45 degrees.
      {"rotation key, end", RotKeys({{1, 1, 0, 0, 0}, {11, h, 0, h, 0}}), 10, 3, {0, 0, -1}},
      {"rotation key, halfway", RotKeys({{1, 1, 0, 0, 0}, {11, h, 0, h, 0}}), 5, 3, {h, 0, -h}},
      // Keys at frames 4 (x 4) and 8 (x 8) of the looping 0..10: frame 2 lies
      // between key 8 of the loop before (4 frames back across the seam) and
      // key 4 (2 frames on): x = 8 + (4 - 8) * 4/6.
      {"first key after the start: backward wrap", PosKeys({{5, 4, 0, 0}, {9, 8, 0, 0}}), 2, 0,
       {8 - 4 * 4 / 6.0f, 0, 0}},
      // Frame 9: key 8 one frame back, key 4 five frames on across the seam.
      {"last key before the end: forward wrap", PosKeys({{5, 4, 0, 0}, {9, 8, 0, 0}}), 9, 0,
       {8 - 4 * 1 / 6.0f, 0, 0}},
      // The key on exactly the last frame (file frame 11) is shown there.
      {"key on the last frame", PosKeys({{1, 0, 0, 0}, {11, 10, 0, 0}}), 10, 0, {10, 0, 0}},
  };
  for (const Case& c : cases) {
    TMesh* mesh = Build(KeyedQuad(c.keys));
    ASSERT_NE(mesh, nullptr) << c.name;
    corvane::SetAnimTime(mesh, c.frame, 0);
    ExpectNear(Posed(mesh, c.vertex), c.want, c.name);
    corvane::ClearWorld(1, 0, 0);
  }
}

// A scaled parent bone carries its child: the child's position keys are in
// the parent's scaled space, and scale keys grow what hangs below. The quad
// (file x 1, y 0..1, z 0..1) is weighted to the child, at x 1 under the
// parent; expected values by hand, as Irrlicht 1.8 gives them.
TEST(AnimationSigns, BoneScaleCarriesTheChildren) {
  const Bytes quad =
      Mesh(-1, Cat({Vrts({1, 0, 0, 1, 1, 0, 1, 1, 1, 1, 0, 1}), Tris(-1, {0, 1, 2, 0, 2, 3})}));
  const Bytes child_weights = Bone({{0, 1}, {1, 1}, {2, 1}, {3, 1}});
  struct Case {
    const char* name;
    Bytes parent;
    std::array<float, 3> want_vertex2_frame10;  // file (1, 1, 1), stored axes
  };
  // Rest scale 2; the child moves from x 1 to 2 in the parent's space, so in
  // the model from 2 to 4: the vertex (1 unit from its bone at rest, half a
  // unit in the parent's space) ends at 2 * (2 - 0.5) = 3.
  const Bytes rest_scaled =
      Node("parent", {0, 0, 0},
           Cat({Bone({}), Node("child", {1, 0, 0},
                               Cat({child_weights, PosKeys({{1, 1, 0, 0}, {11, 2, 0, 0}})}))}),
           {1, 0, 0, 0}, {2, 2, 2});
  // Scale keys 1 -> 3 on the parent: everything below grows threefold.
  const Bytes scale_keyed =
      Node("parent", {0, 0, 0},
           Cat({Bone({}), ScaleKeys({{1, 1, 1, 1}, {11, 3, 3, 3}}),
                Node("child", {1, 0, 0}, child_weights)}));
  const Case cases[] = {{"rest scale 2, child moves", rest_scaled, {3, 1, -1}},
                        {"scale keys 1 to 3", scale_keyed, {3, 3, -3}}};
  for (const Case& c : cases) {
    TMesh* mesh = Build(File(Node("root", {0, 0, 0}, Cat({quad, Anim(10), c.parent}))));
    ASSERT_NE(mesh, nullptr) << c.name;
    corvane::SetAnimTime(mesh, 0, 0);  // at rest the skin is where the file put it
    ExpectNear(Posed(mesh, 2), {1, 1, -1}, std::string(c.name) + ", frame 0");
    corvane::SetAnimTime(mesh, 10, 0);
    ExpectNear(Posed(mesh, 2), c.want_vertex2_frame10, std::string(c.name) + ", frame 10");
    corvane::ClearWorld(1, 0, 0);
  }
}

// A bone's pose, the long way: its parent's matrix times the local matrix of
// the sampled rotation, position and scale; its local angles those of the
// rotation. What hangs below a bone and is not a bone follows it, and once the
// model is moved every bone is composed from its angles like any entity. All
// compared bit for bit.
TEST(AnimationPose, BonesPoseOnceAndTheTreeAgreesBitForBit) {
  const float h = std::sqrt(0.5f);
  const Bytes keys = Cat({PosKeys({{1, 0, 0, 0}, {11, 1, 2, 3}}),
                          RotKeys({{1, 1, 0, 0, 0}, {6, h, h, 0, 0}, {11, h, 0, h, 0}})});
  const Bytes tip = Node("tip", {0, 0, 1}, Cat({Bone({{2, 1}, {3, 1}}), keys}));
  const Bytes pin = Node("pin", {0.5f, 0, 0}, {}, {h, 0, 0, h});  // no BONE: a pivot
  const Bytes mid = Node("mid", {0, 1, 0}, Cat({Bone({{1, 1}}), keys, pin, tip}));
  const Bytes base = Node("base", {1, 0, 0}, Cat({Bone({{0, 1}}), keys, mid}), {1, 0, 0, 0},
                          {2, 1, 1});
  TMesh* mesh = Build(File(Node("root", {0, 0, 0}, Cat({QuadMesh(), Anim(10), base}))));
  ASSERT_NE(mesh, nullptr);
  ASSERT_EQ(mesh->bones.size(), 3u);
  corvane::TEntity* pin_entity = mesh->FindChild("pin");
  ASSERT_NE(pin_entity, nullptr);
  auto same = [](const corvane::TMatrix& a, const corvane::TMatrix& b) {
    return std::memcmp(a.grid, b.grid, sizeof a.grid) == 0;
  };
  // The matrix of `e`'s own angles, position and scale under `parent`.
  auto composed = [](const corvane::TEntity* e, const corvane::TMatrix& parent) {
    corvane::TMatrix m = parent;
    m.Translate(e->px, e->py, e->pz);
    m.RotateYaw(e->ry);
    m.RotatePitch(e->rx);
    m.RotateRoll(e->rz);
    m.Scale(e->sx, e->sy, e->sz);
    return m;
  };
  for (float frame : {2.5f, 7.25f, 0.0f}) {
    corvane::SetAnimTime(mesh, frame, 0);
    for (corvane::TBone* bone : mesh->bones) {
      corvane::TMatrix local;
      corvane::TQuaternion::QuatToMat(bone->kqw, bone->kqx, bone->kqy, bone->kqz, local);
      local.grid[3][0] = bone->kx;
      local.grid[3][1] = bone->ky;
      local.grid[3][2] = bone->kz;
      local.Scale(bone->ksx, bone->ksy, bone->ksz);
      corvane::TMatrix want = bone->parent->mat;
      want.Multiply(local);
      EXPECT_TRUE(same(bone->mat, want)) << bone->name << " at frame " << frame;
      float pitch = 0, yaw = 0, roll = 0;
      corvane::TQuaternion::QuatToEuler(bone->kqw, bone->kqx, bone->kqy, bone->kqz, pitch, yaw,
                                        roll);
      EXPECT_EQ(bone->EntityPitch(0), pitch) << bone->name;
      EXPECT_EQ(bone->EntityYaw(0), yaw) << bone->name;
      EXPECT_EQ(bone->EntityRoll(0), roll) << bone->name;
    }
    EXPECT_TRUE(same(pin_entity->mat, composed(pin_entity, pin_entity->parent->mat)))
        << "frame " << frame;
  }
  mesh->TurnEntity(10, 20, 30, 0);
  for (corvane::TBone* bone : mesh->bones)
    EXPECT_TRUE(same(bone->mat, composed(bone, bone->parent->mat))) << bone->name;
  EXPECT_TRUE(same(pin_entity->mat, composed(pin_entity, pin_entity->parent->mat)));
  corvane::ClearWorld(1, 0, 0);
}
