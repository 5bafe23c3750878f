// The show's entry routine: finds the data and the script, opens the display,
// creates every effect object, builds the scene, shows the loading picture and
// fades it out (or seeks past it), then runs the frame loop until Escape (or
// the run's frame bound).
#pragma once

#include "demo/options.h"

namespace ostrovar {

const char* ShowTitle();  // "Ostrovar!!! by Zavrel Studios 2009"

// The whole run; ends the process (status 0 on Escape or at the end of a
// bounded run; 1 when the data or the script is missing or damaged, or a
// capture cannot start or fails).
[[noreturn]] void PlayShow(const Options& options);

}  // namespace ostrovar
