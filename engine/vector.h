// TVector: a 3-vector of floats with the engine's vector helpers. Angles from
// VectorYaw / VectorPitch are in degrees, in the application's left-handed space.
#pragma once

namespace corvane {

class TVector {
 public:
  float x = 0.0f, y = 0.0f, z = 0.0f;

  TVector() = default;
  TVector(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}

  static TVector Create(float x, float y, float z) { return TVector(x, y, z); }
  TVector Copy() const { return *this; }
  TVector Add(const TVector& v) const { return {x + v.x, y + v.y, z + v.z}; }
  TVector Subtract(const TVector& v) const { return {x - v.x, y - v.y, z - v.z}; }
  TVector Multiply(float f) const { return {x * f, y * f, z * f}; }
  TVector Divide(float f) const { return {x / f, y / f, z / f}; }
  float Dot(const TVector& v) const { return x * v.x + y * v.y + z * v.z; }
  TVector Cross(const TVector& v) const {
    return {y * v.z - z * v.y, z * v.x - x * v.z, x * v.y - y * v.x};
  }
  // In place; the reciprocal of the length is taken in double precision.
  int Normalize();
  float Length() const;
  float SquaredLength() const { return x * x + y * y + z * z; }
  float SetLength(float len);
  // Sort order: x, then y, then z. 1 greater, -1 smaller, 0 equal.
  int Compare(const TVector& other) const;

  static float VectorYaw(float x, float y, float z);    // atan2(-x, z)
  static float VectorPitch(float x, float y, float z);  // atan2(sqrt(x*x+z*z), y) - 90
};

}  // namespace corvane
