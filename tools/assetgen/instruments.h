// The instruments: each renders one note or hit into a mono buffer at
// 44100 Hz, peak around 1, including its release.
#pragma once

#include <cstdint>
#include <vector>

namespace assetgen {

using Buffer = std::vector<float>;

Buffer Kick(float vel);
Buffer Snare(float vel, std::uint32_t seed);
Buffer Clap(float vel, std::uint32_t seed, bool big);
Buffer Hat(bool open, std::uint32_t seed);
Buffer Crash(std::uint32_t seed);
Buffer Boom();  // a deep hit under the downbeat of a drop
Buffer Riser(float seconds, std::uint32_t seed);

// Melodic voices: note is a MIDI number, seconds the held length,
// brightness 0..1 opens the filter.
Buffer Bass(float note, float seconds, float brightness, bool round);
Buffer PadVoice(float note, float seconds, float brightness, float detune_cents, float phase);
Buffer Stab(float note, float brightness);
Buffer Pluck(float note, float brightness);
Buffer Lead(float note, float seconds, float brightness);
Buffer Bell(float note, float seconds);

// A crowd shouting "hey!": several voices from a glottal pulse through moving
// vowel formants, after a breathy "h".
Buffer Hey(std::uint32_t seed);

}  // namespace assetgen
