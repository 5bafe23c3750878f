// The standard-output trace a sync script implies, worked out from the script
// text alone: marker lines as the reader passes them, the time printed after
// PLAY, one line per traced event, and "STOP".
#pragma once

#include <string>
#include <vector>

namespace showtest {

std::vector<std::string> ExpectedTrace(const std::string& script);

// Lines of `text` (LF separated, CR dropped), without a trailing empty line.
std::vector<std::string> Lines(const std::string& text);

}  // namespace showtest
