// Flat function layer: textures.
#include "engine/corvane.h"
#include "engine/geometry/brush.h"
#include "engine/geometry/texture.h"

namespace corvane {

TTexture* CreateTexture(int width, int height, int flags, int frames) {
  return TTexture::CreateTexture(width, height, flags, frames, nullptr);
}
TTexture* LoadTexture(const std::string& file, int flags) {
  return TTexture::LoadTexture(file, flags, nullptr);
}
TTexture* LoadAnimTexture(const std::string& file, int flags, int frame_width, int frame_height,
                          int first_frame, int frame_count) {
  return TTexture::LoadAnimTexture(file, flags, frame_width, frame_height, first_frame, frame_count,
                                   nullptr);
}
int FreeTexture(TTexture* texture) {
  texture->FreeTexture();
  return 0;
}
int TextureBlend(TTexture* texture, int blend) {
  return texture->TextureBlend(blend);
}
int TextureCoords(TTexture* texture, int coords) {
  return texture->TextureCoords(coords);
}
int ScaleTexture(TTexture* texture, float u_scale, float v_scale) {
  return texture->ScaleTexture(u_scale, v_scale);
}
int PositionTexture(TTexture* texture, float u_pos, float v_pos) {
  return texture->PositionTexture(u_pos, v_pos);
}
int RotateTexture(TTexture* texture, float angle) {
  return texture->RotateTexture(angle);
}
int TextureWidth(TTexture* texture) {
  return texture->TextureWidth();
}
int TextureHeight(TTexture* texture) {
  return texture->TextureHeight();
}
std::string TextureName(TTexture* texture) {
  return texture->TextureName();
}
TTexture* GetBrushTexture(TBrush* brush, int index) {
  return TTexture::GetBrushTexture(brush, index);
}
int ClearTextureFilters() {
  return TTexture::ClearTextureFilters();
}
int TextureFilter(const std::string& match_text, int flags) {
  return TTexture::TextureFilter(match_text, flags);
}
int SetCubeFace(TTexture* texture, int face) {
  return texture->SetCubeFace(face);
}
int SetCubeMode(TTexture* texture, int mode) {
  return texture->SetCubeMode(mode);
}
int BackBufferToTex(TTexture* texture, int mipmap_no, int frame) {
  return texture->BackBufferToTex(mipmap_no, frame);
}
int WriteTexture(TTexture* texture, const std::vector<std::uint32_t>& argb, int frame) {
  return texture->WritePixels(argb, frame);
}

}  // namespace corvane
