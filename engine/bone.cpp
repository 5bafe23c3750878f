// TBone creation, copying and freeing.
#include "engine/bone.h"

namespace corvane {

// The entity is flagged as a bone, and mat2 and tform_mat start as identity; inv_mat stays empty
// until the reader sets it.
TBone::TBone() {
  is_bone = true;
  mat2.LoadIdentity();
  tform_mat.LoadIdentity();
}

TBone* TBone::CreateBone(TEntity* parent) {
  auto* bone = new TBone;
  bone->class_name = "Bone";
  bone->RegisterEntity(parent);
  return bone;
}

TBone* TBone::CopyEntity(TEntity* parent) {
  auto* copy = new TBone;
  CopyEntityBase(copy, parent);
  copy->n_px = n_px;
  copy->n_py = n_py;
  copy->n_pz = n_pz;
  copy->n_sx = n_sx;
  copy->n_sy = n_sy;
  copy->n_sz = n_sz;
  copy->n_rx = n_rx;
  copy->n_ry = n_ry;
  copy->n_rz = n_rz;
  copy->n_qw = n_qw;
  copy->n_qx = n_qx;
  copy->n_qy = n_qy;
  copy->n_qz = n_qz;
  // Copying the optional copies the whole key set, so the copy edits and searches its own keys.
  // The slerp cache is not copied, so the copy starts with slerp_planned false.
  copy->keys = keys;
  copy->mat2 = mat2;
  copy->inv_mat = inv_mat;
  copy->tform_mat = tform_mat;
  copy->kx = kx;
  copy->ky = ky;
  copy->kz = kz;
  copy->kqw = kqw;
  copy->kqx = kqx;
  copy->kqy = kqy;
  copy->kqz = kqz;
  copy->ksx = ksx;
  copy->ksy = ksy;
  copy->ksz = ksz;
  return copy;
}

void TBone::TakePendingAngles() {
  float pitch = 0, yaw = 0, roll = 0;
  // The pitch is negated into rx, while yaw and roll pass as they are; clearing angles_pending
  // marks rx, ry and rz as current for pose_q.
  TQuaternion::QuatToEuler(pose_q[0], pose_q[1], pose_q[2], pose_q[3], pitch, yaw, roll);
  rx = -pitch;
  ry = yaw;
  rz = roll;
  angles_pending = false;
}

int TBone::FreeEntity() {
  // The key block is freed before the base class frees the entity.
  keys.reset();
  return TEntity::FreeEntity();
}

}  // namespace corvane
