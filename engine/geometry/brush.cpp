// TBrush: creation, copies, the setters and the merge comparison.
#include "engine/geometry/brush.h"

#include <algorithm>

#include "engine/entity.h"
#include "engine/geometry/surface.h"

namespace corvane {

// Colour arguments go through BrushColor, which divides by 255, so 255 becomes 1.0 and 128 becomes
// about 0.502.
TBrush* TBrush::CreateBrush(float red, float green, float blue) {
  auto* b = new TBrush;
  b->BrushColor(red, green, blue);
  return b;
}

TBrush* TBrush::LoadBrush(const std::string& file, int flags, float, float) {
  auto* b = new TBrush;
  // A missing file leaves slot 0 empty but counted, so the layer draws as absent.
  b->BrushTexture(TTexture::LoadTexture(file, flags), 0, 0);
  return b;
}

// Returns a new copy that the caller owns and frees with FreeBrush, or null when there is no
// entity.
TBrush* TBrush::GetEntityBrush(const TEntity* ent) {
  return ent ? ent->brush.Copy() : nullptr;
}

TBrush* TBrush::GetSurfaceBrush(const TSurface* surf) {
  return surf ? surf->brush.Copy() : nullptr;
}

// Both null counts as equal and one null as unequal; name and tex_frame are never compared.
int TBrush::CompareBrushes(const TBrush* a, const TBrush* b) {
  if (!a || !b) return (!a && !b) ? 1 : 0;
  if (a->no_texs != b->no_texs || a->red != b->red || a->green != b->green || a->blue != b->blue ||
      a->alpha != b->alpha || a->shine != b->shine || a->blend != b->blend || a->fx != b->fx) {
    return 0;
  }
  // All eight slots are checked, because matching no_texs alone does not mean the same slots are
  // filled.
  for (int i = 0; i < kMaxTextures; ++i) {
    const TTexture* ta = a->tex[i].get();
    const TTexture* tb = b->tex[i].get();
    if (!ta && !tb) continue;
    if (!ta || !tb) return 0;
    // One texture object owns one GL name array, so "same names" is identity.
    if (ta != tb || ta->blend != tb->blend || ta->coords != tb->coords) return 0;
  }
  return 1;
}

TBrush* TBrush::Copy() const {
  return new TBrush(*this);
}

int TBrush::FreeBrush(TBrush* brush) {
  delete brush;
  return 0;
}

int TBrush::BrushColor(float r, float g, float b) {
  red = r / 255.0f;
  green = g / 255.0f;
  blue = b / 255.0f;
  return 0;
}

int TBrush::BrushAlpha(float a) {
  alpha = a;
  return 0;
}

int TBrush::BrushShininess(float s) {
  shine = s;
  return 0;
}

int TBrush::BrushTexture(TTexture* texture, int frame, int index) {
  if (index < 0 || index >= kMaxTextures) return 0;  // no such layer
  tex[index] = texture;
  // no_texs only grows: setting slot 2 and then slot 0 leaves it at 3.
  no_texs = std::max(no_texs, index + 1);
  if (frame < 0) frame = 0;
  // With no_frames 4, frame 9 becomes 3; a null texture gets only the lower clamp.
  if (texture && frame > texture->no_frames - 1) frame = texture->no_frames - 1;
  // One tex_frame serves every layer, so the latest call's frame applies to all of them.
  tex_frame = frame;
  return 0;
}

int TBrush::BrushBlend(int code) {
  blend = code;
  return 0;
}

int TBrush::BrushFX(int bits) {
  fx = bits;
  return 0;
}

}  // namespace corvane
