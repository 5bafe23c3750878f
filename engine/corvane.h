// Corvane: the engine's flat function layer. Every engine operation is also a
// free function here, with the object it acts on first, named like the
// operation. Applications hold plain pointers to engine objects; the engine's
// lists own them (FreeEntity, FreeTexture and ClearWorld release them).
//
// Each section below is kept by the unit that implements it.
#pragma once

#include <string>

#include "engine/matrix.h"
#include "engine/quaternion.h"
#include "engine/vector.h"

namespace corvane {

const char* Version();

// ---- Math ----
float VectorYaw(float x, float y, float z);
float VectorPitch(float x, float y, float z);

}  // namespace corvane
