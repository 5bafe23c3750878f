// The per-frame animation step that UpdateWorld runs for every animating
// entity: transition blend, pose sampling and the advance of anim_time.
#pragma once

namespace corvane {

class TEntity;

// Advances `ent`'s animation by one world update, `speed` scaling anim_speed.
void UpdateEntityAnimation(TEntity* ent, float speed);

}  // namespace corvane
