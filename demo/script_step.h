// The frame loop's script step: once per frame, test the reader's current
// instruction against the music position and act on it. At most one
// instruction is acted on per frame, so events due together fire on
// consecutive frames in file order.
#pragma once

#include <functional>

#include "demo/teventscript.h"
#include "demo/tfade.h"
#include "demo/tmusic.h"

namespace ostrovar {

// Acts on a due EVENT instruction (`script.instruccion`: "EVENT", time, name,
// arguments...). The show's dispatch table plugs in here; it may change
// `script.escena` and `script.camara`. The step reads the next instruction after it.
using EventHandler = std::function<void(teventscript& script)>;

// PLAY: start the music at the marker's value and read on (trace: the next
// instruction's time). EVENT: dispatch when its time is strictly below the
// position. STOP: when due, trace "STOP", start the fade-out and end the script.
int ScriptStep(teventscript& script, tmusic& music, tfade& fade, const EventHandler& despacha);

}  // namespace ostrovar
