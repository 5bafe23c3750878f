// ostrovar --inspect: the engine's scene inspector (TDebug) drawn over the
// show, so a scene maker can see what is on stage. The keypad drives it as the
// engine's inspector does (+/- descendants, * and / surfaces, 0 markers, 1..5
// pages); keypad 7 and 9 step through the top-level entities of the scene
// graph (the one inspected is named at the top right) and keypad 8 switches
// to the entity counts and back.
#pragma once

namespace corvane {
class TCamera;
class TEntity;
}  // namespace corvane

namespace ostrovar {

void EnableInspector(bool activo);

// In the overlay phase (between BeginOverlay2D and EndOverlay2D), after the
// show's own overlays. Returns the entity selected in the inspector, or null.
corvane::TEntity* DrawInspector(corvane::TCamera* camara);

}  // namespace ostrovar
