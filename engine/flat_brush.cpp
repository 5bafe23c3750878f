// Flat function layer: brushes.
#include "engine/corvane.h"
#include "engine/geometry/brush.h"

namespace corvane {

TBrush* CreateBrush(float red, float green, float blue) {
  return TBrush::CreateBrush(red, green, blue);
}
TBrush* LoadBrush(const std::string& file, int flags, float u_scale, float v_scale) {
  return TBrush::LoadBrush(file, flags, u_scale, v_scale);
}
int FreeBrush(TBrush* brush) {
  return TBrush::FreeBrush(brush);
}
int BrushColor(TBrush* brush, float red, float green, float blue) {
  return brush->BrushColor(red, green, blue);
}
int BrushAlpha(TBrush* brush, float alpha) {
  return brush->BrushAlpha(alpha);
}
int BrushShininess(TBrush* brush, float shine) {
  return brush->BrushShininess(shine);
}
int BrushTexture(TBrush* brush, TTexture* texture, int frame, int index) {
  return brush->BrushTexture(texture, frame, index);
}
int BrushBlend(TBrush* brush, int blend) {
  return brush->BrushBlend(blend);
}
int BrushFX(TBrush* brush, int fx) {
  return brush->BrushFX(fx);
}
TBrush* GetEntityBrush(TEntity* entity) {
  return TBrush::GetEntityBrush(entity);
}
TBrush* GetSurfaceBrush(TSurface* surface) {
  return TBrush::GetSurfaceBrush(surface);
}

}  // namespace corvane
