// Writes small OGG Vorbis files at test time (libvorbisenc), so audio tests
// need no shipped sound files.
#pragma once

#include <functional>
#include <string>

namespace testsupport {

// `frames` sample frames of `channels` channels at `hertz`; `signal(channel, frame)`
// gives each sample in -1..1. False when the file cannot be written or encoded.
bool WriteOgg(const std::string& path, int channels, int hertz, long frames,
              const std::function<float(int channel, long frame)>& signal);

}  // namespace testsupport
