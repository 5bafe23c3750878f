// TMatrix: the engine's 4x4 float matrix. grid[i][j] is column i, row j, so the
// 16 floats are OpenGL's column-major layout and go straight to glLoadMatrixf.
// Composition post-multiplies like OpenGL (M <- M x X): the operation applied
// last acts first on a point. Internal space is right-handed; angles in degrees.
#pragma once

namespace corvane {

// The cosines and sines of a rotation's yaw, pitch and roll (degrees), as the
// rotation steps use them. An entity keeps these for its own angles, so a
// change higher up the tree recomposes its matrix without trigonometry; the
// values are the ones TMatrix::Rotate computes, so either way gives the same
// bits.
struct TRotationSines {
  float yaw_c = 1, yaw_s = 0;      // about y
  float pitch_c = 1, pitch_s = 0;  // about x
  float roll_c = 1, roll_s = 0;    // about z

  static TRotationSines Of(float rx, float ry, float rz);
};

class TMatrix {
 public:
  float grid[4][4] = {};  // zero-filled on construction

  int LoadIdentity();
  TMatrix Copy() const { return *this; }
  int Overwrite(const TMatrix& m);
  // Rigid inverse (rotation + translation only); this matrix is unchanged.
  TMatrix Inverse() const;
  // Inverse of any affine matrix, scaled or sheared too (computed in double);
  // a singular one gives the rigid Inverse.
  TMatrix AffineInverse() const;
  // M <- M x m over rows 0..2; row 3 is left as it is (both taken to be affine).
  int Multiply(const TMatrix& m);
  int Translate(float x, float y, float z);
  int Scale(float x, float y, float z);
  // M <- M x Ry(ry) x Rx(rx) x Rz(rz)
  int Rotate(float rx, float ry, float rz);
  // The same rotation from its cosines and sines.
  int Rotate(const TRotationSines& r);
  // M <- parent x T(px, py, pz) x Ry x Rx x Rz x S(sx, sy, sz): Overwrite, Translate, Rotate and
  // Scale in turn (the same arithmetic in the same order), in one call.
  int Compose(const TMatrix& parent, float px, float py, float pz, const TRotationSines& r,
              float sx, float sy, float sz);
  int RotatePitch(float a);
  int RotateYaw(float a);
  int RotateRoll(float a);

  const float* data() const { return &grid[0][0]; }
  float* data() { return &grid[0][0]; }
};

}  // namespace corvane
