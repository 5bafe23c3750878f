// Flat function layer: textures.
#include "engine/corvane.h"
#include "engine/flat_check.h"
#include "engine/geometry/brush.h"
#include "engine/geometry/texture.h"

namespace corvane {

// No checks at all: size, flags and frame count reach TTexture unchanged, with nullptr for the
// last parameter; LoadTexture and LoadAnimTexture below follow the same pattern.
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
// Returns 0 both when the check fails and after freeing, so the result reports nothing.
int FreeTexture(TTexture* texture) {
  if (!Given(texture, "FreeTexture", "texture")) return 0;
  texture->FreeTexture();
  return 0;
}
int TextureBlend(TTexture* texture, int blend) {
  if (!Given(texture, "TextureBlend", "texture")) return 0;
  return texture->TextureBlend(blend);
}
int TextureCoords(TTexture* texture, int coords) {
  if (!Given(texture, "TextureCoords", "texture")) return 0;
  return texture->TextureCoords(coords);
}
int ScaleTexture(TTexture* texture, float u_scale, float v_scale) {
  if (!Given(texture, "ScaleTexture", "texture")) return 0;
  return texture->ScaleTexture(u_scale, v_scale);
}
int PositionTexture(TTexture* texture, float u_pos, float v_pos) {
  if (!Given(texture, "PositionTexture", "texture")) return 0;
  return texture->PositionTexture(u_pos, v_pos);
}
int RotateTexture(TTexture* texture, float angle) {
  if (!Given(texture, "RotateTexture", "texture")) return 0;
  return texture->RotateTexture(angle);
}
int TextureWidth(TTexture* texture) {
  if (!Given(texture, "TextureWidth", "texture")) return 0;
  return texture->TextureWidth();
}
int TextureHeight(TTexture* texture) {
  if (!Given(texture, "TextureHeight", "texture")) return 0;
  return texture->TextureHeight();
}
// A failed check yields an empty string rather than a name.
std::string TextureName(TTexture* texture) {
  if (!Given(texture, "TextureName", "texture")) return {};
  return texture->TextureName();
}
// brush is checked but index is passed on as given.
TTexture* GetBrushTexture(TBrush* brush, int index) {
  if (!Given(brush, "GetBrushTexture", "brush")) return nullptr;
  return TTexture::GetBrushTexture(brush, index);
}
// These two take no texture and call TTexture at class level, so no texture object is involved.
int ClearTextureFilters() {
  return TTexture::ClearTextureFilters();
}
int TextureFilter(const std::string& match_text, int flags) {
  return TTexture::TextureFilter(match_text, flags);
}
int SetCubeFace(TTexture* texture, int face) {
  if (!Given(texture, "SetCubeFace", "texture")) return 0;
  return texture->SetCubeFace(face);
}
int SetCubeMode(TTexture* texture, int mode) {
  if (!Given(texture, "SetCubeMode", "texture")) return 0;
  return texture->SetCubeMode(mode);
}
// mipmap_no and frame are not checked in this layer.
int BackBufferToTex(TTexture* texture, int mipmap_no, int frame) {
  if (!Given(texture, "BackBufferToTex", "texture")) return 0;
  return texture->BackBufferToTex(mipmap_no, frame);
}
// Unlike the other texture calls, a failed check here returns -1 rather than 0; the pixel vector
// is handed to WritePixels by reference.
int WriteTexture(TTexture* texture, const std::vector<std::uint32_t>& argb, int frame) {
  if (!Given(texture, "WriteTexture", "texture")) return -1;
  return texture->WritePixels(argb, frame);
}

}  // namespace corvane
