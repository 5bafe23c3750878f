// Flat function layer: sprites.
#include "engine/corvane.h"
#include "engine/flat_check.h"
#include "engine/sprite.h"

namespace corvane {

// A rejected parent returns nullptr before any sprite exists; LoadSprite below does the same and
// passes file and tex_flags unchecked.
TSprite* CreateSprite(TEntity* parent) {
  if (!Optional(parent, "CreateSprite", "parent")) return nullptr;
  return TSprite::CreateSprite(parent);
}
TSprite* LoadSprite(const std::string& file, int tex_flags, TEntity* parent) {
  if (!Optional(parent, "LoadSprite", "parent")) return nullptr;
  return TSprite::LoadSprite(file, tex_flags, parent);
}
// Each sprite edit returns 0 on a failed check, else the sprite's own result.
int RotateSprite(TSprite* sprite, float angle) {
  if (!Given(sprite, "RotateSprite", "sprite")) return 0;
  return sprite->RotateSprite(angle);
}
int ScaleSprite(TSprite* sprite, float x, float y) {
  if (!Given(sprite, "ScaleSprite", "sprite")) return 0;
  return sprite->ScaleSprite(x, y);
}
int HandleSprite(TSprite* sprite, float x, float y) {
  if (!Given(sprite, "HandleSprite", "sprite")) return 0;
  return sprite->HandleSprite(x, y);
}
// mode is not range-checked here, unlike in EntityPickMode.
int SpriteViewMode(TSprite* sprite, int mode) {
  if (!Given(sprite, "SpriteViewMode", "sprite")) return 0;
  return sprite->SpriteViewMode(mode);
}

}  // namespace corvane
