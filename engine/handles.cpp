// The live-handle set: a hash map from address to kind. The engine runs on
// one thread; the flat layer and the constructors it reaches share it.
#include "engine/handles.h"

#include <cstdlib>
#include <cstring>
#include <unordered_map>

namespace corvane::handles {

namespace {

#ifdef CORVANE_CHECK_HANDLES
constexpr bool kBuiltIn = true;
#else
constexpr bool kBuiltIn = false;
#endif

bool& EnabledFlag() {
  static bool enabled = [] {
    const char* env = std::getenv("CORVANE_CHECK_HANDLES");
    return kBuiltIn || (env && std::strcmp(env, "1") == 0);
  }();
  return enabled;
}

// Never destroyed: objects held in statics are deleted while the process exits.
std::unordered_map<const void*, Kind>& Set() {
  static auto& set = *new std::unordered_map<const void*, Kind>;
  return set;
}

}  // namespace

void Enable() {
  EnabledFlag() = true;
}

bool Enabled() {
  return EnabledFlag();
}

void Add(void* object, Kind kind) {
  if (EnabledFlag() && object) Set()[object] = kind;
}

void Remove(const void* object) {
  if (EnabledFlag()) Set().erase(object);
}

bool Live(const void* object, Kind kind) {
  if (!EnabledFlag()) return true;
  const auto it = Set().find(object);
  return it != Set().end() && it->second == kind;
}

}  // namespace corvane::handles
