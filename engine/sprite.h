// TSprite: a mesh of one textured unit quad drawn facing the camera (or freely
// oriented), with a 2D rotation in the view plane, a 2D scale and a handle (the
// point of the quad, in quad units, that sits at the sprite's position). Each
// render orients the visible sprites (TGlobal::UpdateSprites) into `mat_sp`,
// the matrix the mesh draw uses for them.
#pragma once

#include <string>

#include "engine/geometry/mesh.h"

namespace corvane {

class TSprite : public TMesh {
 public:
  float angle = 0;                   // view-plane rotation, degrees (about local z)
  float scale_x = 1, scale_y = 1;    // quad size along local x, y (1 = 2 units)
  float handle_x = 0, handle_y = 0;  // quad point placed at the position, -1..1
  int view_mode = 1;                 // 2: free (own rotation); else faces the camera

  // A full-bright sprite with its quad: local (-1, 1) has texture (0, 0) and
  // (1, -1) has (1, 1).
  static TSprite* CreateSprite(TEntity* parent);
  // A sprite textured with `file`; additive when the flags ask for neither
  // alpha (2) nor mask (4).
  static TSprite* LoadSprite(const std::string& file, int tex_flags, TEntity* parent);

  TSprite* CopyEntity(TEntity* parent) override;
  const TMatrix& DrawMatrix() const override { return mat_sp; }

  int RotateSprite(float ang);
  int ScaleSprite(float x, float y);
  int HandleSprite(float x, float y);
  int SpriteViewMode(int mode);
};

}  // namespace corvane
