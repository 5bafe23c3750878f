// The sync script, written from the arrangement.
#pragma once

#include <string>

#include "arrangement.h"

namespace assetgen {

std::string ScriptText(const Arrangement& a);
bool WriteScript(const std::string& path, const Arrangement& a);

}  // namespace assetgen
