// TUtility: small numeric helpers.
#pragma once

namespace corvane {

class TUtility {
 public:
  // Eases `current` towards `target`: current + (target - current) * rate.
  static float UpdateValue(float current, float target, float rate);
};

}  // namespace corvane
