// Flat functions over the vector helpers.
#include "corvane.h"

namespace corvane {

float VectorYaw(float x, float y, float z) {
  return TVector::VectorYaw(x, y, z);
}
float VectorPitch(float x, float y, float z) {
  return TVector::VectorPitch(x, y, z);
}

}  // namespace corvane
