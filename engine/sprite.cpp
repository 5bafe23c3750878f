// TSprite creation, loading, copying (the quad surface is shared with the
// source) and its setters.
#include "engine/sprite.h"

#include "engine/geometry/texture.h"

namespace corvane {

TSprite* TSprite::CreateSprite(TEntity* parent) {
  auto* sprite = new TSprite;
  sprite->class_name = "Sprite";
  sprite->RegisterEntity(parent);
  TSurface* s = sprite->CreateSurface(nullptr);
  // Vertex 0 is (-1, -1) and vertex 2 is (1, 1); both triangles share that diagonal.
  s->AddVertex(-1, -1, 0, 0, 1);
  s->AddVertex(-1, 1, 0, 0, 0);
  s->AddVertex(1, 1, 0, 1, 0);
  s->AddVertex(1, -1, 0, 1, 1);
  s->AddTriangle(0, 1, 2);
  s->AddTriangle(0, 2, 3);
  sprite->EntityFX(TBrush::kFxFullBright);
  return sprite;
}

TSprite* TSprite::LoadSprite(const std::string& file, int tex_flags, TEntity* parent) {
  TSprite* sprite = CreateSprite(parent);
  TTexture* tex = TTexture::LoadTexture(file, tex_flags);
  sprite->EntityTexture(tex, 0, 0);
  // Example: flags 1 has neither bit 2 nor bit 4, so the sprite blends additively; flags 3
  // includes alpha and keeps its blend.
  if (!(tex_flags & (TTexture::kAlpha | TTexture::kMasked))) sprite->EntityBlend(TBrush::kBlendAdd);
  return sprite;
}

TSprite* TSprite::CopyEntity(TEntity* parent) {
  auto* copy = new TSprite;
  CopyEntityBase(copy, parent);
  copy->auto_fade = auto_fade;
  copy->fade_near = fade_near;
  copy->fade_far = fade_far;
  copy->brush = brush;
  CopyMeshFields(copy);  // the quad surface is shared, not duplicated
  // Copying mat_sp gives the copy a draw matrix before its first render; UpdateSprites rewrites it
  // for every visible sprite.
  copy->mat_sp = mat_sp;
  copy->angle = angle;
  copy->scale_x = scale_x;
  copy->scale_y = scale_y;
  copy->handle_x = handle_x;
  copy->handle_y = handle_y;
  copy->view_mode = view_mode;
  return copy;
}

int TSprite::RotateSprite(float ang) {
  // The setters only store values; UpdateSprites applies them on the next render.
  angle = ang;
  return 0;
}

// When both scales are 1, UpdateSprites skips the Scale call.
int TSprite::ScaleSprite(float x, float y) {
  scale_x = x;
  scale_y = y;
  return 0;
}

int TSprite::HandleSprite(float x, float y) {
  // UpdateSprites translates by the negated handle, so (1, 1) puts the quad's top-right corner at
  // the sprite's position.
  handle_x = x;
  handle_y = y;
  return 0;
}

int TSprite::SpriteViewMode(int mode) {
  // Nothing checks the range; any value but 2 faces the camera.
  view_mode = mode;
  return 0;
}

}  // namespace corvane
