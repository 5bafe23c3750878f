// The scene catalogue: for the current scene number (and camera-move number)
// the frame loop's three per-scene blocks: the update, the pre-render pass
// (background picture and the extra capture renders) and the overlays drawn
// after RenderWorld.
#pragma once

#include "demo/produccion.h"

namespace ostrovar {

// Frame-loop step 3: camera drift, shout and clap poses, confetti, the ball.
void UpdateScene(Production& p);
// Step 6: background, mirror, TV and blob passes, then the bloom capture
// (scenes 0 to 10; scenes 1 to 10 only without --fast).
void PreRender(Production& p);
// --fast only, right after RenderWorld in scenes 1 to 10: the bloom's capture
// sampled from the frame as the world leaves it, without the extra render;
// a glow of the whole frame (2D layers included), not the designed one.
void CaptureGlow(Production& p);
// Step 8: blobs, plankton, sun.
void PostRender(Production& p);

// The background picture drawn full-screen, solid, in its own 2D overlay.
void DrawBackground(const platform::ImageRef& img);

}  // namespace ostrovar
