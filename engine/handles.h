// The live-handle set: which engine objects a program may still pass to the
// flat functions. Entities, surfaces, textures and brushes enter when they are
// made and leave when they are deleted. Kept when the engine is built with
// CORVANE_CHECK_HANDLES (debug, sanitizer and fuzzing builds), when the
// environment variable CORVANE_CHECK_HANDLES is 1 at start-up, or after
// Enable; otherwise every non-null handle counts as live and keeping costs a
// test of one flag.
#pragma once

namespace corvane::handles {

enum class Kind : unsigned char { kEntity, kSurface, kTexture, kBrush };

// Starts keeping the set. Only objects made from then on are known, so call
// it before the first engine object is made.
void Enable();
bool Enabled();

// Not a const pointer: GCC takes one to a fresh object as a read of it.
void Add(void* object, Kind kind);
void Remove(const void* object);
// Whether `object` is in the set as a `kind`; always true while not kept.
bool Live(const void* object, Kind kind);

// A base that keeps its object in the set, for types whose copies are made by
// the compiler (brushes). Empty, so it sits at the object's own address.
template <Kind K>
class Tracked {
 protected:
  Tracked() { Add(this, K); }
  Tracked(const Tracked&) { Add(this, K); }
  Tracked& operator=(const Tracked&) { return *this; }
  ~Tracked() { Remove(this); }
};

}  // namespace corvane::handles
