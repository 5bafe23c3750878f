// TEntity: the base of everything placed in the world (cameras, lights,
// pivots, meshes, sprites, bones). Owns the local transform (position,
// rotation, scale relative to the parent), the cached global matrix, the
// entity's brush, the scene tree (parent / child_list) and the state used by
// animation, collision and picking.
//
// Coordinates: the application works left-handed (x right, y up, z forward);
// the transform is stored in OpenGL's right-handed form with z and pitch
// negated (pz = -z, rx = -pitch). Every getter converts back. Angles are
// degrees.
//
// Ownership: applications hold plain pointers. Every live entity is in
// `entity_list`, which owns it; FreeEntity unlinks an entity and its subtree
// from every engine list (and runs the registered free hooks, so picking and
// collision can drop their references) and deletes them.
//
// The operations of animation, picking and collision are declared here and
// defined by their own units (geometry/animation*, collision/*).
#pragma once

#include <cstdint>
#include <cstring>
#include <iterator>
#include <list>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/geometry/brush.h"
#include "engine/matrix.h"

namespace corvane {

class TEntity;
class TSurface;
class TTexture;

using EntityList = std::list<TEntity*>;
// Children sit in one array: refreshing a subtree walks them in order.
using ChildList = std::vector<TEntity*>;

// One contact recorded by the world collision update (collision space).
// `ent` and `surf` are valid for the update that recorded them.
struct TCollisionImpact {
  float x = 0, y = 0, z = 0;
  float nx = 0, ny = 0, nz = 0;
  float time = 0;
  TEntity* ent = nullptr;
  TSurface* surf = nullptr;
  int tri = 0;
};

// Aligned to a cache line, so the leading fields a tree refresh touches (the
// children, parent, mat, the local transform and the cached sines) take
// exactly three lines.
class alignas(64) TEntity {
 public:
  TEntity();
  virtual ~TEntity();
  TEntity(const TEntity&) = delete;
  TEntity& operator=(const TEntity&) = delete;

  // ---- Fields (declaration order of the engine's data model) ----
  // What a refresh of the tree reads and writes comes first, together: the
  // children, the matrix, the local transform and its cached sines.
  ChildList child_list;  // children in attachment order
  TEntity* parent = nullptr;
  TMatrix mat;  // global matrix: parent mat x T x Ry x Rx x Rz x S

  float px = 0, py = 0, pz = 0;          // local position (internal space)
  float sx = 1, sy = 1, sz = 1;          // local scale
  float rx = 0, ry = 0, rz = 0;          // local rotation, degrees (internal space)

  // The cosines and sines of rx, ry, rz and the angles they were taken from.
  // LocalRotation() takes them again only when an angle has changed, so a
  // parent's move recomposes the subtree without trigonometry.
  TRotationSines rot_sines;
  float rot_sines_of[3] = {0, 0, 0};
  // ---- (end of the fields a tree refresh touches) ----
  // Set when the animation code has posed the entity from a rotation: rx, ry
  // and rz are then that rotation's Euler angles, worked out when first read
  // (SettleAngles), not on every frame of the animation.
  bool angles_pending = false;
  bool is_bone = false;       // a TBone
  bool pose_pending = false;  // a bone that the pose being built has yet to reach

  float qw = 0, qx = 0, qy = 0, qz = 0;  // local rotation quaternion (animation)

  std::string name;
  std::string class_name;  // "Camera", "Light", "Pivot", "Mesh", "Sprite", "Bone"
  int hide = 0;
  int order = 0;          // draw order: positive first, negative last
  float alpha_order = 0;  // squared camera distance of an alpha mesh, per render
  int auto_fade = 0;
  float fade_near = 0, fade_far = 0;
  float fade_alpha = 0;
  TBrush brush;           // entity-level material
  float cull_radius = 0;  // negative when set through MeshCullRadius

  // Collision settings and results.
  float radius_x = 1, radius_y = 1;
  float box_x = -1, box_y = -1, box_z = -1;
  float box_w = 2, box_h = 2, box_d = 2;
  int collision_type = 0;
  int no_collisions = 0;
  std::vector<TCollisionImpact> collision;

  // Picking.
  int pick_mode = 0;
  int obscurer = 0;

  // Animation state.
  int anim = 0;
  int anim_render = 0;
  int anim_mode = 0;  // 0 stop, 1 loop, 2 ping-pong, 3 once, -1 manual
  float anim_time = 0;
  float anim_speed = 0;
  int anim_seq = 0;
  int anim_trans = 0;
  int anim_dir = 1;
  std::vector<int> anim_seqs_first{0};
  std::vector<int> anim_seqs_last{0};
  int no_seqs = 0;
  int anim_update = 0;

  float old_x = 0, old_y = 0, old_z = 0;  // position before the last collision update

  // Link in the last list this entity was inserted into by EntityListAdd.
  // Engine-internal; `entity_link` locates it in entity_list for O(1) removal.
  EntityList::iterator link{};
  EntityList::iterator entity_link{};
  bool in_entity_list = false;

  // ---- Globals ----
  // Engine lists live for the whole process (never destroyed, so what is
  // still in them at exit stays reachable rather than leaked).
  static EntityList& entity_list;
  static float tformed_x, tformed_y, tformed_z;

  // Called with every entity that FreeEntity is about to delete, before it is
  // unlinked. Picking and collision register hooks that drop their references
  // (pick_list, picked_ent / picked_surf of a freed mesh, col_type_list, other
  // entities' impacts). ClearWorld frees every entity, so these hooks also
  // leave pick_list empty and the picked values null.
  using FreeHook = void (*)(TEntity*);
  static void AddFreeHook(FreeHook hook);
  static void RemoveFreeHook(FreeHook hook);
  // Called by CopyEntity with the source and its new copy, once the copy is
  // registered: collision and picking add the copy to their lists.
  using CopyHook = void (*)(TEntity* src, TEntity* copy);
  static void AddCopyHook(CopyHook hook);
  static void RemoveCopyHook(CopyHook hook);

  // ---- Subtype operations ----
  // A copy of this entity and its subtree under `parent` (may be null).
  virtual TEntity* CopyEntity(TEntity* parent) = 0;
  // Per-subtype drawing or GL work for one render.
  virtual int Update() = 0;
  // Unlinks this entity and its subtree everywhere and deletes them. Overrides
  // do their own unlinking and then call TEntity::FreeEntity last: it deletes
  // the object. Returns 0.
  virtual int FreeEntity();

  // ---- Transform ----
  int PositionEntity(float x, float y, float z, int glob);
  int MoveEntity(float x, float y, float z);
  int TranslateEntity(float x, float y, float z, int glob);
  int ScaleEntity(float x, float y, float z, int glob);
  int RotateEntity(float pitch, float yaw, float roll, int glob);
  int TurnEntity(float pitch, float yaw, float roll, int glob);
  int PointEntity(TEntity* target, float roll);

  // ---- Animation (defined by the animation unit) ----
  int LoadAnimSeq(const std::string& file);
  int ExtractAnimSeq(int first_frame, int last_frame, int seq);
  int Animate(int mode, float speed, int seq, int trans);
  int SetAnimTime(float time, int seq);
  int AnimSeq();
  int AnimLength();
  float AnimTime();
  int Animating();

  // ---- Appearance (acts on `brush`) ----
  int EntityColor(float red, float green, float blue);
  int EntityAlpha(float alpha);
  int EntityShininess(float shine);
  int EntityTexture(TTexture* texture, int frame, int index);
  virtual int EntityBlend(int blend);  // a mesh also sets its surface brushes
  int EntityFX(int fx);
  int EntityAutoFade(float near, float far);
  int PaintEntity(TBrush* paint_brush);
  virtual int EntityOrder(int new_order);  // a camera also re-sorts cam_list
  int ShowEntity();
  int HideEntity();
  int Hidden();
  int NameEntity(const std::string& new_name);
  int MeshCullRadius(float radius);

  // ---- Tree ----
  int EntityParent(TEntity* new_parent, int glob);
  TEntity* GetParent() { return parent; }
  int CountChildren();
  TEntity* GetChild(int n);
  TEntity* FindChild(const std::string& child_name);
  static int CountAllChildren(TEntity* ent, int count);
  TEntity* GetChildFromAll(int n, int& counter, TEntity* ent);

  // ---- Getters ----
  float EntityX(int glob);
  float EntityY(int glob);
  float EntityZ(int glob);
  float EntityPitch(int glob);
  float EntityYaw(int glob);
  float EntityRoll(int glob);
  float EntityScaleX(int glob);
  float EntityScaleY(int glob);
  float EntityScaleZ(int glob);
  const std::string& EntityClass() const { return class_name; }
  const std::string& EntityName() const { return name; }
  float GetMatElement(int row, int col);
  float EntityDistance(TEntity* ent);
  float EntityDistanceSquared(TEntity* ent);
  float EntityDistanceSquared0(TEntity* ent);
  float DeltaYaw(TEntity* ent);
  float DeltaPitch(TEntity* ent);
  // Culling sphere: centre in application space, radius >= 0.
  int BoundingSphereNew(float& x, float& y, float& z, float& radius);

  // ---- Space conversion (results in tformed_x/y/z) ----
  static int TFormPoint(float x, float y, float z, TEntity* src, TEntity* dest);
  static int TFormVector(float x, float y, float z, TEntity* src, TEntity* dest);
  static int TFormNormal(float x, float y, float z, TEntity* src, TEntity* dest);
  static float TFormedX() { return tformed_x; }
  static float TFormedY() { return tformed_y; }
  static float TFormedZ() { return tformed_z; }

  // ---- Picking (defined by the picking unit) ----
  TEntity* EntityPick(float range);
  TEntity* LinePick(float x, float y, float z, float dx, float dy, float dz, float radius);
  // TPick::EntityVisible(src, dest); the entity it is called on takes no part.
  int EntityVisible(TEntity* src, TEntity* dest);
  int EntityPickMode(int mode, int obscure);

  // ---- Collision settings and read-outs (defined by the collision unit) ----
  int ResetEntity();
  int EntityRadius(float rx_, float ry_);
  int EntityBox(float x, float y, float z, float w, float h, float d);
  int EntityType(int type, int recursive);
  TEntity* EntityCollided(int type);
  int CountCollisions();
  float CollisionX(int index);
  float CollisionY(int index);
  float CollisionZ(int index);
  float CollisionNX(int index);
  float CollisionNY(int index);
  float CollisionNZ(int index);
  float CollisionTime(int index);
  TEntity* CollisionEntity(int index);
  TSurface* CollisionSurface(int index);
  int CollisionTriangle(int index);
  int GetEntityType();

  // ---- Plumbing used by every creator ----
  int UpdateMat(int load_identity);
  int AddParent(TEntity* new_parent);
  static int UpdateChildren(TEntity* ent);
  // The cosines and sines of the local rotation, taken again only when rx, ry
  // or rz differ (bit for bit) from the angles they were last taken from.
  const TRotationSines& LocalRotation();
  // Makes rx, ry, rz current (see angles_pending); every reader of them calls
  // it first, every writer clears angles_pending.
  void SettleAngles() {
    if (angles_pending) TakePendingAngles();
  }
  // Works out rx, ry, rz from the rotation the entity was posed with.
  virtual void TakePendingAngles() { angles_pending = false; }
  // Takes this entity out of its parent's child_list and clears `parent`.
  void LeaveParent();
  // Inserts this entity into `list` by `order` (positives first, highest
  // first; then 0 in insertion order; negatives last, highest first), stores
  // the new link in `link` and returns it.
  template <class T>
  typename std::list<T*>::iterator EntityListAdd(std::list<T*>& list);

  // The creators' common registration: AddParent, entity_list insertion and
  // the first matrix composition.
  void RegisterEntity(TEntity* new_parent);
  // The transform setters' common tail: recompose `mat` from the parent and
  // refresh the subtree.
  void RefreshMatrix();
  // The copy steps shared by every subtype: `copy` is a fresh entity of the
  // same subtype; copies the subtree under it, registers it under `parent`
  // and copies the entity-level fields.
  void CopyEntityBase(TEntity* copy, TEntity* new_parent);
};

// The bits of a float (memcpy rather than std::bit_cast: this header is also read by
// C++17 programs, such as the benchmarks built beside Irrlicht's headers).
inline std::uint32_t FloatBits(float f) {
  std::uint32_t u;
  std::memcpy(&u, &f, sizeof u);
  return u;
}

inline const TRotationSines& TEntity::LocalRotation() {
  SettleAngles();
  if (FloatBits(rx) != FloatBits(rot_sines_of[0]) || FloatBits(ry) != FloatBits(rot_sines_of[1]) ||
      FloatBits(rz) != FloatBits(rot_sines_of[2])) {
    rot_sines = TRotationSines::Of(rx, ry, rz);
    rot_sines_of[0] = rx;
    rot_sines_of[1] = ry;
    rot_sines_of[2] = rz;
  }
  return rot_sines;
}

template <class T>
typename std::list<T*>::iterator TEntity::EntityListAdd(std::list<T*>& list) {
  T* self = static_cast<T*>(this);
  typename std::list<T*>::iterator pos;
  if (order > 0) {
    pos = list.begin();
    while (pos != list.end() && (*pos)->order > order && (*pos)->order > 0) ++pos;
    pos = list.insert(pos, self);
  } else {
    pos = list.end();
    while (pos != list.begin()) {
      auto prev = std::prev(pos);
      if ((*prev)->order >= order || (*prev)->order >= 0) break;
      pos = prev;
    }
    pos = list.insert(pos, self);
  }
  if constexpr (std::is_same_v<T, TEntity>) link = pos;
  return pos;
}

}  // namespace corvane
