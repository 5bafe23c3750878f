// Texture loads of the show's 3D effects. The engine only notes a missing
// texture file in its diagnostic log, while a file it cannot decode has
// already been named by the decoder: a missing file gets its one message here.
#pragma once

#include <string>

#include "platform/files.h"
#include "platform/log.h"

namespace ostrovar {

// `t` as loaded from `path`; when it is null because the file does not exist,
// says so, naming the file and what it was for (`que`).
template <class T>
T* TexturaFx(T* t, const std::string& path, const std::string& que) {
  if (!t && platform::FileType(path) == platform::FILETYPE_NONE) {
    platform::ErrorMessage("Cannot find " + que + " " + path);
  }
  return t;
}

}  // namespace ostrovar
