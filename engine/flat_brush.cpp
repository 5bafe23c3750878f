// Flat function layer: brushes.
#include "engine/corvane.h"
#include "engine/flat_check.h"
#include "engine/geometry/brush.h"

namespace corvane {

// Creating and loading need no existing handle, so there is no guard; whatever the static call
// returns is passed back unchanged.
TBrush* CreateBrush(float red, float green, float blue) {
  return TBrush::CreateBrush(red, green, blue);
}
TBrush* LoadBrush(const std::string& file, int flags, float u_scale, float v_scale) {
  return TBrush::LoadBrush(file, flags, u_scale, v_scale);
}
int FreeBrush(TBrush* brush) {
  // FreeBrush relies on the default noun "brush", so its message reads the same as for the setters
  // below.
  if (!Given(brush, "FreeBrush")) return 0;
  return TBrush::FreeBrush(brush);
}
int BrushColor(TBrush* brush, float red, float green, float blue) {
  if (!Given(brush, "BrushColor", "brush")) return 0;
  return brush->BrushColor(red, green, blue);
}
int BrushAlpha(TBrush* brush, float alpha) {
  if (!Given(brush, "BrushAlpha", "brush")) return 0;
  return brush->BrushAlpha(alpha);
}
int BrushShininess(TBrush* brush, float shine) {
  if (!Given(brush, "BrushShininess", "brush")) return 0;
  return brush->BrushShininess(shine);
}
int BrushTexture(TBrush* brush, TTexture* texture, int frame, int index) {
  // The texture is checked first and may be null. With a bad texture and a bad brush, only the
  // texture is reported and the brush is never looked at.
  if (!Optional(texture, "BrushTexture")) return 0;
  if (!Given(brush, "BrushTexture", "brush")) return 0;
  return brush->BrushTexture(texture, frame, index);
}
int BrushBlend(TBrush* brush, int blend) {
  if (!Given(brush, "BrushBlend", "brush")) return 0;
  return brush->BrushBlend(blend);
}
int BrushFX(TBrush* brush, int fx) {
  if (!Given(brush, "BrushFX", "brush")) return 0;
  return brush->BrushFX(fx);
}
// A missing or freed entity gives nullptr rather than a brush.
TBrush* GetEntityBrush(TEntity* entity) {
  if (!Given(entity, "GetEntityBrush")) return nullptr;
  return TBrush::GetEntityBrush(entity);
}
// A missing or freed surface gives nullptr, as for GetEntityBrush.
TBrush* GetSurfaceBrush(TSurface* surface) {
  if (!Given(surface, "GetSurfaceBrush")) return nullptr;
  return TBrush::GetSurfaceBrush(surface);
}

}  // namespace corvane
