// The world's update and render loop: UpdateWorld (collisions, then
// animation), RenderWorld and its anti-aliased form, RenderCamera (lights,
// culling, draw ordering, sprite orientation, drawing), and ClearWorld.
#include <GL/glew.h>

#include <cmath>
#include <iterator>

#include "engine/camera.h"
#include "engine/collision/collision_update.h"
#include "engine/geometry/animation.h"
#include "engine/geometry/mesh.h"
#include "engine/geometry/texture.h"
#include "engine/global.h"
#include "engine/light.h"
#include "engine/sprite.h"

namespace corvane {

namespace {

// Renders every camera that is not hidden, in camera order.
void RenderCameras() {
  for (auto it = TCamera::cam_list.begin(); it != TCamera::cam_list.end();) {
    TCamera* cam = *it++;
    if (cam->Hidden() != 1) TGlobal::RenderCamera(cam);
  }
}

}  // namespace

int TGlobal::ClearWorld(int entities, int /*brushes: not tracked*/, int textures) {
  if (entities) {
    // Freeing an entity also frees its descendants, so always take the head.
    // Picking and collision drop their references through the free hooks.
    while (!TEntity::entity_list.empty()) TEntity::entity_list.front()->FreeEntity();
    ClearCollisions();
  }
  if (textures) TTexture::FreeTextures();
  return 0;
}

int TGlobal::UpdateWorld(float anim_speed) {
  UpdateCollisions();
  for (auto it = TEntity::entity_list.begin(); it != TEntity::entity_list.end();) {
    TEntity* ent = *it++;
    if (ent->anim != 0 && ent->anim_update == 1) UpdateEntityAnimation(ent, anim_speed);
  }
  return 0;
}

int TGlobal::RenderWorld() {
  if (aa_enabled) return RenderWorldAA();
  RenderCameras();
  return 0;
}

int TGlobal::RenderWorldAA() {
  glClear(GL_ACCUM_BUFFER_BIT);
  for (aa_pass = 0; aa_pass < aa_passes; ++aa_pass) {
    RenderCameras();
    glAccum(GL_ACCUM, 1.0f / static_cast<float>(aa_passes));
  }
  aa_pass = 0;
  glAccum(GL_RETURN, 1.0f);
  glFlush();
  return 0;
}

int TGlobal::RenderCamera(TCamera* cam) {
  cam->Update();
  for (TLight* light : TLight::light_list) light->Update();

  std::list<TMesh*> render_list;
  for (TEntity* ent : TEntity::entity_list) {
    auto* mesh = dynamic_cast<TMesh*>(ent);
    if (!mesh) continue;  // pivots, cameras, lights and bones are never drawn
    if (mesh->Hidden() == 1 || mesh->brush.alpha == 0.0f) continue;
    mesh->GetBounds();
    // Culled when the distance truncates to 0; compared as a float, since a
    // far mesh's distance may not fit an int.
    if (std::fabs(cam->EntityInFrustum(mesh)) < 1.0f) continue;
    if (mesh->auto_fade == 1) AutoFade(cam, mesh);
    mesh->alpha_order = mesh->Alpha() ? cam->EntityDistanceSquared(mesh) : 0.0f;
    RenderListAdd(mesh, render_list);
  }
  UpdateSprites(cam, render_list);
  for (TMesh* mesh : render_list) mesh->Update();
  TMesh::EndDraws();
  return 0;
}

int TGlobal::RenderListAdd(TMesh* mesh, std::list<TMesh*>& list) {
  const int order = mesh->order;
  if (order > 0) {
    // Positive orders first, highest first; a newcomer before equal ones.
    auto pos = list.begin();
    while (pos != list.end() && (*pos)->order > order) ++pos;
    list.insert(pos, mesh);
  } else if (order < 0) {
    // Negative orders last, highest first; a newcomer after equal ones.
    auto pos = list.end();
    while (pos != list.begin() && (*std::prev(pos))->order < order) --pos;
    list.insert(pos, mesh);
  } else if (mesh->alpha_order > 0.0f) {
    // Alpha meshes of order 0 sit between the opaque ones and the negative
    // orders, far to near; equal distances keep insertion order. Positive
    // orders are never passed, so they stay ahead of every order-0 mesh.
    auto pos = list.end();
    while (pos != list.begin()) {
      const TMesh* prev = *std::prev(pos);
      const bool pass = prev->order < 0 || (prev->order == 0 && prev->alpha_order != 0.0f &&
                                            prev->alpha_order < mesh->alpha_order);
      if (!pass) break;
      --pos;
    }
    list.insert(pos, mesh);
  } else {
    // Opaque meshes of order 0 follow the positive orders, newest first.
    auto pos = list.begin();
    while (pos != list.end() && (*pos)->order > 0) ++pos;
    list.insert(pos, mesh);
  }
  return 0;
}

int TGlobal::UpdateSprites(TCamera* cam, std::list<TMesh*>& list) {
  for (TMesh* mesh : list) {
    auto* sprite = dynamic_cast<TSprite*>(mesh);
    if (!sprite) continue;
    const bool scaled = sprite->scale_x != 1.0f || sprite->scale_y != 1.0f;
    if (sprite->view_mode == 2) {
      sprite->mat_sp = sprite->mat;
      if (scaled) sprite->mat_sp.Scale(sprite->scale_x, sprite->scale_y, 1.0f);
      continue;
    }
    // Facing the camera: the camera's orientation (and scale) at the sprite's
    // own position; kept in `mat` until the sprite's matrix is next rebuilt.
    const float x = sprite->mat.grid[3][0];
    const float y = sprite->mat.grid[3][1];
    const float z = sprite->mat.grid[3][2];
    sprite->mat = cam->mat;
    sprite->mat.grid[3][0] = x;
    sprite->mat.grid[3][1] = y;
    sprite->mat.grid[3][2] = z;
    sprite->mat_sp = sprite->mat;
    if (sprite->angle != 0.0f) sprite->mat_sp.RotateRoll(sprite->angle);
    if (scaled) sprite->mat_sp.Scale(sprite->scale_x, sprite->scale_y, 1.0f);
    if (sprite->handle_x != 0.0f || sprite->handle_y != 0.0f) {
      sprite->mat_sp.Translate(-sprite->handle_x, -sprite->handle_y, 0.0f);
    }
  }
  return 0;
}

int TGlobal::AutoFade(TCamera* cam, TMesh* ent) {
  const float d = cam->EntityDistance(ent);
  if (d > ent->fade_near && d < ent->fade_far) {
    ent->fade_alpha = (d - ent->fade_near) / (ent->fade_far - ent->fade_near);
  } else {
    ent->fade_alpha = d < ent->fade_near ? 0.0f : 1.0f;
  }
  return 0;
}

}  // namespace corvane
