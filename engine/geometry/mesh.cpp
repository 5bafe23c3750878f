// TMesh life cycle (creation, copying that shares geometry, freeing), surface
// management and queries, the cached bounding box with the culling radius, the
// blended-pass classification, and flattening of hierarchies into one mesh.
#include "engine/geometry/mesh.h"

#include <cmath>
#include <unordered_map>

#include "engine/bone.h"

namespace corvane {

TMesh::TMesh() : col_tree(new TColTree) {}

TMesh::~TMesh() = default;

TMesh* TMesh::CreateMesh(TEntity* parent) {
  auto* mesh = new TMesh;
  mesh->class_name = "Mesh";
  mesh->RegisterEntity(parent);
  return mesh;
}

void TMesh::MarkGeometryChanged() {
  reset_bounds = 1;
  col_tree->reset_col_tree = 1;
}

void TMesh::CopyMeshFields(TMesh* copy) const {
  copy->min_x = min_x;
  copy->min_y = min_y;
  copy->min_z = min_z;
  copy->max_x = max_x;
  copy->max_y = max_y;
  copy->max_z = max_z;
  copy->no_surfs = no_surfs;
  copy->surf_list = surf_list;  // shared surfaces
  copy->col_tree = col_tree;    // one tree serves both
  copy->reset_bounds = reset_bounds;
}

namespace {

// Maps every entity below `src` to its counterpart below `copy` (copies
// list their children in the source's order).
void PairCopies(const TEntity* src, const TEntity* copy,
                std::unordered_map<const TEntity*, TEntity*>& out) {
  auto c = copy->child_list.begin();
  for (const TEntity* child : src->child_list) {
    if (c == copy->child_list.end()) return;
    out[child] = *c;
    PairCopies(child, *c, out);
    ++c;
  }
}

}  // namespace

TMesh* TMesh::CopyEntity(TEntity* parent) {
  auto* copy = new TMesh;
  CopyEntityBase(copy, parent);
  copy->brush = brush;
  CopyMeshFields(copy);
  // Skinned copies: own positions (the skinning rewrites them per mesh), the
  // same bone influences.
  for (const Ref<TSurface>& src : anim_surf_list) {
    Ref<TSurface> s(new TSurface);
    s->vert_coords = src->vert_coords;
    s->vert_bone1_no = src->vert_bone1_no;
    s->vert_bone2_no = src->vert_bone2_no;
    s->vert_bone3_no = src->vert_bone3_no;
    s->vert_bone4_no = src->vert_bone4_no;
    s->vert_weight1 = src->vert_weight1;
    s->vert_weight2 = src->vert_weight2;
    s->vert_weight3 = src->vert_weight3;
    s->vert_weight4 = src->vert_weight4;
    s->no_verts = src->no_verts;
    s->vert_array_size = src->vert_array_size;
    s->tri_array_size = src->tri_array_size;
    s->vmin = src->vmin;
    s->vmax = src->vmax;
    s->reset_vbo = -1;
    copy->anim_surf_list.push_back(s);
  }
  // The skeleton: the copy poses on its own. Bone numbers index `bones` in
  // reader order (across every mesh of a file), so each slot gets the copy of
  // the bone it held; a depth-first list of the copy's bones would renumber
  // them when a file has several skinned meshes.
  copy->anim = anim;
  copy->anim_render = anim_render;
  copy->anim_seqs_first = anim_seqs_first;
  copy->anim_seqs_last = anim_seqs_last;
  copy->no_seqs = no_seqs;
  std::unordered_map<const TEntity*, TEntity*> copies;
  PairCopies(this, copy, copies);
  copy->bones.assign(bones.size(), nullptr);
  for (std::size_t i = 0; i < bones.size(); ++i) {
    const auto it = copies.find(bones[i]);
    if (it != copies.end()) copy->bones[i] = dynamic_cast<TBone*>(it->second);
  }
  copy->no_bones = no_bones;
  return copy;
}

int TMesh::FreeEntity() {
  anim_surf_list.clear();
  bones.clear();
  // surf_list stays with the object: copies may still hold the surfaces, and
  // the references go when the mesh is deleted.
  return TEntity::FreeEntity();
}

int TMesh::EntityBlend(int blend) {
  TEntity::EntityBlend(blend);
  for (const Ref<TSurface>& s : surf_list) s->brush.blend = blend;
  return 0;
}

TSurface* TMesh::CreateSurface(const TBrush* b) {
  Ref<TSurface> surf(new TSurface);
  if (b) surf->brush = *b;
  surf_list.push_back(surf);
  ++no_surfs;
  MarkGeometryChanged();
  return surf.get();
}

TSurface* TMesh::GetSurface(int index) const {
  if (index < 1 || index > static_cast<int>(surf_list.size())) return nullptr;
  return surf_list[index - 1].get();
}

TSurface* TMesh::FindSurface(const TBrush* b) const {
  for (const Ref<TSurface>& s : surf_list)
    if (TBrush::CompareBrushes(b, &s->brush) == 1) return s.get();
  return nullptr;
}

int TMesh::CountVertices() const {
  int n = 0;
  for (int i = 1; i <= CountSurfaces(); ++i)
    if (const TSurface* s = GetSurface(i)) n += s->CountVertices();
  return n;
}

int TMesh::CountTriangles() const {
  int n = 0;
  for (int i = 1; i <= CountSurfaces(); ++i)
    if (const TSurface* s = GetSurface(i)) n += s->CountTriangles();
  return n;
}

float TMesh::MeshWidth() {
  GetBounds();
  return max_x - min_x;
}

float TMesh::MeshHeight() {
  GetBounds();
  return max_y - min_y;
}

float TMesh::MeshDepth() {
  GetBounds();
  return max_z - min_z;
}

int TMesh::GetBounds() {
  if (reset_bounds != 1) return 0;
  reset_bounds = 0;
  min_x = min_y = min_z = 1000000000.0f;
  max_x = max_y = max_z = -1000000000.0f;
  for (const Ref<TSurface>& s : surf_list) {
    const float* p = s->vert_coords.data();
    for (int v = 0; v < s->no_verts; ++v, p += 3) {
      const float x = p[0], y = p[1], z = -p[2];
      if (x < min_x) min_x = x;
      if (x > max_x) max_x = x;
      if (y < min_y) min_y = y;
      if (y > max_y) max_y = y;
      if (z < min_z) min_z = z;
      if (z > max_z) max_z = z;
    }
  }
  if (cull_radius >= 0.0f) {
    const float w = max_x - min_x, h = max_y - min_y, d = max_z - min_z;
    float e;
    if (w >= h && w >= d)
      e = w;
    else if (h >= w && h >= d)
      e = h;
    else
      e = d;
    const float r = e / 2.0f;
    cull_radius = std::sqrt(3.0f * r * r);
  }
  return 0;
}

namespace {

// A brush forces the blended pass through its alpha, a multiply or add blend,
// fx bit 32 or an alpha-flagged texture in its first layer.
bool BrushNeedsAlpha(const TBrush& b) {
  if (b.alpha < 1.0f || b.blend == TBrush::kBlendMultiply || b.blend == TBrush::kBlendAdd ||
      (b.fx & TBrush::kFxForceAlpha))
    return true;
  return b.tex[0] && (b.tex[0]->flags & TTexture::kAlpha);
}

}  // namespace

int TMesh::Alpha() {
  int flag = BrushNeedsAlpha(brush) ? 1 : 0;
  // The flag is never lowered: once one surface needs blending, every later
  // surface of the list is drawn blended too.
  for (const Ref<TSurface>& s : surf_list) {
    s->alpha_enable = 0;
    if (BrushNeedsAlpha(s->brush)) flag = 1;
    if (fade_alpha != 0.0f) flag = 1;
    if (flag == 1) s->alpha_enable = 1;
  }
  return flag;
}

int TMesh::CopyBonesList(TEntity* ent, std::vector<TBone*>& bone_list, int& count) {
  for (TEntity* child : ent->child_list) {
    if (auto* bone = dynamic_cast<TBone*>(child)) {
      bone_list.push_back(bone);
      ++count;
    }
    CopyBonesList(child, bone_list, count);
  }
  return 0;
}

TMesh* TMesh::CollapseAnimMesh(TMesh* target) {
  if (!target) target = new TMesh;  // bare: neither attached nor registered
  TransformMesh(mat);
  AddMesh(target);
  return CollapseChildren(this, target);
}

TMesh* TMesh::CollapseChildren(TEntity* ent, TMesh* target) {
  for (TEntity* child : ent->child_list) {
    if (auto* mesh = dynamic_cast<TMesh*>(child)) {
      mesh->TransformMesh(mesh->mat);
      mesh->AddMesh(target);
    }
    CollapseChildren(child, target);
  }
  return target;
}

}  // namespace corvane
