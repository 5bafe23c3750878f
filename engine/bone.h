// TBone: a skeleton joint in a skinned mesh's hierarchy, with its rest pose,
// key frames and the matrices the skinning uses. Bones are entities but are
// never drawn; the animation unit samples and poses them.
//
// TAnimationKeys: a bone's key frames, indexed by frame 0..frames. `flags`
// bit 1 = position, 2 = scale, 4 = rotation present at that frame; positions
// and rotations in the stored (right-handed) convention.
#pragma once

#include <memory>
#include <vector>

#include "engine/entity.h"
#include "engine/matrix.h"

namespace corvane {

struct TAnimationKeys {
  int frames = 0;
  std::vector<int> flags = std::vector<int>(1);
  std::vector<float> px = std::vector<float>(1), py = std::vector<float>(1),
                     pz = std::vector<float>(1);
  std::vector<float> sx = std::vector<float>(1), sy = std::vector<float>(1),
                     sz = std::vector<float>(1);
  std::vector<float> qw = std::vector<float>(1), qx = std::vector<float>(1),
                     qy = std::vector<float>(1), qz = std::vector<float>(1);

  std::unique_ptr<TAnimationKeys> Copy() const { return std::make_unique<TAnimationKeys>(*this); }
};

class TBone : public TEntity {
 public:
  TBone();

  float n_px = 0, n_py = 0, n_pz = 0;            // rest position (local)
  float n_sx = 0, n_sy = 0, n_sz = 0;            // rest scale
  float n_rx = 0, n_ry = 0, n_rz = 0;            // rest Euler angles
  float n_qw = 0, n_qx = 0, n_qy = 0, n_qz = 0;  // rest rotation as read from the file
  std::unique_ptr<TAnimationKeys> keys;          // null until the reader sets them
  TMatrix mat2;                                  // pose relative to the skeleton root
  std::unique_ptr<TMatrix> inv_mat;              // inverse bind pose; set by the reader
  TMatrix tform_mat;                             // skinning matrix: mat2 x inv_mat
  float kx = 0, ky = 0, kz = 0;                  // last sampled position
  float kqw = 0, kqx = 0, kqy = 0, kqz = 0;      // last sampled rotation

  // A new bone under `parent`, registered like every entity.
  static TBone* CreateBone(TEntity* parent);

  TBone* CopyEntity(TEntity* parent) override;
  int FreeEntity() override;
  int Update() override { return 0; }
  int UpdateBoneChildren() { return 0; }
};

}  // namespace corvane
