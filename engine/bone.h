// TBone: a skeleton joint in a skinned mesh's hierarchy, with its rest pose,
// key frames and the matrices the skinning uses. Bones are entities but are
// never drawn; the animation unit samples and poses them. A bone's local
// matrix scales, rotates, then moves (its rest or keyed scale included), and
// its children hang in that scaled space, as in the files' own tools.
#pragma once

#include <optional>

#include "engine/animation_keys.h"
#include "engine/entity.h"
#include "engine/matrix.h"
#include "engine/quaternion.h"

namespace corvane {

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
