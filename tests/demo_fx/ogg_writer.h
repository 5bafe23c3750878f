// Writes small OGG Vorbis files at test time (silence), so the music tests
// need no shipped audio.
#pragma once

#include <string>

namespace demofx_test {

// `seconds` of stereo silence at `hertz` into `path`. False on failure.
bool WriteSilentOgg(const std::string& path, float seconds, int hertz);

}  // namespace demofx_test
