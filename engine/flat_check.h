// The flat functions' guard against a null brush or texture: one message on
// the error channel naming the function, and the call does nothing (returns
// 0, null or an empty name; -1 where the function reports failure so).
// Passing an object is the caller's job; a missing one must not bring the
// program down.
#pragma once

#include <string>

#include "platform/log.h"

namespace corvane {

// True when `object` is there; otherwise reports "<function>: the <what> is
// null; ignored" and returns false.
inline bool Given(const void* object, const char* function, const char* what) {
  if (object) return true;
  platform::ErrorMessage(std::string(function) + ": the " + what + " is null; ignored");
  return false;
}

}  // namespace corvane
