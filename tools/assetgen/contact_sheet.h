// One labelled sheet of every picture, for reviewing the set by eye.
#pragma once

#include <vector>

#include "pictures.h"

namespace assetgen {

Image ContactSheet(const std::vector<Picture>& pics);

}  // namespace assetgen
