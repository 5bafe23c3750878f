// TUtility: small numeric helpers.
#include "engine/utility.h"

namespace corvane {

float TUtility::UpdateValue(float current, float target, float rate) {
  return current + (target - current) * rate;
}

}  // namespace corvane
