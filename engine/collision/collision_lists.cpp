// The rule and type lists, impact bookkeeping, and the free and copy hooks
// through which FreeEntity and CopyEntity keep the lists sound.
#include "engine/collision/collision_lists.h"

#include <algorithm>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "platform/log.h"

namespace corvane {

namespace {

// Entities holding at least one impact, and how many impacts name each
// destination, so a freed entity is looked for only where it can be.
std::unordered_set<TEntity*>& Holders() {
  static auto* holders = new std::unordered_set<TEntity*>;
  return *holders;
}
std::unordered_map<TEntity*, int>& TouchCounts() {
  static auto* counts = new std::unordered_map<TEntity*, int>;
  return *counts;
}

void Untouch(TEntity* dest) {
  auto& counts = TouchCounts();
  auto it = counts.find(dest);
  if (it != counts.end() && --it->second <= 0) counts.erase(it);
}

// Every recorded impact that names `dead` is removed.
void ForgetDestination(TEntity* dead) {
  auto it = TouchCounts().find(dead);
  if (it == TouchCounts().end()) return;
  TouchCounts().erase(it);
  for (auto h = Holders().begin(); h != Holders().end();) {
    TEntity* holder = *h;
    auto& list = holder->collision;
    list.erase(std::remove_if(list.begin(), list.end(),
                              [dead](const TCollisionImpact& c) { return c.ent == dead; }),
               list.end());
    holder->no_collisions = static_cast<int>(list.size());
    h = list.empty() ? Holders().erase(h) : std::next(h);
  }
}

void OnFree(TEntity* ent) {
  if (ent->collision_type != 0) RemoveFromTypeList(ent, ent->collision_type);
  ClearImpacts(ent);
  ForgetDestination(ent);
}

// The copy's motion starts where it stands, for it and its copied subtree.
void ResetOldPositions(TEntity* ent) {
  KeepOldPosition(ent);
  for (TEntity* child : ent->child_list) ResetOldPositions(child);
}

void OnCopy(TEntity* src, TEntity* copy) {
  if (src->collision_type != 0) {
    copy->collision_type = src->collision_type;
    AddToTypeList(copy, src->collision_type);
  }
  ResetOldPositions(copy);
}

}  // namespace

std::vector<TCollisionPair>& ColPairList() {
  static auto* list = new std::vector<TCollisionPair>;
  return *list;
}

std::array<EntityList*, kCollisionTypes>& ColTypeList() {
  static auto* table = new std::array<EntityList*, kCollisionTypes>{};
  return *table;
}

bool ValidCollisionType(int type, const char* what) {
  if (type >= 0 && type < kCollisionTypes) return true;
  platform::ErrorMessage(std::string(what) + ": collision type " + std::to_string(type) +
                         " is outside 0..99; ignored");
  return false;
}

void AddToTypeList(TEntity* ent, int type) {
  EntityList*& list = ColTypeList()[static_cast<size_t>(type)];
  if (!list) list = new EntityList;
  list->push_back(ent);
}

void RemoveFromTypeList(TEntity* ent, int type) {
  EntityList* list = ColTypeList()[static_cast<size_t>(type)];
  if (!list) return;
  auto it = std::find(list->begin(), list->end(), ent);
  if (it != list->end()) list->erase(it);
}

void KeepOldPosition(TEntity* ent) {
  ent->old_x = ent->EntityX(1);
  ent->old_y = ent->EntityY(1);
  ent->old_z = ent->EntityZ(1);
}

void RecordImpact(TEntity* ent, const TCollisionImpact& impact) {
  ent->collision.push_back(impact);
  ent->no_collisions = static_cast<int>(ent->collision.size());
  Holders().insert(ent);
  ++TouchCounts()[impact.ent];
}

void ClearImpacts(TEntity* ent) {
  if (ent->collision.empty()) {
    ent->no_collisions = 0;
    return;
  }
  for (const TCollisionImpact& c : ent->collision) Untouch(c.ent);
  ent->collision.clear();
  ent->no_collisions = 0;
  Holders().erase(ent);
}

void EnsureCollisionHooks() {
  static bool done = false;
  if (done) return;
  done = true;
  TEntity::AddFreeHook(OnFree);
  TEntity::AddCopyHook(OnCopy);
}

}  // namespace corvane
