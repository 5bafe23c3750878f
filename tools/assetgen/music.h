// The soundtrack: renders the arrangement to stereo samples and encodes it.
#pragma once

#include <string>
#include <vector>

#include "arrangement.h"

namespace assetgen {

struct StereoTrack {
  std::vector<float> l, r;
  float peak = 0;  // after mastering, linear
};

StereoTrack RenderMusic(const Arrangement& a);

// OGG Vorbis, VBR quality 0.4; false after a message naming the file.
bool WriteOgg(const std::string& path, const StereoTrack& track);

}  // namespace assetgen
