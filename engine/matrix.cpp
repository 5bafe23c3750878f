// TMatrix operations. Rotation steps work on the three basis columns in place,
// which is cheaper than a full matrix product and what every entity refresh uses.
#include "engine/matrix.h"

#include <cmath>

#include "engine/degrees.h"

namespace corvane {

int TMatrix::LoadIdentity() {
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) grid[i][j] = (i == j) ? 1.0f : 0.0f;
  return 0;
}

int TMatrix::Overwrite(const TMatrix& m) {
  *this = m;
  return 0;
}

TMatrix TMatrix::Inverse() const {
  TMatrix r;
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) r.grid[i][j] = grid[j][i];
  r.grid[0][3] = 0.0f;
  r.grid[1][3] = 0.0f;
  r.grid[2][3] = 0.0f;
  r.grid[3][3] = 1.0f;
  const float a = grid[3][0], b = grid[3][1], c = grid[3][2];
  for (int k = 0; k < 3; ++k) r.grid[3][k] = -(a * grid[k][0] + b * grid[k][1] + c * grid[k][2]);
  return r;
}

TMatrix TMatrix::AffineInverse() const {
  // a[r][c]: row r, column c of the 3x3 part (grid is column-major).
  double a[3][3];
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) a[r][c] = grid[c][r];
  double inv[3][3];  // the adjugate, then divided by the determinant
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) {
      const int r1 = (c + 1) % 3, r2 = (c + 2) % 3, c1 = (r + 1) % 3, c2 = (r + 2) % 3;
      inv[r][c] = a[r1][c1] * a[r2][c2] - a[r1][c2] * a[r2][c1];
    }
  const double det = a[0][0] * inv[0][0] + a[0][1] * inv[1][0] + a[0][2] * inv[2][0];
  if (!(std::fabs(det) > 1e-30) || !std::isfinite(det)) return Inverse();
  TMatrix m;
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) m.grid[c][r] = static_cast<float>(inv[r][c] / det);
  for (int r = 0; r < 3; ++r) {
    double t = 0;
    for (int k = 0; k < 3; ++k) t += inv[r][k] / det * grid[3][k];
    m.grid[3][r] = static_cast<float>(-t);
  }
  m.grid[3][3] = 1.0f;
  return m;
}

int TMatrix::Multiply(const TMatrix& m) {
  float out[4][3];
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 3; ++j)
      out[i][j] = m.grid[i][0] * grid[0][j] + m.grid[i][1] * grid[1][j] +
                  m.grid[i][2] * grid[2][j] + m.grid[i][3] * grid[3][j];
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 3; ++j) grid[i][j] = out[i][j];
  return 0;
}

int TMatrix::Translate(float x, float y, float z) {
  for (int j = 0; j < 3; ++j) grid[3][j] += x * grid[0][j] + y * grid[1][j] + z * grid[2][j];
  return 0;
}

int TMatrix::Scale(float x, float y, float z) {
  for (int j = 0; j < 3; ++j) {
    grid[0][j] *= x;
    grid[1][j] *= y;
    grid[2][j] *= z;
  }
  return 0;
}

namespace {

// Replaces columns a and b (rows 0..2) by (ca*a + sa*b, cb*a + sb*b).
inline void MixColumns(float (&g)[4][4], int a, int b, float ca, float sa, float cb, float sb) {
  for (int j = 0; j < 3; ++j) {
    const float va = g[a][j], vb = g[b][j];
    g[a][j] = ca * va + sa * vb;
    g[b][j] = cb * va + sb * vb;
  }
}

}  // namespace

int TMatrix::RotateYaw(float a) {
  const float c = CosDeg(a), s = SinDeg(a);
  MixColumns(grid, 0, 2, c, -s, s, c);  // c0 <- c*c0 - s*c2; c2 <- s*c0 + c*c2
  return 0;
}

int TMatrix::RotatePitch(float a) {
  const float c = CosDeg(a), s = SinDeg(a);
  MixColumns(grid, 1, 2, c, s, -s, c);  // c1 <- c*c1 + s*c2; c2 <- -s*c1 + c*c2
  return 0;
}

int TMatrix::RotateRoll(float a) {
  const float c = CosDeg(a), s = SinDeg(a);
  MixColumns(grid, 0, 1, c, s, -s, c);  // c0 <- c*c0 + s*c1; c1 <- -s*c0 + c*c1
  return 0;
}

int TMatrix::Rotate(float rx, float ry, float rz) {
  RotateYaw(ry);
  RotatePitch(rx);
  RotateRoll(rz);
  return 0;
}

}  // namespace corvane
