// Key sampling, skeleton posing, skinning and the per-update animation step.
#include "engine/geometry/animation.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/bone.h"
#include "engine/geometry/file_space.h"
#include "engine/geometry/mesh.h"
#include "engine/quaternion.h"

namespace corvane {

namespace {

constexpr int kPositionKey = TAnimationKeys::kPosition;
constexpr int kScaleKey = TAnimationKeys::kScale;
constexpr int kRotationKey = TAnimationKeys::kRotation;

// The key at or before frame i (i, i-1 .. first, then last .. first) and the
// key after it (i+1 .. last, then first .. last): the search with wrap-around
// inside the sequence. `last` < `first` visits the two ends only.
bool PreviousKey(const TAnimationKeys& k, int bit, int i, int first, int last, int& at) {
  if (k.Find(bit, i, first, at)) return true;
  return last >= first ? k.Find(bit, last, first, at) : k.Find(bit, last, last, at);
}

bool NextKey(const TAnimationKeys& k, int bit, int i, int first, int last, int& at) {
  if (i < last && k.Find(bit, static_cast<std::int64_t>(i) + 1, last, at)) return true;
  return last >= first ? k.Find(bit, first, last, at) : k.Find(bit, first, first, at);
}

struct Pose {
  float p[3];
  float s[3];
  float q[4];  // w, x, y, z
};

// The rest pose of `bone` (what a kind of key without keys falls back to),
// its rotation converted like the keys.
Pose RestPose(const TBone& bone) {
  Pose pose{{bone.n_px, bone.n_py, bone.n_pz}, {bone.n_sx, bone.n_sy, bone.n_sz}, {}};
  FileSpace::Rotation(bone.n_qw, bone.n_qx, bone.n_qy, bone.n_qz, pose.q);
  return pose;
}

// The keys with `bit` around `frame` (a, b) and how far from a toward b the
// frame lies (0..1). The sequence loops: the frame after `last` is `first`,
// so a search that wraps measures its distance across the seam (a key of the
// previous loop lies `last - first` frames further back). False when there
// is no such key.
bool Bracket(const TAnimationKeys& k, int bit, float frame, int first, int last, int& a, int& b,
             float& t) {
  const int i = static_cast<int>(frame);
  if (!PreviousKey(k, bit, i, first, last, a) || !NextKey(k, bit, i, first, last, b)) return false;
  const auto len = static_cast<float>(last - first);
  float d1 = frame - static_cast<float>(a), d2 = static_cast<float>(b) - frame;
  if (d1 < 0.0f) d1 += len;  // wrapped back past `first`
  if (d2 < 0.0f) d2 += len;  // wrapped on past `last`
  t = d1 + d2 > 0.0f ? d1 * (1.0f / (d1 + d2)) : 0.0f;
  return true;
}

// Position, scale and rotation of `bone` at `frame` (within first..last).
Pose Sample(TBone& bone, float frame, int first, int last) {
  Pose pose = RestPose(bone);
  if (!bone.keys) return pose;
  const TAnimationKeys& k = *bone.keys;
  int a = 0, b = 0;
  float t = 0;
  auto lerp = [&](float (&out)[3], float TAnimationKey::*x, float TAnimationKey::*y,
                  float TAnimationKey::*z) {
    const TAnimationKey& ka = k.Key(a);
    const TAnimationKey& kb = k.Key(b);
    out[0] = ka.*x + (kb.*x - ka.*x) * t;
    out[1] = ka.*y + (kb.*y - ka.*y) * t;
    out[2] = ka.*z + (kb.*z - ka.*z) * t;
  };
  if (Bracket(k, kPositionKey, frame, first, last, a, b, t))
    lerp(pose.p, &TAnimationKey::px, &TAnimationKey::py, &TAnimationKey::pz);
  if (Bracket(k, kScaleKey, frame, first, last, a, b, t))
    lerp(pose.s, &TAnimationKey::sx, &TAnimationKey::sy, &TAnimationKey::sz);
  if (Bracket(k, kRotationKey, frame, first, last, a, b, t)) {
    const TAnimationKey& ka = k.Key(a);
    const TAnimationKey& kb = k.Key(b);
    if (t > 0.0f) {
      // While the frame stays between the same two keys, what Slerp works out
      // from the keys alone (the angle between them and its sine) is kept.
      const float qa[4] = {ka.qw, ka.qx, ka.qy, ka.qz}, qb[4] = {kb.qw, kb.qx, kb.qy, kb.qz};
      if (!bone.slerp_planned || std::memcmp(bone.slerp_keys, qa, sizeof qa) != 0 ||
          std::memcmp(bone.slerp_keys + 4, qb, sizeof qb) != 0) {
        bone.slerp_plan = TSlerpPlan::Plan(qa, qb);
        std::memcpy(bone.slerp_keys, qa, sizeof qa);
        std::memcpy(bone.slerp_keys + 4, qb, sizeof qb);
        bone.slerp_planned = true;
      }
      bone.slerp_plan.Blend(qa, t, pose.q);
    } else {
      pose.q[0] = ka.qw, pose.q[1] = ka.qx, pose.q[2] = ka.qy, pose.q[3] = ka.qz;
    }
  }
  return pose;
}

// Places one bone at `pose` (local to its parent: scaled, then rotated, then
// moved) and refreshes its skinning matrix and the matrices of what hangs
// below it, so a parent's scale carries its children with it.
//
// The bone's Euler angles (rx, ry, rz) are those of the pose's rotation; they
// are worked out only if something reads them (angles_pending). Child bones
// that the pose being built has yet to reach are left alone: each bone's
// matrices are composed once, by its own PoseBone.
void PoseBone(TBone& bone, const Pose& pose) {
  TMatrix local;
  TQuaternion::QuatToMat(pose.q[0], pose.q[1], pose.q[2], pose.q[3], local);
  local.grid[3][0] = pose.p[0];
  local.grid[3][1] = pose.p[1];
  local.grid[3][2] = pose.p[2];
  local.Scale(pose.s[0], pose.s[1], pose.s[2]);
  std::memcpy(bone.pose_q, pose.q, sizeof pose.q);
  bone.angles_pending = true;
  bone.px = pose.p[0];
  bone.py = pose.p[1];
  bone.pz = pose.p[2];
  bone.sx = pose.s[0];
  bone.sy = pose.s[1];
  bone.sz = pose.s[2];
  bone.mat2 = local;
  if (bone.parent) {
    TMatrix m = bone.parent->mat;
    m.Multiply(local);
    bone.mat = m;
  } else {
    bone.mat = local;
  }
  if (bone.parent && bone.parent->is_bone) {
    TMatrix m = static_cast<const TBone*>(bone.parent)->mat2;
    m.Multiply(local);
    bone.mat2 = m;
  }
  bone.tform_mat = bone.mat2;
  if (bone.inv_mat) bone.tform_mat.Multiply(*bone.inv_mat);
  bone.pose_pending = false;
  for (TEntity* child : bone.child_list) {
    if (child->pose_pending) continue;
    child->mat.Overwrite(bone.mat);
    child->UpdateMat(0);
    TEntity::UpdateChildren(child);
  }
}

// Marks the bones a pose is about to reach (see PoseBone).
void MarkPending(const TMesh& mesh) {
  for (TBone* bone : mesh.bones)
    if (bone) bone->pose_pending = true;
}

// Four floats in one register: a column of a matrix, rows 0..3.
typedef float Lanes __attribute__((vector_size(16)));

inline Lanes LanesOf(const float (&column)[4]) {
  Lanes v;
  std::memcpy(&v, column, sizeof v);
  return v;
}

TMesh* AnimatedMesh(TEntity* ent) {
  auto* mesh = dynamic_cast<TMesh*>(ent);
  return (mesh && mesh->anim != 0) ? mesh : nullptr;
}

float ClampFrame(float frame, int first, int last) {
  if (!(frame == frame)) return static_cast<float>(first);  // NaN
  if (frame > static_cast<float>(last)) frame = static_cast<float>(last);
  if (frame < static_cast<float>(first)) frame = static_cast<float>(first);
  return frame;
}

}  // namespace

int TAnimation::AnimateMesh(TEntity* ent, float frame, int first, int last) {
  TMesh* mesh = AnimatedMesh(ent);
  if (!mesh) return 0;
  mesh->anim_render = 1;
  frame = ClampFrame(frame, first, last);
  MarkPending(*mesh);
  for (TBone* bone : mesh->bones) {
    if (!bone) continue;  // slots numbered for another mesh's bones
    const Pose pose = Sample(*bone, frame, first, last);
    bone->kx = pose.p[0];
    bone->ky = pose.p[1];
    bone->kz = pose.p[2];
    bone->ksx = pose.s[0];
    bone->ksy = pose.s[1];
    bone->ksz = pose.s[2];
    bone->kqw = pose.q[0];
    bone->kqx = pose.q[1];
    bone->kqy = pose.q[2];
    bone->kqz = pose.q[3];
    PoseBone(*bone, pose);
  }
  return VertexDeform(mesh);
}

int TAnimation::AnimateMesh2(TEntity* ent, float t, int first, int last) {
  TMesh* mesh = AnimatedMesh(ent);
  if (!mesh) return 0;
  mesh->anim_render = 1;
  MarkPending(*mesh);
  for (TBone* bone : mesh->bones) {
    if (!bone) continue;
    Pose pose = RestPose(*bone);
    int at = 0;
    const std::int64_t to = std::max(first, last);
    if (bone->keys && bone->keys->Find(kPositionKey, first, to, at)) {
      const TAnimationKey& k = bone->keys->Key(at);
      pose.p[0] = bone->kx + (k.px - bone->kx) * t;
      pose.p[1] = bone->ky + (k.py - bone->ky) * t;
      pose.p[2] = bone->kz + (k.pz - bone->kz) * t;
    }
    if (bone->keys && bone->keys->Find(kScaleKey, first, to, at)) {
      const TAnimationKey& k = bone->keys->Key(at);
      pose.s[0] = bone->ksx + (k.sx - bone->ksx) * t;
      pose.s[1] = bone->ksy + (k.sy - bone->ksy) * t;
      pose.s[2] = bone->ksz + (k.sz - bone->ksz) * t;
    }
    if (bone->keys && bone->keys->Find(kRotationKey, first, to, at)) {
      const TAnimationKey& k = bone->keys->Key(at);
      TQuaternion::Slerp(bone->kqw, bone->kqx, bone->kqy, bone->kqz, k.qw, k.qx, k.qy, k.qz,
                         pose.q[0], pose.q[1], pose.q[2], pose.q[3], t);
    }
    PoseBone(*bone, pose);
  }
  return VertexDeform(mesh);
}

int TAnimation::VertexDeform(TMesh* mesh) {
  // Bone number -> skinning matrix (number 0 and missing bones: none).
  thread_local std::vector<const TMatrix*> table;
  table.assign(mesh->bones.size() + 1, nullptr);
  for (std::size_t b = 0; b < mesh->bones.size(); ++b)
    if (mesh->bones[b]) table[b + 1] = &mesh->bones[b]->tform_mat;
  const auto bone_count = static_cast<int>(mesh->bones.size());

  const std::size_t surfaces = std::min(mesh->anim_surf_list.size(), mesh->surf_list.size());
  for (std::size_t s = 0; s < surfaces; ++s) {
    TSurface& a = *mesh->anim_surf_list[s];
    const TSurface& src = *mesh->surf_list[s];
    a.reset_vbo |= TSurface::kVboCoords;
    const std::size_t n =
        std::min({static_cast<std::size_t>(std::max(a.no_verts, 0)), a.vert_bone1_no.size(),
                  a.vert_weight4.size(), a.vert_coords.size() / 3, src.vert_coords.size() / 3});
    const int* bones[4] = {a.vert_bone1_no.data(), a.vert_bone2_no.data(), a.vert_bone3_no.data(),
                           a.vert_bone4_no.data()};
    const float* weights[4] = {a.vert_weight1.data(), a.vert_weight2.data(), a.vert_weight3.data(),
                               a.vert_weight4.data()};
    const float* in = src.vert_coords.data();
    float* out = a.vert_coords.data();
    for (std::size_t i = 0; i < n; ++i) {
      if (bones[0][i] == 0) continue;  // not skinned: keeps its position
      const float x = in[i * 3], y = in[i * 3 + 1], z = in[i * 3 + 2];
      // Lanes 0..2 are x, y and z: each sees the operations of
      // w * (x * g[0][j] + y * g[1][j] + z * g[2][j] + g[3][j]) summed from 0,
      // in that order (lane 3 is not kept).
      Lanes o = {0, 0, 0, 0};
      for (int k = 0; k < 4; ++k) {
        const int b = bones[k][i];
        if (b == 0) break;  // weights are kept in descending order
        if (b < 0 || b > bone_count || !table[static_cast<std::size_t>(b)]) continue;
        const auto& g = table[static_cast<std::size_t>(b)]->grid;
        const float w = weights[k][i];
        o += w * (x * LanesOf(g[0]) + y * LanesOf(g[1]) + z * LanesOf(g[2]) + LanesOf(g[3]));
      }
      out[i * 3] = o[0];
      out[i * 3 + 1] = o[1];
      out[i * 3 + 2] = o[2];
    }
  }
  return 0;
}

int TAnimation::NormaliseWeights(TMesh* mesh) {
  for (const Ref<TSurface>& a : mesh->anim_surf_list) {
    const std::size_t n =
        std::min({static_cast<std::size_t>(std::max(a->no_verts, 0)), a->vert_weight1.size(),
                  a->vert_weight2.size(), a->vert_weight3.size(), a->vert_weight4.size()});
    for (std::size_t i = 0; i < n; ++i) {
      float* w[4] = {&a->vert_weight1[i], &a->vert_weight2[i], &a->vert_weight3[i],
                     &a->vert_weight4[i]};
      const float sum = *w[0] + *w[1] + *w[2] + *w[3];
      if (sum >= 0.99f && sum <= 1.01f) continue;
      const float scale = sum != 0.0f ? 1.0f / sum : 1.0f;
      for (float* v : w) *v *= scale;
    }
  }
  return 0;
}

void UpdateEntityAnimation(TEntity* ent, float speed) {
  int first = 0, last = 0;
  SequenceBounds(ent, ent->anim_seq, first, last);
  bool ends = false;
  if (ent->anim_trans > 0) {
    --ent->anim_trans;
    ends = ent->anim_trans == 1;
  }
  if (ent->anim_trans > 0) {
    // The blend factor rises linearly to 1 on the last transition step;
    // sampling of the sequence starts on the step after.
    ent->anim_time += (1.0f - ent->anim_time) / static_cast<float>(ent->anim_trans);
    TAnimation::AnimateMesh2(ent, ent->anim_time, first, last);
    if (ends) ent->anim_time = static_cast<float>(first);
    return;
  }
  TAnimation::AnimateMesh(ent, ent->anim_time, first, last);
  const float step = ent->anim_speed * speed;
  const auto f = static_cast<float>(first), l = static_cast<float>(last);
  switch (ent->anim_mode) {
    case 0:
      ent->anim_update = 0;
      break;
    case 1:
      ent->anim_time += step;
      if (ent->anim_time > l) ent->anim_time = f + (ent->anim_time - l);
      break;
    case 2:
      if (ent->anim_dir == 1) {
        ent->anim_time += step;
        if (ent->anim_time > l) {
          ent->anim_time -= step;
          ent->anim_dir = -1;
        }
      }
      if (ent->anim_dir == -1) {
        ent->anim_time -= step;
        if (ent->anim_time < f) {
          ent->anim_time += step;
          ent->anim_dir = 1;
        }
      }
      break;
    case 3:
      ent->anim_time += step;
      if (ent->anim_time > l) {
        ent->anim_time = l;
        ent->anim_mode = 0;
      }
      break;
    default:
      break;
  }
}

}  // namespace corvane
