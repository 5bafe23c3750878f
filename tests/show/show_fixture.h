// The show built in the test process: a 640 x 480 engine display on the
// virtual clock, the build's bin folder (where the generated data is) as the
// current directory, and every effect object, asset and scene object made
// once per process.
#pragma once

#include <string>

#include "demo/produccion.h"
#include "platform/pixmap.h"

namespace showtest {

// The production, built on first use; null (with a test failure saying why)
// when there is no display or no generated data.
ostrovar::Production* Show();

// The back buffer right after the show was built: cleared to magenta, then
// RenderWorld. Null when the show could not be built.
platform::PixmapRef FirstWorldRender();

// Makes `line` the script's current instruction, dispatches it and returns
// what it wrote to standard output.
std::string Dispatch(ostrovar::Production& p, const std::string& line);

}  // namespace showtest
