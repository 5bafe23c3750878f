// TAnimation: skeletal animation of meshes loaded from B3D files. Samples
// each bone's position and rotation keys at a frame (with wrap-around between
// the sequence's first and last frame), poses the skeleton in reader order
// (parents before children) and skins the mesh: the positions of its animated
// surface copies are rewritten from up to four weighted bone transforms per
// vertex. Only positions are skinned and only the position buffer is marked
// for re-upload; normals keep their bind pose.
//
// Frames are key-frame numbers (floats between keys interpolate); the
// world update advances an entity's anim_time by anim_speed x its speed
// factor per step (UpdateEntityAnimation). All matrices are in the stored
// (right-handed) convention.
#pragma once

namespace corvane {

class TEntity;
class TMesh;

class TAnimation {
 public:
  // Samples the keys at `frame` (clamped to first..last), poses the bones and
  // skins. Nothing happens unless `ent` is a mesh with a skeleton (anim set).
  static int AnimateMesh(TEntity* ent, float frame, int first, int last);
  // Transition: blends the last sampled pose toward the first keys of
  // first..last by `t` (0..1), then skins.
  static int AnimateMesh2(TEntity* ent, float t, int first, int last);
  // Rewrites the animated surfaces' positions from the bones' tform_mat.
  static int VertexDeform(TMesh* mesh);
  // Scales every vertex's weights to sum 1 unless they already sum 0.99..1.01.
  static int NormaliseWeights(TMesh* mesh);
};

// First and last frame of `ent`'s sequence `seq`; false (and 0, 0) when it
// has no such sequence.
bool SequenceBounds(const TEntity* ent, int seq, int& first, int& last);

// Advances `ent`'s animation by one world update, `speed` scaling anim_speed:
// transition blend, pose sampling and the advance of anim_time by mode.
void UpdateEntityAnimation(TEntity* ent, float speed);

}  // namespace corvane
