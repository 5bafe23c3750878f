// Private to the platform layer (and its tests): the mixer's one step, the
// body of the audio device's callback, so what the device would play can be
// read back without a device.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/audio.h"

namespace platform::detail {

// Mixes `frames` interleaved stereo frames of every channel in `channels` at
// its volume, resampled linearly from its sample's rate to `device_hertz`,
// into `out` (signed 16-bit, clipped at full scale). Channels that have
// finished or were stopped leave the list. `acc` is scratch space.
void MixChannels(std::vector<ChannelRef>& channels, std::int16_t* out, int frames, int device_hertz,
                 std::vector<float>& acc);

}  // namespace platform::detail
