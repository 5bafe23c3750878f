// TEntity life cycle and tree: registration in entity_list, parenting, matrix
// composition down the tree, copying, freeing (with the hooks other units use
// to drop their references), tree queries and the appearance setters that act
// on the entity's brush.
#include "engine/entity.h"

#include <algorithm>
#include <cmath>

#include "engine/geometry/mesh.h"
#include "engine/handles.h"
#include "platform/log.h"

namespace corvane {

EntityList& TEntity::entity_list = *new EntityList;
float TEntity::tformed_x = 0.0f;
float TEntity::tformed_y = 0.0f;
float TEntity::tformed_z = 0.0f;

namespace {

std::vector<TEntity::FreeHook>& FreeHooks() {
  static std::vector<TEntity::FreeHook> hooks;
  return hooks;
}

std::vector<TEntity::CopyHook>& CopyHooks() {
  static std::vector<TEntity::CopyHook> hooks;
  return hooks;
}

}  // namespace

TEntity::TEntity() {
  handles::Add(this, handles::Kind::kEntity);
}
TEntity::~TEntity() {
  handles::Remove(this);
}

namespace {

template <class Hook>
void AddHook(std::vector<Hook>& hooks, Hook hook) {
  if (std::find(hooks.begin(), hooks.end(), hook) == hooks.end()) hooks.push_back(hook);
}

template <class Hook>
void RemoveHook(std::vector<Hook>& hooks, Hook hook) {
  hooks.erase(std::remove(hooks.begin(), hooks.end(), hook), hooks.end());
}

}  // namespace

void TEntity::AddFreeHook(FreeHook hook) {
  AddHook(FreeHooks(), hook);
}
void TEntity::RemoveFreeHook(FreeHook hook) {
  RemoveHook(FreeHooks(), hook);
}
void TEntity::AddCopyHook(CopyHook hook) {
  AddHook(CopyHooks(), hook);
}
void TEntity::RemoveCopyHook(CopyHook hook) {
  RemoveHook(CopyHooks(), hook);
}

// ---- Plumbing ----

int TEntity::UpdateMat(int load_identity) {
  if (load_identity == 1) mat.LoadIdentity();
  mat.Compose(mat, px, py, pz, LocalRotation(), sx, sy, sz);
  return 0;
}

namespace {

// Asks for the cache lines a refresh reads and writes of `e` (the leading
// fields, up to the cached sines).
inline void PrefetchTransform(const TEntity* e) {
  const char* end = reinterpret_cast<const char*>(e->rot_sines_of + 3);
  for (const char* p = reinterpret_cast<const char*>(e); p < end; p += 64) __builtin_prefetch(p, 1);
}

// Entities a refresh reaches lie scattered in memory, and most of its time
// goes in waiting for them. The walk asks for them ahead, in three stages
// along the list of parents: a parent's first line (which holds where its
// children are listed), then that list, then the children's fields.
constexpr std::size_t kParentAhead = 12;
constexpr std::size_t kListAhead = 6;
constexpr std::size_t kChildrenAhead = 3;
constexpr std::size_t kChildrenAsked = 16;  // of a wide parent, the first few

}  // namespace

int TEntity::UpdateChildren(TEntity* ent) {
  // Each child: its matrix := its parent's, then UpdateMat(0). A matrix
  // depends only on its parent's, so the subtree is refreshed a generation at
  // a time (every child of the parents at hand, then their children): the
  // same matrices as going down one child at a time, with the next entities
  // known well before they are needed.
  if (ent->child_list.empty()) return 0;
  // No callback runs inside the walk, so one pair of lists serves every call.
  thread_local std::vector<TEntity*> parents, next;
  parents.assign(1, ent);
  while (!parents.empty()) {
    next.clear();
    const std::size_t n = parents.size();
    for (std::size_t k = 0; k < n; ++k) {
      if (k + kParentAhead < n) __builtin_prefetch(parents[k + kParentAhead]);
      if (k + kListAhead < n) __builtin_prefetch(parents[k + kListAhead]->child_list.data());
      if (k + kChildrenAhead < n) {
        const ChildList& ahead = parents[k + kChildrenAhead]->child_list;
        const std::size_t m = std::min(ahead.size(), kChildrenAsked);
        for (std::size_t i = 0; i < m; ++i) PrefetchTransform(ahead[i]);
      }
      const TEntity* parent = parents[k];
      const ChildList& children = parent->child_list;
      const std::size_t m = children.size();
      for (std::size_t i = 0; i < m; ++i) {
        if (i + kChildrenAsked < m) PrefetchTransform(children[i + kChildrenAsked]);
        TEntity* child = children[i];
        child->mat.Compose(parent->mat, child->px, child->py, child->pz, child->LocalRotation(),
                           child->sx, child->sy, child->sz);
        if (!child->child_list.empty()) next.push_back(child);
      }
    }
    parents.swap(next);
  }
  return 0;
}

int TEntity::AddParent(TEntity* new_parent) {
  parent = new_parent;
  if (parent) {
    mat.Overwrite(parent->mat);
    parent->child_list.push_back(this);
  }
  return 0;
}

void TEntity::LeaveParent() {
  if (!parent) return;
  ChildList& siblings = parent->child_list;
  // Absent while the parent is freeing its children (FreeEntity below).
  auto it = std::find(siblings.begin(), siblings.end(), this);
  if (it != siblings.end()) siblings.erase(it);
  parent = nullptr;
}

void TEntity::RegisterEntity(TEntity* new_parent) {
  AddParent(new_parent);
  entity_link = EntityListAdd(entity_list);
  in_entity_list = true;
  UpdateMat(parent ? 0 : 1);
}

void TEntity::RefreshMatrix() {
  if (!parent) {
    UpdateMat(1);
  } else {
    mat.Overwrite(parent->mat);
    UpdateMat(0);
  }
  if (!child_list.empty()) UpdateChildren(this);
}

void TEntity::CopyEntityBase(TEntity* copy, TEntity* new_parent) {
  SettleAngles();
  for (TEntity* child : child_list) child->CopyEntity(copy);
  copy->AddParent(new_parent);
  copy->entity_link = copy->EntityListAdd(entity_list);
  copy->in_entity_list = true;

  copy->px = px;
  copy->py = py;
  copy->pz = pz;
  copy->sx = sx;
  copy->sy = sy;
  copy->sz = sz;
  copy->rx = rx;
  copy->ry = ry;
  copy->rz = rz;
  copy->qw = qw;
  copy->qx = qx;
  copy->qy = qy;
  copy->qz = qz;
  copy->name = name;
  copy->class_name = class_name;
  copy->order = order;
  copy->hide = 0;
  copy->cull_radius = cull_radius;
  copy->radius_x = radius_x;
  copy->radius_y = radius_y;
  copy->box_x = box_x;
  copy->box_y = box_y;
  copy->box_z = box_z;
  copy->box_w = box_w;
  copy->box_h = box_h;
  copy->box_d = box_d;
  copy->pick_mode = pick_mode;
  copy->obscurer = obscurer;

  // The copy's global matrix is composed from its own local transform under
  // its new parent, and its copied subtree (built before the copy had a
  // matrix) is refreshed from it.
  copy->RefreshMatrix();

  // Collision and picking put the copy in their lists when the source is there.
  for (CopyHook hook : CopyHooks()) hook(this, copy);
}

int TEntity::FreeEntity() {
  for (FreeHook hook : FreeHooks()) hook(this);
  if (in_entity_list) {
    entity_list.erase(entity_link);
    in_entity_list = false;
  }
  LeaveParent();
  // The children are freed in order from a list of their own, so none has
  // to find itself in child_list (which would cost a search and a shift per
  // child under a wide parent).
  ChildList children;
  children.swap(child_list);
  for (TEntity* child : children) child->FreeEntity();
  delete this;
  return 0;
}

// ---- Appearance ----

int TEntity::EntityColor(float red, float green, float blue) {
  return brush.BrushColor(red, green, blue);
}

int TEntity::EntityAlpha(float alpha) {
  return brush.BrushAlpha(alpha);
}

int TEntity::EntityShininess(float shine) {
  return brush.BrushShininess(shine);
}

int TEntity::EntityTexture(TTexture* texture, int frame, int index) {
  if (index < 0 || index >= TBrush::kMaxTextures) {
    platform::ErrorMessage("EntityTexture: texture index " + std::to_string(index) +
                           " is outside 0..7; ignored");
    return 0;
  }
  return brush.BrushTexture(texture, frame, index);
}

int TEntity::EntityBlend(int blend) {
  return brush.BrushBlend(blend);
}

int TEntity::EntityFX(int fx) {
  return brush.BrushFX(fx);
}

int TEntity::EntityAutoFade(float near, float far) {
  auto_fade = 1;
  fade_near = near;
  fade_far = far;
  return 0;
}

int TEntity::PaintEntity(TBrush* paint_brush) {
  if (!paint_brush) return 0;
  brush.no_texs = paint_brush->no_texs;
  brush.name = paint_brush->name;
  brush.red = paint_brush->red;
  brush.green = paint_brush->green;
  brush.blue = paint_brush->blue;
  brush.alpha = paint_brush->alpha;
  brush.shine = paint_brush->shine;
  brush.blend = paint_brush->blend;
  brush.fx = paint_brush->fx;
  brush.tex = paint_brush->tex;
  return 0;
}

int TEntity::EntityOrder(int new_order) {
  order = new_order;
  return 0;
}

int TEntity::ShowEntity() {
  hide = 0;
  return 0;
}

int TEntity::HideEntity() {
  hide = 1;
  return 0;
}

int TEntity::Hidden() {
  for (TEntity* e = this; e; e = e->parent) {
    if (e->hide == 1) return 1;
  }
  return 0;
}

int TEntity::NameEntity(const std::string& new_name) {
  name = new_name;
  return 0;
}

int TEntity::MeshCullRadius(float radius) {
  cull_radius = -radius;
  return 0;
}

// ---- Tree queries ----

int TEntity::CountChildren() {
  return static_cast<int>(child_list.size());
}

TEntity* TEntity::GetChild(int n) {
  if (n < 1) return nullptr;
  for (TEntity* child : child_list) {
    if (--n == 0) return child;
  }
  return nullptr;
}

TEntity* TEntity::FindChild(const std::string& child_name) {
  for (TEntity* child : child_list) {
    if (child->name == child_name) return child;
    if (TEntity* found = child->FindChild(child_name)) return found;
  }
  return nullptr;
}

int TEntity::CountAllChildren(TEntity* ent, int count) {
  if (!ent) return count;
  for (TEntity* child : ent->child_list) count = CountAllChildren(child, count + 1);
  return count;
}

TEntity* TEntity::GetChildFromAll(int n, int& counter, TEntity* ent) {
  if (!ent) ent = this;
  for (TEntity* child : ent->child_list) {
    if (++counter == n) return child;
    if (TEntity* found = GetChildFromAll(n, counter, child)) return found;
  }
  return nullptr;
}

float TEntity::GetMatElement(int row, int col) {
  if (row < 0 || row > 3 || col < 0 || col > 3) {
    platform::ErrorMessage("GetMatElement: element (" + std::to_string(row) + ", " +
                           std::to_string(col) + ") is outside the 4x4 matrix; 0 returned");
    return 0.0f;
  }
  return mat.grid[row][col];
}

int TEntity::BoundingSphereNew(float& x, float& y, float& z, float& radius) {
  if (auto* mesh = dynamic_cast<TMesh*>(this)) {
    const float cx = mesh->min_x + (mesh->max_x - mesh->min_x) / 2.0f;
    const float cy = mesh->min_y + (mesh->max_y - mesh->min_y) / 2.0f;
    const float cz = mesh->min_z + (mesh->max_z - mesh->min_z) / 2.0f;
    TFormPoint(cx, cy, cz, this, nullptr);
    x = tformed_x;
    y = tformed_y;
    z = tformed_z;
    const float r = std::fabs(cull_radius);
    radius = std::fabs(std::max({r * EntityScaleX(1), r * EntityScaleY(1), r * EntityScaleZ(1)}));
  } else {
    x = EntityX(1);
    y = EntityY(1);
    z = EntityZ(1);
    radius = std::fabs(cull_radius);
  }
  return 0;
}

}  // namespace corvane
