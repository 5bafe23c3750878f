// The world collision update run at the start of every UpdateWorld: moves
// the entities that have a collision type and records their contacts.
#pragma once

namespace corvane {

class TEntity;

// One collision step over every entity with a collision type: each shown
// entity sweeps (as an ellipsoid radius_x, radius_y, radius_x) from where the
// last update left it to where the application has put it, meets the
// destinations its type's rules name, and stops or slides (up to ten
// contacts). Types are processed 0..99, entities in list order.
void UpdateCollisions();

// 1 when the entity's global position differs from where its last collision
// update (or EntityType / ResetEntity) left it.
int HasMoved(TEntity* entity);

}  // namespace corvane
