// Event dispatch: what each due EVENT of the sync script does (scene
// switches and their set-ups, flashes, fades, texts, camera moves, shouts and
// claps) and the trace line it writes to standard output.
#pragma once

#include "demo/produccion.h"

namespace ostrovar {

// Acts on the script's current EVENT instruction ("EVENT", time, name,
// arguments). Missing tokens read as empty strings, so as 0. Unknown names do
// nothing.
void DispatchEvent(Production& p, teventscript& script);

// The set-up of scene n, run once when its "scene" event arrives; scene
// numbers without a set-up change nothing.
void SetUpScene(Production& p, int n);

// How the ring of four characters around the crown faces.
enum class Ring { kFacingIn, kFacingOut, kAllAhead };
// Resets the crown's rotation, then shows the four characters in the ring
// facing `como`, parented to the crown (world transform kept).
void PlaceRing(Production& p, Ring como);

}  // namespace ostrovar
