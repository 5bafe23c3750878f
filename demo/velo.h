// The full-screen washes' common pieces: the flash (white) and the fade
// (black) both ramp an opacity up to a limit and down to 0, and both fill the
// screen in one grey level. A step that reaches a limit only clamps; the next
// step recognises it and changes state, so each change costs one extra frame.
#pragma once

#include <cstdint>

namespace ostrovar {

// Rising: at or above `tope` switch to `siguiente`; else alfa += paso, capped at 1.
void VeloSube(float& alfa, std::uint8_t& estado, float tope, float paso, std::uint8_t siguiente);
// Falling: at or below 0 switch to idle (0); else alfa -= paso, floored at 0.
void VeloBaja(float& alfa, std::uint8_t& estado, float paso);

// Fills (0, 0, display width, display height) in grey level v at opacity
// `alfa`, alpha blending, rotation 0, scale 1.
void PintaVelo(int v, float alfa);

}  // namespace ostrovar
