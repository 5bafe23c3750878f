// TPick: the pick list, the picked values and the four kinds of pick, all
// ending in Pick, which runs the collision core's PickTest against every
// shown pickable entity with one hit so the earliest contact wins (on equal
// times, the entity later in pick_list).
#include "engine/collision/pick.h"

#include <GL/glu.h>

#include <algorithm>

#include "engine/camera.h"
#include "engine/collision/col_tree.h"
#include "engine/collision/core/col_move.h"
#include "engine/collision/pick_ray.h"
#include "engine/geometry/mesh.h"
#include "engine/global.h"
#include "platform/log.h"

namespace corvane {

EntityList& TPick::pick_list = *new EntityList;
float TPick::picked_x = 0.0f;
float TPick::picked_y = 0.0f;
float TPick::picked_z = 0.0f;
float TPick::picked_nx = 0.0f;
float TPick::picked_ny = 0.0f;
float TPick::picked_nz = 0.0f;
float TPick::picked_time = 0.0f;
TEntity* TPick::picked_ent = nullptr;
TSurface* TPick::picked_surf = nullptr;
int TPick::picked_tri = 0;

namespace {

// The picked surface is kept alive while it is the picked one (surfaces are
// shared and counted), and remembered with the mesh it was picked on so that
// freeing that mesh (or ClearWorld) clears it. Never destroyed: a surface
// released at exit could reach for a GL context that is gone.
struct PickedSurfaceHold {
  Ref<TSurface> surf;
  TEntity* owner = nullptr;
};
PickedSurfaceHold& Held() {
  static auto* held = new PickedSurfaceHold;
  return *held;
}

void SetPickedSurface(TSurface* surf, TEntity* owner) {
  Held().surf = surf;
  Held().owner = surf ? owner : nullptr;
  TPick::picked_surf = surf;
}

void OnFree(TEntity* ent) {
  if (ent->pick_mode != 0) TPick::RemovePickable(ent);
  if (ent == TPick::picked_ent) TPick::picked_ent = nullptr;
  if (ent == Held().owner) SetPickedSurface(nullptr, nullptr);
}

void OnCopy(TEntity* /*src*/, TEntity* copy) {
  // The copy took the source's pick_mode; a pickable source makes a pickable copy.
  if (copy->pick_mode != 0) TPick::AddPickable(copy);
}

void WatchEntities() {
  TEntity::AddFreeHook(OnFree);  // adding twice is a no-op
  TEntity::AddCopyHook(OnCopy);
}

}  // namespace

void TPick::AddPickable(TEntity* ent) {
  WatchEntities();
  pick_list.push_back(ent);
}

void TPick::RemovePickable(TEntity* ent) {
  auto it = std::find(pick_list.begin(), pick_list.end(), ent);
  if (it != pick_list.end()) pick_list.erase(it);
}

int TEntity::EntityPickMode(int mode, int obscure) {
  if (pick_mode == 0 && mode != 0) TPick::AddPickable(this);
  if (mode == 0 && pick_mode != 0) TPick::RemovePickable(this);
  pick_mode = mode;
  obscurer = obscure;
  return 0;
}

TEntity* TPick::Pick(float x0, float y0, float z0, float x1, float y1, float z1, float radius) {
  picked_ent = nullptr;
  picked_time = 1.0f;
  const col::TColLine line{{x0, y0, z0}, {x1 - x0, y1 - y0, z1 - z0}};
  col::TColHit hit;  // time 1: only contacts on the segment count
  TEntity* found = nullptr;
  TMesh* found_mesh = nullptr;  // found, when it was met by its triangles
  for (TEntity* ent : pick_list) {
    if (ent->pick_mode == 0 || ent->Hidden() == 1) continue;
    const TColDest dest = EntityColDest(*ent, ent->pick_mode);
    // A ray against triangles takes the faster walk with the same result.
    const bool accepted = (radius == 0.0f && dest.tree)
                              ? PickRayTree(*dest.tree, line, dest.transform, hit)
                              : col::PickTest(line, radius, hit, dest.transform, dest.tree,
                                              ent->pick_mode, dest.radius, dest.box);
    if (accepted) {
      found = ent;
      // Only a mesh has a tree (EntityColDest).
      found_mesh = dest.tree ? static_cast<TMesh*>(ent) : nullptr;
    }
  }
  if (!found) return nullptr;

  // The hit holds the earliest contact over every entity; the contact point
  // is where the sphere's surface touched (for a ray, where it met).
  const col::TColVector point = line.o + line.d * hit.time - hit.n * radius;
  picked_ent = found;
  picked_x = point.x;
  picked_y = point.y;
  picked_z = point.z;
  picked_nx = hit.n.x;
  picked_ny = hit.n.y;
  picked_nz = hit.n.z;
  picked_time = hit.time;
  SetPickedSurface(found_mesh ? found_mesh->GetSurface(hit.surface) : nullptr, found);
  picked_tri = hit.triangle;
  return found;
}

TEntity* TPick::LinePick(float x, float y, float z, float dx, float dy, float dz, float radius) {
  return Pick(x, y, z, x + dx, y + dy, z + dz, radius);
}

TEntity* TPick::EntityPick(TEntity* ent, float range) {
  TEntity::TFormPoint(0, 0, 0, ent, nullptr);
  const float ax = TEntity::TFormedX(), ay = TEntity::TFormedY(), az = TEntity::TFormedZ();
  TEntity::TFormPoint(0, 0, range, ent, nullptr);
  return Pick(ax, ay, az, TEntity::TFormedX(), TEntity::TFormedY(), TEntity::TFormedZ(), 0.0f);
}

TEntity* TPick::CameraPick(TCamera* cam, float x, float y) {
  const double wy = static_cast<double>(TGlobal::height) - y;
  double nx = 0, ny = 0, nz = 0, fx = 0, fy = 0, fz = 0;
  // Before its first render a camera has no viewport or matrices to pick
  // through (and a degenerate view cannot be inverted): nothing is picked.
  const bool rendered = cam->viewport[2] > 0 && cam->viewport[3] > 0;
  if (!rendered ||
      gluUnProject(x, wy, 0.0, cam->mod_mat, cam->proj_mat, cam->viewport, &nx, &ny, &nz) !=
          GL_TRUE ||
      gluUnProject(x, wy, 1.0, cam->mod_mat, cam->proj_mat, cam->viewport, &fx, &fy, &fz) !=
          GL_TRUE) {
    static bool said = false;
    if (!said) {
      platform::ErrorMessage("CameraPick: the camera has not been rendered yet; nothing picked");
      said = true;
    }
    picked_ent = nullptr;
    picked_time = 1.0f;
    return nullptr;
  }
  return Pick(static_cast<float>(nx), static_cast<float>(ny), static_cast<float>(-nz),
              static_cast<float>(fx), static_cast<float>(fy), static_cast<float>(-fz), 0.0f);
}

namespace {

// The ten picked values, kept across a line-of-sight pick.
struct PickedValues {
  float x = TPick::picked_x, y = TPick::picked_y, z = TPick::picked_z;
  float nx = TPick::picked_nx, ny = TPick::picked_ny, nz = TPick::picked_nz;
  float time = TPick::picked_time;
  TEntity* ent = TPick::picked_ent;
  PickedSurfaceHold surf = Held();
  int tri = TPick::picked_tri;

  void Restore() const {
    TPick::picked_x = x;
    TPick::picked_y = y;
    TPick::picked_z = z;
    TPick::picked_nx = nx;
    TPick::picked_ny = ny;
    TPick::picked_nz = nz;
    TPick::picked_time = time;
    TPick::picked_ent = ent;
    SetPickedSurface(surf.surf, surf.owner);
    TPick::picked_tri = tri;
  }
};

}  // namespace

int TPick::EntityVisible(TEntity* src, TEntity* dest) {
  const PickedValues saved;
  TEntity* r = Pick(src->EntityX(1), src->EntityY(1), src->EntityZ(1), dest->EntityX(1),
                    dest->EntityY(1), dest->EntityZ(1), 0.0f);
  const bool seen = picked_ent == dest;
  saved.Restore();
  return (r == nullptr || seen) ? 1 : 0;
}

// ---- Entity and camera forms ----

TEntity* TEntity::EntityPick(float range) {
  return TPick::EntityPick(this, range);
}

TEntity* TEntity::LinePick(float x, float y, float z, float dx, float dy, float dz, float radius) {
  return TPick::LinePick(x, y, z, dx, dy, dz, radius);
}

int TEntity::EntityVisible(TEntity* src, TEntity* dest) {
  return TPick::EntityVisible(src, dest);
}

TEntity* TCamera::CameraPick(float x, float y) {
  return TPick::CameraPick(this, x, y);
}

}  // namespace corvane
