// Loudness of a stereo track as streaming services measure it (ITU-R BS.1770:
// K-weighted, 400 ms blocks every 100 ms, gated at -70 LUFS and 10 LU below
// the ungated mean), and its true peak (4x oversampled), for mastering the
// soundtrack to a target level.
#pragma once

#include <vector>

namespace assetgen {

// Integrated loudness in LUFS; -70 or below for silence.
double IntegratedLoudness(const std::vector<float>& l, const std::vector<float>& r, double hertz);
// Largest |sample| between the samples too (linear interpolation at 4x of a
// windowed-sinc reconstruction), linear full scale.
double TruePeak(const std::vector<float>& l, const std::vector<float>& r);

}  // namespace assetgen
