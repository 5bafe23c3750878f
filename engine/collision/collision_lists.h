// The collision engine state: the rules (col_pair_list), the entities of each
// collision type (col_type_list), and the bookkeeping that keeps every
// recorded impact pointing at a live entity.
//
// Lists live for the whole process (never destroyed). A freed entity is taken
// out of its type's list and out of every impact that names it, so neither
// the update, a query nor another entity's read-outs ever reach it again.
#pragma once

#include <array>
#include <vector>

#include "engine/entity.h"

namespace corvane {

// One collision rule.
struct TCollisionPair {
  int src_type = 0;    // collision type of the moving entities
  int des_type = 0;    // collision type of the destinations
  int col_method = 0;  // 1 sphere, 2 triangles, 3 box
  int response = 0;    // 1 stop, 2 slide, 3 slide limited by horizontal travel
};

constexpr int kCollisionTypes = 100;  // types 0..99; 0 means none

// Rules in order of creation.
std::vector<TCollisionPair>& ColPairList();
// Entities by collision type; a slot stays null until its type is first used.
std::array<EntityList*, kCollisionTypes>& ColTypeList();

// True for 0..99; otherwise reports "<what>: collision type <type> is outside
// 0..99; ignored" once and returns false.
bool ValidCollisionType(int type, const char* what);

// Puts the entity in its type's list (creating the list) or takes it out.
void AddToTypeList(TEntity* ent, int type);
void RemoveFromTypeList(TEntity* ent, int type);

// The entity's next collision update starts its motion from where it now is
// (old_x, old_y, old_z = its global position).
void KeepOldPosition(TEntity* ent);

// Impacts go through these two so a freed destination can be found.
void RecordImpact(TEntity* ent, const TCollisionImpact& impact);
void ClearImpacts(TEntity* ent);

// Registers the free and copy hooks (once).
void EnsureCollisionHooks();

}  // namespace corvane
