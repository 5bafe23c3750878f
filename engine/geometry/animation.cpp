// The per-frame animation step. Placeholder until skeletal animation lands:
// poses and animation times are left as they are.
#include "engine/geometry/animation.h"

namespace corvane {

void UpdateEntityAnimation(TEntity* /*ent*/, float /*speed*/) {}

}  // namespace corvane
