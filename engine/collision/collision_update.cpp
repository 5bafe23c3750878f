// The world collision update. Placeholder until the collision subsystem
// lands: no entity moves and no contact is recorded; there are no rules.
#include "engine/collision/collision_update.h"

#include "engine/global.h"

namespace corvane {

void UpdateCollisions() {}

int TGlobal::ClearCollisions() {
  return 0;
}

int TGlobal::Collisions(int /*src_type*/, int /*des_type*/, int /*method*/, int /*response*/) {
  return 0;
}

}  // namespace corvane
