// The world collision update: for every entity with a collision type, the
// sweep from its old to its new position against the destinations of its
// rules, the recorded impacts and the response.
#include "engine/collision/collision_update.h"

#include "engine/collision/collision_lists.h"
#include "engine/collision/core/col_move.h"
#include "engine/geometry/mesh.h"

namespace corvane {

namespace {

// Runs the current sweep of `move` against every destination of the rules
// for `type`; returns the entity touched earliest (the last tested on equal
// times) and its rule's response.
TEntity* CollideRules(int type, TEntity* self, col::TColMove& move, col::TColHit& hit,
                      int& response) {
  TEntity* touched = nullptr;
  for (const TCollisionPair& rule : ColPairList()) {
    if (rule.src_type != type) continue;
    const EntityList* dests = ColTypeList()[static_cast<size_t>(rule.des_type)];
    if (!dests) continue;
    for (TEntity* d : *dests) {
      if (d == self || d->Hidden() == 1) continue;
      const TColDest dest = EntityColDest(*d, rule.col_method);
      if (rule.col_method != col::kColTriangles)
        col::SetColMoveDest(move, dest.radius, dest.box.min.x, dest.box.min.y, dest.box.min.z,
                            dest.box.max.x, dest.box.max.y, dest.box.max.z);
      if (col::CollideMove(move, hit, dest.transform, dest.tree, rule.col_method)) {
        touched = d;
        response = rule.response;
      }
    }
  }
  return touched;
}

void UpdateEntity(int type, TEntity* e) {
  ClearImpacts(e);
  if (e->Hidden() == 1) return;  // keeps its old position for when it is shown
  if (HasMoved(e)) {
    col::TColMove move =
        col::CreateColMove({e->EntityX(1), e->EntityY(1), e->EntityZ(1)},
                           {e->old_x, e->old_y, e->old_z}, {e->radius_x, e->radius_y, e->radius_x});
    for (;;) {
      col::TColHit hit;
      int response = 0;
      TEntity* touched = CollideRules(type, e, move, hit, response);
      if (!touched) break;
      TCollisionImpact impact;
      const col::TColVector p = col::ContactPoint(move, hit);
      impact.x = p.x;
      impact.y = p.y;
      impact.z = p.z;
      impact.nx = col::ColHitNX();
      impact.ny = col::ColHitNY();
      impact.nz = col::ColHitNZ();
      impact.time = col::ColHitTime();
      impact.ent = touched;
      if (auto* mesh = dynamic_cast<TMesh*>(touched))
        impact.surf = mesh->GetSurface(col::ColHitSurface());
      impact.tri = col::ColHitTriangle();
      RecordImpact(e, impact);
      if (!col::RespondMove(move, hit, response)) break;
    }
    if (col::FinishMove(move))
      e->PositionEntity(col::ColFinalX(), col::ColFinalY(), col::ColFinalZ(), 1);
  }
  KeepOldPosition(e);
}

}  // namespace

int HasMoved(TEntity* e) {
  return e->EntityX(1) != e->old_x || e->EntityY(1) != e->old_y || e->EntityZ(1) != e->old_z;
}

void UpdateCollisions() {
  for (int type = 0; type < kCollisionTypes; ++type) {
    const EntityList* list = ColTypeList()[static_cast<size_t>(type)];
    if (!list) continue;
    for (TEntity* e : *list) UpdateEntity(type, e);
  }
}

}  // namespace corvane
