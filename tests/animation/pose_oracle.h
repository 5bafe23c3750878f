// Our skinned poses against Irrlicht 1.8's on the same B3D file, for the
// peer-oracle test.
//
// Axes: the file is left-handed and Irrlicht keeps it so; we store z negated
// (the GL convention). Our world positions (each mesh's animated vertices
// through the mesh's matrix) are turned back by negating z.
// Frames: both number frames from 0 at the file's first key frame (the file's
// frame 1), so our frame t is Irrlicht's frame t. `offset` shifts ours for
// comparing other numberings. Irrlicht holds the last keyed pose after the
// last key, while our sequences loop back toward the first key, so the
// frames sampled stop at the last key.
// Vertices: Irrlicht copies each triangle chunk's vertices in the order its
// triangles first use them, we keep each chunk's range of the pool; every
// Irrlicht vertex is paired once, in the static pose, with our vertex of the
// same position and texture coordinates.
// Influences: we keep the four largest weights of a vertex, Irrlicht all of
// them; vertices with four kept (so perhaps more in the file) are left out of
// the comparison and counted.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "bench/peers/irrlicht_b3d.h"
#include "engine/bone.h"
#include "engine/geometry/animation.h"
#include "engine/geometry/mesh.h"
#include "engine/geometry/surface.h"

namespace poseoracle {

struct Cloud {
  std::vector<float> xyz, uv;
  std::vector<char> four;  // the vertex has four kept weights
};

inline void Collect(corvane::TEntity* e, Cloud& c, std::vector<corvane::TMesh*>* skinned) {
  if (auto* mesh = dynamic_cast<corvane::TMesh*>(e)) {
    if (skinned && mesh->anim && !mesh->bones.empty()) skinned->push_back(mesh);
    const bool posed = mesh->anim_render && mesh->anim_surf_list.size() == mesh->surf_list.size();
    for (std::size_t s = 0; s < mesh->surf_list.size(); ++s) {
      const corvane::TSurface& src = *mesh->surf_list[s];
      const corvane::TSurface& at = posed ? *mesh->anim_surf_list[s] : src;
      const auto& g = mesh->mat.grid;
      const bool skinned_surface = mesh->anim && s < mesh->anim_surf_list.size();
      for (int i = 0; i < src.no_verts; ++i) {
        c.four.push_back(skinned_surface &&
                         mesh->anim_surf_list[s]->vert_bone4_no[static_cast<std::size_t>(i)] != 0);
        const float x = at.vert_coords[i * 3], y = at.vert_coords[i * 3 + 1],
                    z = at.vert_coords[i * 3 + 2];
        c.xyz.push_back(x * g[0][0] + y * g[1][0] + z * g[2][0] + g[3][0]);
        c.xyz.push_back(x * g[0][1] + y * g[1][1] + z * g[2][1] + g[3][1]);
        c.xyz.push_back(-(x * g[0][2] + y * g[1][2] + z * g[2][2] + g[3][2]));  // file axes
        c.uv.push_back(src.vert_tex_coords0[i * 2]);
        c.uv.push_back(src.vert_tex_coords0[i * 2 + 1]);
      }
    }
  }
  for (corvane::TEntity* child : e->child_list) Collect(child, c, skinned);
}

// Index of our vertex paired with each of Irrlicht's (nearest by position,
// then texture coordinates).
inline std::vector<std::size_t> Pair(const Cloud& ours, const Cloud& irr) {
  std::vector<std::size_t> pair(irr.xyz.size() / 3, 0);
  for (std::size_t i = 0; i < pair.size(); ++i) {
    double best = 1e300;
    for (std::size_t j = 0; j < ours.xyz.size() / 3; ++j) {
      double d = 0;
      for (int k = 0; k < 3; ++k) d += std::pow(ours.xyz[j * 3 + k] - irr.xyz[i * 3 + k], 2);
      for (int k = 0; k < 2; ++k) d += 1e-3 * std::pow(ours.uv[j * 2 + k] - irr.uv[i * 2 + k], 2);
      if (d < best) best = d, pair[i] = j;
    }
  }
  return pair;
}

// Diagonal of the box around the points.
inline double Size(const std::vector<float>& xyz) {
  double lo[3] = {1e300, 1e300, 1e300}, hi[3] = {-1e300, -1e300, -1e300};
  for (std::size_t i = 0; i < xyz.size(); ++i) {
    lo[i % 3] = std::min(lo[i % 3], double{xyz[i]});
    hi[i % 3] = std::max(hi[i % 3], double{xyz[i]});
  }
  double d = 0;
  for (int k = 0; k < 3; ++k) d += (hi[k] - lo[k]) * (hi[k] - lo[k]);
  return std::sqrt(d);
}

struct Agreement {
  bool compared = false;
  double size = 0;           // the model's static box diagonal
  double worst = 0;          // largest vertex distance / size over the frames
  float worst_frame = 0;     // Irrlicht's frame number of `worst`
  std::vector<float> frames; // Irrlicht's frame numbers sampled
  std::size_t left_out = 0;  // vertices with four kept weights
};

// Poses `root` (our load of the file) and Irrlicht's load at frames across
// the animation and measures how far apart the vertices are.
inline Agreement Compare(corvane::TEntity* root, irrpeer::IrrlichtB3D& irr, float offset) {
  Agreement a;
  Cloud ours, theirs;
  std::vector<corvane::TMesh*> skinned;
  Collect(root, ours, &skinned);
  irr.Positions(theirs.xyz, theirs.uv);
  if (skinned.empty() || theirs.xyz.empty()) return a;
  const std::vector<std::size_t> pair = Pair(ours, theirs);
  a.size = Size(theirs.xyz);
  for (std::size_t i = 0; i < pair.size(); ++i) a.left_out += ours.four[pair[i]] ? 1 : 0;
  // The last frame with a key, in Irrlicht's numbering (its frame count).
  const auto last = static_cast<float>(std::max(irr.SkinnedFrames(), 0));
  for (float f : {0.0f, 0.25f, 0.5f, 0.75f, 1.0f, 0.0f}) a.frames.push_back(f * last);
  a.frames.back() = std::min(last, 1.5f);  // between two keys
  a.frames[2] = std::floor(a.frames[2]) + 0.5f > last ? a.frames[2] : std::floor(a.frames[2]) + 0.5f;
  for (float f : a.frames) {
    irr.Animate(f);
    irr.Positions(theirs.xyz, theirs.uv);
    for (corvane::TMesh* m : skinned)
      corvane::TAnimation::AnimateMesh(m, f + offset, m->anim_seqs_first[0], m->anim_seqs_last[0]);
    ours = Cloud{};
    Collect(root, ours, nullptr);
    for (std::size_t i = 0; i < pair.size(); ++i) {
      if (ours.four[pair[i]]) continue;
      double d = 0;
      for (int k = 0; k < 3; ++k)
        d += std::pow(ours.xyz[pair[i] * 3 + k] - theirs.xyz[i * 3 + k], 2);
      const double rel = std::sqrt(d) / a.size;
      if (rel > a.worst) a.worst = rel, a.worst_frame = f;
    }
  }
  a.compared = true;
  return a;
}

}  // namespace poseoracle
