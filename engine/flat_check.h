// The flat functions' guard against a missing or freed object: one message on
// the error channel naming the function, and the call does nothing (returns
// 0, null or an empty name; -1 where the function reports failure so).
// Passing an object is the caller's job; a missing one must not bring the
// program down. Freed objects are caught where the live-handle set is kept
// (handles.h); elsewhere passing one stays undefined.
#pragma once

#include <cstdio>
#include <string>

#include "engine/handles.h"
#include "platform/log.h"

namespace corvane {

class TEntity;
class TSurface;
class TTexture;
class TBrush;

namespace detail {

inline bool CheckHandle(const void* object, handles::Kind kind, bool may_be_null,
                        const char* function, const char* what) {
  if (!object) {
    if (may_be_null) return true;
    platform::ErrorMessage(std::string(function) + ": the " + what + " is null; ignored");
    return false;
  }
  if (handles::Live(object, kind)) return true;
  char address[32];
  std::snprintf(address, sizeof address, "%p", object);
  platform::ErrorMessage(std::string(function) + ": the " + what + " " + address +
                         " is not a live one (freed?); ignored");
  return false;
}

}  // namespace detail

// True when `object` is there (and live, where that is kept); otherwise
// reports "<function>: the <what> is null; ignored" (or names the freed
// address) and returns false.
inline bool Given(const TEntity* object, const char* function, const char* what = "entity") {
  return detail::CheckHandle(object, handles::Kind::kEntity, false, function, what);
}
inline bool Given(const TSurface* object, const char* function, const char* what = "surface") {
  return detail::CheckHandle(object, handles::Kind::kSurface, false, function, what);
}
inline bool Given(const TTexture* object, const char* function, const char* what = "texture") {
  return detail::CheckHandle(object, handles::Kind::kTexture, false, function, what);
}
inline bool Given(const TBrush* object, const char* function, const char* what = "brush") {
  return detail::CheckHandle(object, handles::Kind::kBrush, false, function, what);
}

// For an object the function may go without (a parent, a texture to clear
// a layer): null passes; anything else must be live, as for Given.
inline bool Optional(const TEntity* object, const char* function, const char* what = "entity") {
  return detail::CheckHandle(object, handles::Kind::kEntity, true, function, what);
}
inline bool Optional(const TTexture* object, const char* function, const char* what = "texture") {
  return detail::CheckHandle(object, handles::Kind::kTexture, true, function, what);
}
inline bool Optional(const TBrush* object, const char* function, const char* what = "brush") {
  return detail::CheckHandle(object, handles::Kind::kBrush, true, function, what);
}

}  // namespace corvane
