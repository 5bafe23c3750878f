// The world collision update run at the start of every UpdateWorld: moves
// the entities that have a collision type and records their contacts.
#pragma once

namespace corvane {

// One collision step over every entity with a collision type.
void UpdateCollisions();

}  // namespace corvane
