// TBone: a skeleton joint in a skinned mesh's hierarchy, with its rest pose,
// key frames and the matrices the skinning uses. Bones are entities but are
// never drawn; the animation unit samples and poses them. A bone's local
// matrix scales, rotates, then moves (its rest or keyed scale included), and
// its children hang in that scaled space, as in the files' own tools.
//
// TAnimationKeys: a bone's key frames, indexed by frame 0..frames. Each
// frame's entry holds `flags` (bit 1 = position, 2 = scale, 4 = rotation
// present at that frame) and the values, positions and rotations in the
// stored (right-handed) convention. The entries sit in one array, so a bone's
// keys are one heap block (a skeleton of a hundred bones loads and frees a
// hundred blocks, not a thousand), and one frame's values sit together.
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "engine/entity.h"
#include "engine/matrix.h"
#include "engine/quaternion.h"

namespace corvane {

// One frame of a bone's keys; parts no key gave are 0.
struct TAnimationKey {
  int flags = 0;
  float px = 0, py = 0, pz = 0;
  float sx = 0, sy = 0, sz = 0;
  float qw = 0, qx = 0, qy = 0, qz = 0;
};

struct TAnimationKeys {
  TAnimationKeys() = default;
  // Keys for frames 0..frames, all empty.
  explicit TAnimationKeys(int frame_count)
      : frames(frame_count), key(static_cast<std::size_t>(frame_count) + 1) {}

  int frames = 0;
  std::vector<TAnimationKey> key = std::vector<TAnimationKey>(1);  // frames + 1 entries
};

class TBone : public TEntity {
 public:
  TBone();

  float n_px = 0, n_py = 0, n_pz = 0;            // rest position (local)
  float n_sx = 1, n_sy = 1, n_sz = 1;            // rest scale (1: a bone made by hand)
  float n_rx = 0, n_ry = 0, n_rz = 0;            // rest Euler angles
  float n_qw = 0, n_qx = 0, n_qy = 0, n_qz = 0;  // rest rotation as read from the file
  std::optional<TAnimationKeys> keys;            // empty until the reader sets them
  TMatrix mat2;                                  // pose relative to the skeleton root
  std::optional<TMatrix> inv_mat;                // inverse bind pose; set by the reader
  TMatrix tform_mat;                             // skinning matrix: mat2 x inv_mat
  float kx = 0, ky = 0, kz = 0;                  // last sampled position
  float kqw = 0, kqx = 0, kqy = 0, kqz = 0;      // last sampled rotation
  float ksx = 1, ksy = 1, ksz = 1;               // last sampled scale

  // The rotation of the last pose, whose Euler angles rx, ry, rz stand for
  // while angles_pending is set.
  float pose_q[4] = {};
  // The last interpolation between two rotation keys, kept while the frame
  // stays between them (the keys' eight values, bit for bit, and its plan).
  float slerp_keys[8] = {};
  TSlerpPlan slerp_plan;
  bool slerp_planned = false;

  // A new bone under `parent`, registered like every entity.
  static TBone* CreateBone(TEntity* parent);

  TBone* CopyEntity(TEntity* parent) override;
  int FreeEntity() override;
  void TakePendingAngles() override;
  int Update() override { return 0; }
  int UpdateBoneChildren() { return 0; }
};

}  // namespace corvane
