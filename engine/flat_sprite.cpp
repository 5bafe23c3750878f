// Flat function layer: sprites.
#include "engine/corvane.h"
#include "engine/sprite.h"

namespace corvane {

TSprite* CreateSprite(TEntity* parent) {
  return TSprite::CreateSprite(parent);
}
TSprite* LoadSprite(const std::string& file, int tex_flags, TEntity* parent) {
  return TSprite::LoadSprite(file, tex_flags, parent);
}
int RotateSprite(TSprite* sprite, float angle) {
  return sprite->RotateSprite(angle);
}
int ScaleSprite(TSprite* sprite, float x, float y) {
  return sprite->ScaleSprite(x, y);
}
int HandleSprite(TSprite* sprite, float x, float y) {
  return sprite->HandleSprite(x, y);
}
int SpriteViewMode(TSprite* sprite, int mode) {
  return sprite->SpriteViewMode(mode);
}

}  // namespace corvane
