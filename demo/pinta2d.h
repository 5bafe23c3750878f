// Drawing state shared by the show's 2D effects: every effect sets the full
// state it draws with (rotation 0 and scale 1 unless it says otherwise), so
// nothing depends on what was drawn before it.
#pragma once

namespace ostrovar {

// Blend mode, colour 0..255, alpha 0..1, rotation 0, scale (1, 1).
void Estado2D(int blend, int r, int g, int b, float alfa);

}  // namespace ostrovar
