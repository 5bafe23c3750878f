// TEntity transforms: the setters (position, move, translate, scale, rotate,
// turn, point), re-parenting, the getters in local and global space, and the
// conversion of points and vectors between entity spaces (TForm*).
//
// Internal space is right-handed with z and pitch negated against the
// application's left-handed space; setters negate on the way in, getters on
// the way out.
#include <cmath>

#include "engine/degrees.h"
#include "engine/entity.h"

namespace corvane {

namespace {

// Values within 1e-4 of zero count as zero in the global angle getters, so
// that round-off does not flip atan2 across a quadrant.
float ZeroSmall(float v) {
  return (v >= -0.0001f && v <= 0.0001f) ? 0.0f : v;
}

// Reads the translation of `m` into (x, y, z) in application space.
void ReadPoint(const TMatrix& m, float& x, float& y, float& z) {
  x = m.grid[3][0];
  y = m.grid[3][1];
  z = -m.grid[3][2];
}

// Takes the global (x, y, z) into `dest`'s space: the inverse of every local
// transform from `dest` up to the root, applied in turn; without translation
// for vectors.
void ToEntitySpace(TMatrix& m, TEntity* dest, bool translate, float& x, float& y, float& z) {
  m.LoadIdentity();
  for (TEntity* e = dest; e; e = e->parent) {
    e->SettleAngles();
    m.Scale(1.0f / e->sx, 1.0f / e->sy, 1.0f / e->sz);
    m.RotateRoll(-e->rz);
    m.RotatePitch(-e->rx);
    m.RotateYaw(-e->ry);
    if (translate) m.Translate(-e->px, -e->py, -e->pz);
  }
  m.Translate(x, y, -z);
  ReadPoint(m, x, y, z);
}

void SetTFormed(float x, float y, float z) {
  TEntity::tformed_x = x;
  TEntity::tformed_y = y;
  TEntity::tformed_z = z;
}

// Takes (x, y, z) from `src`'s space (global when null) into `dest`'s (global
// when null) and stores it in tformed_*; a point when `translate`, otherwise a
// vector (translation ignored).
void TForm(float x, float y, float z, const TEntity* src, TEntity* dest, bool translate) {
  TMatrix m;
  if (src) {
    m.Overwrite(src->mat);
    if (!translate) {
      m.grid[3][0] = m.grid[3][1] = m.grid[3][2] = 0.0f;
      m.grid[0][3] = m.grid[1][3] = m.grid[2][3] = 0.0f;
      m.grid[3][3] = 1.0f;
    }
    m.Translate(x, y, -z);
    ReadPoint(m, x, y, z);
  }
  if (dest) ToEntitySpace(m, dest, translate, x, y, z);
  SetTFormed(x, y, z);
}

// Product of one local scale component over the entity and its ancestors.
float GlobalScale(const TEntity* ent, float TEntity::*component) {
  float s = ent->*component;
  for (const TEntity* e = ent->parent; e; e = e->parent) s *= e->*component;
  return s;
}

}  // namespace

int TEntity::PositionEntity(float x, float y, float z, int glob) {
  px = x;
  py = y;
  pz = -z;
  if (glob == 1 && parent) {
    const float ox = x - parent->EntityX(1);
    const float oy = y - parent->EntityY(1);
    const float oz = -z + parent->EntityZ(1);
    TMatrix m;
    m.LoadIdentity();
    m.Scale(1.0f / parent->EntityScaleX(1), 1.0f / parent->EntityScaleY(1),
            1.0f / parent->EntityScaleZ(1));
    m.RotateRoll(-parent->EntityRoll(1));
    m.RotatePitch(parent->EntityPitch(1));
    m.RotateYaw(-parent->EntityYaw(1));
    m.Translate(ox, oy, oz);
    px = m.grid[3][0];
    py = m.grid[3][1];
    pz = m.grid[3][2];
  }
  RefreshMatrix();
  return 0;
}

int TEntity::MoveEntity(float x, float y, float z) {
  SettleAngles();
  TMatrix m;
  m.LoadIdentity();
  m.RotateYaw(ry);
  m.RotatePitch(rx);
  m.RotateRoll(rz);
  m.Translate(x, y, -z);
  px += m.grid[3][0];
  py += m.grid[3][1];
  pz += m.grid[3][2];
  RefreshMatrix();
  return 0;
}

int TEntity::TranslateEntity(float x, float y, float z, int glob) {
  float vx = x, vy = y, vz = -z;
  if (glob == 1 && parent) {
    TMatrix m;
    m.LoadIdentity();
    m.RotateRoll(-parent->EntityRoll(1));
    m.RotatePitch(parent->EntityPitch(1));
    m.RotateYaw(-parent->EntityYaw(1));
    m.Translate(vx, vy, vz);
    vx = m.grid[3][0];
    vy = m.grid[3][1];
    vz = m.grid[3][2];
  }
  px += vx;
  py += vy;
  pz += vz;
  RefreshMatrix();
  return 0;
}

int TEntity::ScaleEntity(float x, float y, float z, int glob) {
  sx = x;
  sy = y;
  sz = z;
  if (glob == 1) {
    for (TEntity* e = parent; e; e = e->parent) {
      sx /= e->sx;
      sy /= e->sy;
      sz /= e->sz;
    }
  }
  RefreshMatrix();
  return 0;
}

int TEntity::RotateEntity(float pitch, float yaw, float roll, int glob) {
  angles_pending = false;
  rx = -pitch;
  ry = yaw;
  rz = roll;
  if (glob == 1 && parent) {
    rx += parent->EntityPitch(1);
    ry -= parent->EntityYaw(1);
    rz -= parent->EntityRoll(1);
  }
  RefreshMatrix();
  return 0;
}

int TEntity::TurnEntity(float pitch, float yaw, float roll, int /*glob: always local*/) {
  SettleAngles();
  rx -= pitch;
  ry += yaw;
  rz += roll;
  RefreshMatrix();
  return 0;
}

int TEntity::PointEntity(TEntity* target, float roll) {
  if (!target) return 0;
  const float dx = EntityX(1) - target->EntityX(1);
  const float dy = EntityY(1) - target->EntityY(1);
  const float dz = EntityZ(1) - target->EntityZ(1);
  const float pitch = ATan2Deg(dy, std::sqrt(dx * dx + dz * dz));
  const float yaw = ATan2Deg(dx, -dz);
  return RotateEntity(pitch, yaw, roll, 1);
}

int TEntity::EntityParent(TEntity* new_parent, int glob) {
  // An entity cannot hang below itself or its own descendants.
  for (TEntity* e = new_parent; e; e = e->parent) {
    if (e == this) return 0;
  }
  const float x = EntityX(1), y = EntityY(1), z = EntityZ(1);
  const float pitch = EntityPitch(1), yaw = EntityYaw(1), roll = EntityRoll(1);
  const float gsx = EntityScaleX(1), gsy = EntityScaleY(1), gsz = EntityScaleZ(1);

  LeaveParent();
  angles_pending = false;
  px = x;
  py = y;
  pz = -z;
  rx = -pitch;
  ry = yaw;
  rz = roll;
  sx = gsx;
  sy = gsy;
  sz = gsz;

  if (!new_parent) {
    UpdateMat(1);
  } else {
    AddParent(new_parent);
    if (glob == 1) {
      PositionEntity(x, y, z, 1);
      RotateEntity(pitch, yaw, roll, 1);
      ScaleEntity(gsx, gsy, gsz, 1);
      return 0;
    }
    UpdateMat(0);
  }
  // The subtree follows the entity's new matrix.
  if (!child_list.empty()) UpdateChildren(this);
  return 0;
}

float TEntity::EntityX(int glob) {
  return glob ? mat.grid[3][0] : px;
}

float TEntity::EntityY(int glob) {
  return glob ? mat.grid[3][1] : py;
}

float TEntity::EntityZ(int glob) {
  return glob ? -mat.grid[3][2] : -pz;
}

float TEntity::EntityPitch(int glob) {
  if (!glob) {
    SettleAngles();
    return -rx;
  }
  const float a = mat.grid[2][0], b = mat.grid[2][2];
  return ZeroSmall(ATan2Deg(mat.grid[2][1], std::sqrt(a * a + b * b)));
}

float TEntity::EntityYaw(int glob) {
  if (!glob) {
    SettleAngles();
    return ry;
  }
  return ATan2Deg(ZeroSmall(mat.grid[2][0]), ZeroSmall(mat.grid[2][2]));
}

float TEntity::EntityRoll(int glob) {
  if (!glob) {
    SettleAngles();
    return rz;
  }
  return ATan2Deg(ZeroSmall(mat.grid[0][1]), ZeroSmall(mat.grid[1][1]));
}

float TEntity::EntityScaleX(int glob) {
  return glob == 1 ? GlobalScale(this, &TEntity::sx) : sx;
}

float TEntity::EntityScaleY(int glob) {
  return glob == 1 ? GlobalScale(this, &TEntity::sy) : sy;
}

float TEntity::EntityScaleZ(int glob) {
  return glob == 1 ? GlobalScale(this, &TEntity::sz) : sz;
}

float TEntity::EntityDistanceSquared(TEntity* ent) {
  const float dx = mat.grid[3][0] - ent->mat.grid[3][0];
  const float dy = mat.grid[3][1] - ent->mat.grid[3][1];
  const float dz = mat.grid[3][2] - ent->mat.grid[3][2];
  return dx * dx + dy * dy + dz * dz;
}

float TEntity::EntityDistanceSquared0(TEntity* ent) {
  const float dx = EntityX(1) - ent->EntityX(1);
  const float dy = EntityY(1) - ent->EntityY(1);
  const float dz = EntityZ(1) - ent->EntityZ(1);
  return dx * dx + dy * dy + dz * dz;
}

float TEntity::EntityDistance(TEntity* ent) {
  return std::sqrt(EntityDistanceSquared(ent));
}

float TEntity::DeltaYaw(TEntity* ent) {
  const float dx = ent->EntityX(1) - EntityX(1);
  const float dz = ent->EntityZ(1) - EntityZ(1);
  return -ATan2Deg(dx, dz);
}

float TEntity::DeltaPitch(TEntity* ent) {
  const float dx = ent->EntityX(1) - EntityX(1);
  const float dy = ent->EntityY(1) - EntityY(1);
  const float dz = ent->EntityZ(1) - EntityZ(1);
  return -ATan2Deg(dy, std::sqrt(dx * dx + dz * dz));
}

int TEntity::TFormPoint(float x, float y, float z, TEntity* src, TEntity* dest) {
  TForm(x, y, z, src, dest, true);
  return 0;
}

int TEntity::TFormVector(float x, float y, float z, TEntity* src, TEntity* dest) {
  TForm(x, y, z, src, dest, false);
  return 0;
}

int TEntity::TFormNormal(float x, float y, float z, TEntity* src, TEntity* dest) {
  TFormVector(x, y, z, src, dest);
  const float len =
      std::sqrt(tformed_x * tformed_x + tformed_y * tformed_y + tformed_z * tformed_z);
  // A zero vector has no direction: it stays (0, 0, 0) rather than NaN.
  if (len > 0.0f) {
    tformed_x /= len;
    tformed_y /= len;
    tformed_z /= len;
  }
  return 0;
}

}  // namespace corvane
