#include "corvane.h"

namespace corvane {

const char* Version() {
  return "0.1.0";
}

}  // namespace corvane
