// TBrush: the engine's material. Colour and alpha (0..1), shininess (0..1), a
// framebuffer blend code, effect bits and up to eight texture layers.
//
// A brush is a value: every entity and every surface holds one, and painting
// copies the values in (textures are shared references, never copied). The
// brushes applications get from CreateBrush, LoadBrush, Copy, GetEntityBrush
// and GetSurfaceBrush are their own; nothing in the engine keeps those
// pointers, and FreeBrush deletes them.
#pragma once

#include <array>
#include <string>

#include "engine/geometry/texture.h"
#include "engine/handles.h"
#include "engine/ref.h"

namespace corvane {

class TEntity;
class TSurface;

class TBrush : private handles::Tracked<handles::Kind::kBrush> {
 public:
  // Blend codes (`blend`): 0 not set (the surface decides; both 0 = alpha),
  // 1 alpha, 2 multiply, 3 add. Codes 2 and 3 force the blended pass.
  static constexpr int kBlendNone = 0;
  static constexpr int kBlendAlpha = 1;
  static constexpr int kBlendMultiply = 2;
  static constexpr int kBlendAdd = 3;

  // Fx bits (`fx`; entity and surface bits are OR-ed at draw time).
  static constexpr int kFxFullBright = 1;   // ambient (1, 1, 1)
  static constexpr int kFxVertexColor = 2;  // GL_COLOR_MATERIAL
  static constexpr int kFxFlat = 4;         // flat shading
  static constexpr int kFxNoFog = 8;
  static constexpr int kFxNoCull = 16;      // no back-face culling
  static constexpr int kFxForceAlpha = 32;  // force the blended pass

  static constexpr int kMaxTextures = 8;

  int no_texs = 0;  // texture slots in use (highest used index + 1)
  std::string name;
  float red = 1, green = 1, blue = 1;  // 0..1
  float alpha = 1;                     // 0..1
  float shine = 0;                     // specular intensity, 0..1
  int blend = 0;
  int fx = 0;
  int tex_frame = 0;                            // animation frame used for the brush's textures
  std::array<Ref<TTexture>, kMaxTextures> tex;  // layers 0..7, shared

  // Colour arguments 0..255.
  static TBrush* CreateBrush(float red, float green, float blue);
  // Slot 0 = LoadTexture(file, flags) (null when missing), no_texs = 1. The
  // scale arguments are accepted and not used.
  static TBrush* LoadBrush(const std::string& file, int flags, float u_scale, float v_scale);
  static TBrush* GetEntityBrush(const TEntity* ent);     // a copy of the entity's brush
  static TBrush* GetSurfaceBrush(const TSurface* surf);  // a copy of the surface's brush
  // 1 when two brushes are interchangeable for merging surfaces: equal
  // values (name and tex_frame aside) and the same textures with the same
  // blend and coordinate set; both null also 1.
  static int CompareBrushes(const TBrush* a, const TBrush* b);

  TBrush* Copy() const;  // a new brush, every field copied, textures shared
  // Deletes a brush handed out by the functions above.
  static int FreeBrush(TBrush* brush);

  int BrushColor(float r, float g, float b);  // 0..255
  int BrushAlpha(float a);
  int BrushShininess(float s);
  // Layer `index` (0..7; others ignored) := texture; frame clamped to the
  // texture's frames.
  int BrushTexture(TTexture* texture, int frame, int index);
  int BrushBlend(int code);
  int BrushFX(int bits);
};

}  // namespace corvane
