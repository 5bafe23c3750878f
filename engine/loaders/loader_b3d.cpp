// TModel: replays a parsed B3D model against the engine (entities, surfaces,
// bones, keys, brushes, textures) and wraps the file access, the directory
// switch and the diagnostics around it.
#include "engine/loaders/loader_b3d.h"

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

#include "engine/bone.h"
#include "engine/geometry/file_space.h"
#include "engine/geometry/texture.h"
#include "engine/loaders/dir_guard.h"
#include "engine/quaternion.h"
#include "platform/files.h"
#include "platform/log.h"

namespace corvane {

namespace {

// One line for everything wrong with a load that still gives a model: the
// damage found and the textures it names that are not there.
void ReportProblems(const ModelB3D& model, const std::string& url,
                    const std::vector<std::string>& missing) {
  std::string line;
  if (model.problem_count > 0) {
    line = "Damaged B3D file " + url + ": " + model.problems.front();
    if (model.problem_count > 1)
      line += " (and " + std::to_string(model.problem_count - 1) + " more problems)";
  }
  if (!missing.empty()) {
    line += line.empty() ? "B3D file " + url + ": " : "; ";
    line += std::to_string(missing.size()) + (missing.size() == 1 ? " texture" : " textures") +
            " not found (";
    for (std::size_t i = 0; i < missing.size() && i < 3; ++i)
      line += (i ? ", " : "") + missing[i];
    line += missing.size() > 3 ? ", ...)" : ")";
  }
  if (!line.empty()) platform::ErrorMessage(line);
}

class BuilderB3D {
 public:
  BuilderB3D(const ModelB3D& model, TEntity* caller_parent)
      : m_(model), caller_parent_(caller_parent) {}

  // The root entity (null when nothing was made).
  TEntity* Run() {
    for (const StepB3D& s : m_.steps) {
      switch (s.op) {
        case OpB3D::kTextures:
          Textures(s);
          break;
        case OpB3D::kBrushes:
          for (std::uint32_t i = s.first; i < s.first + s.count; ++i) Brush(m_.brushes[i]);
          break;
        case OpB3D::kNode:
          Node(s);
          break;
        case OpB3D::kMesh:
          Mesh(s);
          break;
        case OpB3D::kVertices:  // surfaces take their range of the pool when made
          break;
        case OpB3D::kTriangles:
          Triangles(s);
          break;
        case OpB3D::kAnim:
          Anim(s);
          break;
        case OpB3D::kBone:
          Bone(s);
          break;
        case OpB3D::kKeys:
          Keys(s);
          break;
      }
    }
    if (bone_) RegisterBone();  // a walk cut short inside a bone's keys
    for (TMesh* m : animated_) NormaliseKeptWeights(*m);
    return root_;
  }

 private:
  void Textures(const StepB3D& s) {
    for (std::uint32_t i = s.first; i < s.first + s.count; ++i) {
      const TextureB3D& t = m_.textures[i];
      Ref<TTexture> placeholder(new TTexture);
      placeholder->blend = t.blend;
      placeholder->coords = (t.flags & 65536) ? 1 : 0;
      placeholder->u_pos = t.x;
      placeholder->v_pos = t.y;
      placeholder->u_scale = t.scale_x;
      placeholder->v_scale = t.scale_y;
      placeholder->angle = t.rotation * 57.29577951308232f;  // radians to degrees
      // The cache may hand back an equal texture loaded before; a missing
      // file gives null (an empty slot), named in the load's report.
      std::string found = t.file;
      if (!TTexture::FileFind(found)) {
        missing_.push_back(t.file);
        textures_.emplace_back(static_cast<TTexture*>(nullptr));
        continue;
      }
      textures_.emplace_back(TTexture::LoadTexture(t.file, t.flags & ~65536, placeholder.get()));
    }
  }

  void Brush(const BrushB3D& b) {
    TBrush brush;
    brush.no_texs = b.texture_count;
    brush.name = b.name;
    brush.red = b.red;
    brush.green = b.green;
    brush.blue = b.blue;
    brush.alpha = b.alpha;
    brush.shine = b.shine;
    brush.blend = b.blend;
    brush.fx = b.fx;
    for (int i = 0; i < b.texture_count; ++i) {
      const std::int32_t t = b.tex[static_cast<std::size_t>(i)];
      if (t >= 0 && static_cast<std::size_t>(t) < textures_.size())
        brush.tex[static_cast<std::size_t>(i)] = textures_[static_cast<std::size_t>(t)];
    }
    brushes_.push_back(std::move(brush));
  }

  TBrush* BrushAt(std::int32_t index) {
    if (index < 0 || static_cast<std::size_t>(index) >= brushes_.size()) return nullptr;
    return &brushes_[static_cast<std::size_t>(index)];
  }

  void Node(const StepB3D& s) {
    node_ = &m_.nodes[s.first];
    const float* q = node_->rotation;
    float pitch = 0, yaw = 0, roll = 0;
    TQuaternion::QuatToEuler(q[0], q[1], q[2], -q[3], pitch, yaw, roll);
    pitch_ = -pitch;
    yaw_ = yaw;
    roll_ = roll;
    level_ = s.level;
    if (s.change > 0) {
      parent_ = s.level < 1 ? nullptr : last_;
    } else if (s.change < 0) {
      parent_ = s.level == 0 ? nullptr : root_;
      for (int i = 1; i < s.level && parent_; ++i)
        parent_ = parent_->child_list.empty() ? nullptr : parent_->child_list.back();
    }
    bone_ = nullptr;  // keys belong to the bone of their own node
    if (s.flag) {
      TMesh* pivot = new TMesh;
      Create(pivot, false);
      last_ = pivot;
    }
  }

  // Name, transform, place in the tree and matrix of a new mesh, pivot or bone.
  void Create(TEntity* e, bool is_bone) {
    static const NodeB3D kNoNode;
    const NodeB3D& n = node_ ? *node_ : kNoNode;
    e->class_name = is_bone ? "Bone" : "Mesh";
    e->name = n.name;
    float p[3];
    FileSpace::Position(n.position, p);
    e->px = p[0];
    e->py = p[1];
    e->pz = p[2];
    e->sx = n.scale[0];
    e->sy = n.scale[1];
    e->sz = n.scale[2];
    e->rx = pitch_;
    e->ry = yaw_;
    e->rz = roll_;
    e->qw = n.rotation[0];
    e->qx = n.rotation[1];
    e->qy = n.rotation[2];
    e->qz = n.rotation[3];

    // The first entity is the root, under the caller's parent; the others go
    // under the current parent. One that the nesting leaves without a parent
    // (a second top-level node) goes under the root, so everything the file
    // makes is freed with the root.
    TEntity* parent = nullptr;
    if (!root_) {
      root_ = e;
      parent = caller_parent_;
    } else {
      parent = (level_ > 0 && parent_) ? parent_ : root_;
    }
    e->AddParent(parent);
    if (!is_bone) {
      e->entity_link = e->EntityListAdd(TEntity::entity_list);
      e->in_entity_list = true;
    }

    // Scaled, rotated, then moved: bones too, so the bind pose is the pose
    // the animation gives at rest.
    float q[4];
    FileSpace::Rotation(n.rotation, q);
    TMatrix local;
    TQuaternion::QuatToMat(q[0], q[1], q[2], q[3], local);
    local.grid[3][0] = e->px;
    local.grid[3][1] = e->py;
    local.grid[3][2] = e->pz;
    local.Scale(e->sx, e->sy, e->sz);
    const bool compose =
        is_bone ? dynamic_cast<TBone*>(e->parent) != nullptr : e->parent != nullptr;
    if (compose) {
      TMatrix m = e->parent->mat;
      m.Multiply(local);
      e->mat = m;
    } else {
      e->mat = local;
    }
  }

  void Mesh(const StepB3D& s) {
    mesh_ = new TMesh;
    Create(mesh_, false);
    mesh_brush_ = s.value;
    last_ = mesh_;
    surf_index_ = -1;
  }

  // A new surface holding the pool range its triangles use.
  TSurface* NewSurface(const SurfaceB3D& sd) {
    TSurface* surf = mesh_->CreateSurface(nullptr);
    const int n = sd.vmin <= sd.vmax ? sd.vmax - sd.vmin + 1 : 0;
    surf->no_verts = n;
    surf->GrowVerts();  // the capacity AddVertex would leave, zero-filled
    float* p = surf->vert_coords.data();
    float* nm = surf->vert_norm.data();
    float* c = surf->vert_col.data();
    if (n > 0)
      m_.ReadVertices(m_.pools[sd.pool], static_cast<std::uint32_t>(sd.vmin),
                      static_cast<std::uint32_t>(n), p, nm, c, surf->vert_tex_coords0.data(),
                      surf->vert_tex_coords1.data());
    for (int i = 0; i < n; ++i, p += 3, nm += 3, c += 4) {
      FileSpace::FlipZ(p);
      FileSpace::FlipZ(nm);
      // Colours go through 0..255 and back, as VertexColor takes them. 0 and
      // 1 (a pool without colours, or white) come back unchanged, and that
      // skips three divisions per vertex.
      if (!((c[0] == 0.0f || c[0] == 1.0f) && (c[1] == 0.0f || c[1] == 1.0f) &&
            (c[2] == 0.0f || c[2] == 1.0f))) {
        for (int k = 0; k < 3; ++k) c[k] = c[k] * 255.0f / 255.0f;
      }
    }
    surf->vmin = sd.vmin;
    surf->vmax = sd.vmax;
    return surf;
  }

  void Triangles(const StepB3D& s) {
    if (!mesh_) return;
    const SurfaceB3D& sd = m_.surfaces[s.surface];
    if (static_cast<std::int64_t>(s.surface) != surf_index_) {
      surf_ = NewSurface(sd);
      surf_index_ = s.surface;
      run_.emplace_back(surf_, sd.smooth);
    }
    TSurface* surf = surf_;
    const int old = surf->no_tris;
    surf->no_tris += static_cast<int>(s.count);
    surf->GrowTris();
    std::uint16_t* out = surf->tris.data() + static_cast<std::size_t>(old) * 3;
    const int base = sd.vmin;
    for (std::uint32_t i = s.first; i < s.first + s.count; ++i, out += 3) {
      // Indices are rebased to the range kept.
      const std::array<std::int32_t, 3> t = FileSpace::Corners(m_.tris[i]);
      out[0] = static_cast<std::uint16_t>(t[0] - base);
      out[1] = static_cast<std::uint16_t>(t[1] - base);
      out[2] = static_cast<std::uint16_t>(t[2] - base);
    }
    surf->reset_vbo = -1;
    if (TBrush* b = BrushAt(mesh_brush_)) mesh_->PaintEntity(b);
    if (TBrush* b = BrushAt(s.value)) surf->PaintSurface(*b);
    if (s.flag) {  // the run of triangle chunks ends: smooth pools without normals
      for (const auto& [r, smooth] : run_)
        if (smooth) SmoothSurfaceNormals(r);
      run_.clear();
    }
  }

  void Anim(const StepB3D& s) {
    anim_frames_ = s.value;
    if (!mesh_) return;
    if (mesh_->anim == 0) animated_.push_back(mesh_);
    mesh_->anim = 1;
    mesh_->anim_seqs_first[0] = 0;
    mesh_->anim_seqs_last[0] = s.value;
    for (const Ref<TSurface>& surf : mesh_->surf_list) {
      Ref<TSurface> a(new TSurface);
      a->no_verts = surf->no_verts;
      a->vert_array_size = surf->vert_array_size;
      a->vert_coords = surf->vert_coords;
      const auto n = static_cast<std::size_t>(surf->no_verts) + 1;
      for (auto* v : {&a->vert_bone1_no, &a->vert_bone2_no, &a->vert_bone3_no, &a->vert_bone4_no})
        v->assign(n, 0);
      for (auto* v : {&a->vert_weight1, &a->vert_weight2, &a->vert_weight3, &a->vert_weight4})
        v->assign(n, 0.0f);
      a->vmin = surf->vmin;
      a->vmax = surf->vmax;
      mesh_->anim_surf_list.push_back(a);
    }
  }

  void Bone(const StepB3D& s) {
    if (bone_) RegisterBone();
    auto* bone = new TBone;
    Create(bone, true);
    bone->n_px = bone->px;
    bone->n_py = bone->py;
    bone->n_pz = bone->pz;
    bone->n_sx = bone->sx;
    bone->n_sy = bone->sy;
    bone->n_sz = bone->sz;
    bone->n_rx = bone->rx;
    bone->n_ry = bone->ry;
    bone->n_rz = bone->rz;
    bone->n_qw = bone->qw;
    bone->n_qx = bone->qx;
    bone->n_qy = bone->qy;
    bone->n_qz = bone->qz;
    bone->ksx = bone->sx;  // a transition before the first pose starts from rest
    bone->ksy = bone->sy;
    bone->ksz = bone->sz;
    bone->keys.emplace(anim_frames_);
    // The rigid inverse is exact for the usual unscaled skeleton; a scale on
    // the bone or a bone above it needs the full one.
    bool scaled = false;
    for (const TEntity* e = bone; e && dynamic_cast<const TBone*>(e); e = e->parent)
      scaled = scaled || e->sx != 1.0f || e->sy != 1.0f || e->sz != 1.0f;
    bone->inv_mat = scaled ? bone->mat.AffineInverse() : bone->mat.Inverse();
    ++bone_count_;
    bone_ = bone;
    if (mesh_) Weigh(s);
    if (s.flag) RegisterBone();
  }

  // Exporters write the weights as the artist painted them (a vertex may
  // carry 1.0 from two bones, or sums like 0.995 from rounding); the skin is
  // posed from the kept weights scaled to sum exactly 1, as the files' own
  // tools pose it. (TAnimation::NormaliseWeights, for callers, leaves sums
  // within 1 % alone: on a limb far from its bone that is a visible 1 %.)
  static void NormaliseKeptWeights(TMesh& mesh) {
    for (const Ref<TSurface>& a : mesh.anim_surf_list) {
      const std::size_t n = a->vert_weight1.size();
      for (std::size_t i = 0; i < n; ++i) {
        float* w[4] = {&a->vert_weight1[i], &a->vert_weight2[i], &a->vert_weight3[i],
                       &a->vert_weight4[i]};
        const float sum = *w[0] + *w[1] + *w[2] + *w[3];
        if (sum > 0.0f && sum != 1.0f)
          for (float* v : w) *v /= sum;
      }
    }
  }

  // Each weight goes into its vertex's four slots, kept in descending order;
  // the smallest falls out when a fifth is larger.
  void Weigh(const StepB3D& s) {
    for (const Ref<TSurface>& a : mesh_->anim_surf_list) {
      for (std::uint32_t k = s.first; k < s.first + s.count; ++k) {
        const WeightB3D& wt = m_.weights[k];
        if (wt.vertex < a->vmin || wt.vertex > a->vmax) continue;
        const auto i = static_cast<std::size_t>(wt.vertex - a->vmin);
        int* b[4] = {&a->vert_bone1_no[i], &a->vert_bone2_no[i], &a->vert_bone3_no[i],
                     &a->vert_bone4_no[i]};
        float* w[4] = {&a->vert_weight1[i], &a->vert_weight2[i], &a->vert_weight3[i],
                       &a->vert_weight4[i]};
        for (int slot = 0; slot < 4; ++slot) {
          if (!(wt.weight > *w[slot])) continue;
          for (int j = 3; j > slot; --j) {
            *b[j] = *b[j - 1];
            *w[j] = *w[j - 1];
          }
          *b[slot] = bone_count_;
          *w[slot] = wt.weight;
          break;
        }
      }
    }
  }

  void Keys(const StepB3D& s) {
    if (!bone_) return;
    TAnimationKeys& k = *bone_->keys;
    for (std::uint32_t i = s.first; i < s.first + s.count; ++i) {
      const std::int64_t frame = m_.KeyFrame(m_.keys[i]);
      if (frame < 0 || frame > k.Frames()) continue;
      float position[3], scale[3], rotation[4];
      m_.ReadKey(m_.keys[i], s, position, scale, rotation);
      TAnimationKey e = k.Key(static_cast<int>(frame));
      // Or'ed, so chunks (or records) for one frame combine their kinds: a
      // frame keyed twice for position stays a position key (a sum would turn
      // 1 + 1 into the scale bit, with no scale read).
      e.flags |= s.value;
      if (s.value & 1) {
        float p[3];
        FileSpace::Position(position, p);
        e.px = p[0];
        e.py = p[1];
        e.pz = p[2];
      }
      if (s.value & 2) {
        e.sx = scale[0];
        e.sy = scale[1];
        e.sz = scale[2];
      }
      if (s.value & 4) {
        float q[4];
        FileSpace::Rotation(rotation, q);
        e.qw = q[0];
        e.qx = q[1];
        e.qy = q[2];
        e.qz = q[3];
      }
      k.Set(static_cast<int>(frame), e);
    }
    if (s.flag) RegisterBone();
  }

  // The bone joins entity_list and its mesh's bone array (at its 1-based
  // number); it becomes the last entity created.
  void RegisterBone() {
    TBone* bone = bone_;
    bone_ = nullptr;
    if (!bone->in_entity_list) {
      bone->entity_link = bone->EntityListAdd(TEntity::entity_list);
      bone->in_entity_list = true;
    }
    if (mesh_) {
      if (mesh_->bones.size() < static_cast<std::size_t>(bone_count_))
        mesh_->bones.resize(static_cast<std::size_t>(bone_count_), nullptr);
      mesh_->bones[static_cast<std::size_t>(bone_count_) - 1] = bone;
      mesh_->no_bones = static_cast<int>(mesh_->bones.size());
    }
    last_ = bone;
  }

  const ModelB3D& m_;
  TEntity* caller_parent_;
  std::vector<Ref<TTexture>> textures_;
  std::vector<TBrush> brushes_;
  const NodeB3D* node_ = nullptr;  // the last node read
  float pitch_ = 0, yaw_ = 0, roll_ = 0;
  int level_ = -1;
  TEntity* root_ = nullptr;
  TEntity* parent_ = nullptr;  // parent for entities made from now on
  TEntity* last_ = nullptr;    // the last entity created
  TMesh* mesh_ = nullptr;      // the current mesh
  std::int32_t mesh_brush_ = -1;
  TSurface* surf_ = nullptr;
  std::int64_t surf_index_ = -1;  // index in m_.surfaces of surf_
  // Surfaces of the current run of triangle chunks, and whether their pool
  // lacks normals.
  std::vector<std::pair<TSurface*, bool>> run_;
  std::int32_t anim_frames_ = 0;
  TBone* bone_ = nullptr;  // the current node's bone until it is registered
  int bone_count_ = 0;
  std::vector<TMesh*> animated_;  // meshes given animated surfaces, weights normalised at the end

 public:
  std::vector<std::string> missing_;  // texture files named but not found
};

}  // namespace

TMesh* TModel::Build(const ModelB3D& model, const std::string& url, TEntity* parent) {
  BuilderB3D builder(model, parent);
  TEntity* root = builder.Run();
  ReportProblems(model, url, builder.missing_);
  auto* mesh = dynamic_cast<TMesh*>(root);
  if (!mesh) {
    platform::ErrorMessage("B3D file " + url + " has no mesh at its root");
    if (root) root->FreeEntity();
  }
  return mesh;
}

TMesh* TModel::LoadAnimB3D(const std::string& url, TEntity* parent) {
  std::vector<std::uint8_t> bytes;
  if (platform::FileType(url) != platform::FILETYPE_FILE || !platform::ReadFileBytes(url, bytes)) {
    platform::ErrorMessage("File not found: cannot read B3D file " + url);
    return nullptr;
  }
  ModelB3D model;
  switch (ParseB3D(bytes, model)) {
    case ParseB3DResult::kNotB3D:
      platform::ErrorMessage("Invalid b3d file: " + url + " does not start with a BB3D chunk");
      return nullptr;
    case ParseB3DResult::kBadVersion:
      platform::ErrorMessage("Invalid b3d file version: " + url + " has version " +
                             std::to_string(model.version) + " (0..99 are read)");
      return nullptr;
    case ParseB3DResult::kOk:
      break;
  }
  const DirGuard dir(url);
  return Build(model, url, parent);
}

}  // namespace corvane
