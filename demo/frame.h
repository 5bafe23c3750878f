// The show's start-up and frame, shared by the full run (show.cpp) and the
// seek (seek.cpp): the effect objects and the scene built in their fixed
// order, the loading sequence, and one iteration of the frame loop.
#pragma once

#include <functional>
#include <memory>

#include "demo/produccion.h"

namespace ostrovar {

// Start-up steps 4 and 5: the effect objects in their fixed order, then every
// asset and scene object. Needs the open display and "data" in the current
// folder. The sync script is `script` when given, else "data/sincro.script"
// is opened. False when something could not be loaded (each failure has been
// reported naming its file).
bool CreateProduction(Production& p, std::unique_ptr<teventscript> script = nullptr);

// The --fast choices (glow sampled from the frame, cube map by turns).
void ApplyFast(Production& p, bool fast);

// Start-up steps 6 to 9: the loading picture for 10 frames, held for 300,
// faded for 200, then the show's starting state and the first instruction.
// `end_frame` ends each frame (presents it); without `draw` nothing is drawn
// (a seek skipping the sequence).
void LoadingSequence(Production& p, bool draw, const std::function<void()>& end_frame);
constexpr int kLoadingFrames = 10 + 300 + 200;

// Frame-loop steps 1 to 9: script step, updates, passes, RenderWorld and the
// overlays. Presenting the frame (step 10) is the caller's. With
// `p.simulating` only steps 1 to 5 run (with the scene update's cube map
// left alone), and nothing is drawn.
void ShowFrame(Production& p);

}  // namespace ostrovar
