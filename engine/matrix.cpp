// TMatrix operations. Rotation steps work on the three basis columns in place,
// which is cheaper than a full matrix product and what every entity refresh uses.
#include "engine/matrix.h"

#include <cmath>
#include <cstring>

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

inline void Yaw(float (&g)[4][4], float c, float s) {
  MixColumns(g, 0, 2, c, -s, s, c);  // c0 <- c*c0 - s*c2; c2 <- s*c0 + c*c2
}
inline void Pitch(float (&g)[4][4], float c, float s) {
  MixColumns(g, 1, 2, c, s, -s, c);  // c1 <- c*c1 + s*c2; c2 <- -s*c1 + c*c2
}
inline void Roll(float (&g)[4][4], float c, float s) {
  MixColumns(g, 0, 1, c, s, -s, c);  // c0 <- c*c0 + s*c1; c1 <- -s*c0 + c*c1
}

}  // namespace

TRotationSines TRotationSines::Of(float rx, float ry, float rz) {
  return {CosDeg(ry), SinDeg(ry), CosDeg(rx), SinDeg(rx), CosDeg(rz), SinDeg(rz)};
}

int TMatrix::RotateYaw(float a) {
  Yaw(grid, CosDeg(a), SinDeg(a));
  return 0;
}

int TMatrix::RotatePitch(float a) {
  Pitch(grid, CosDeg(a), SinDeg(a));
  return 0;
}

int TMatrix::RotateRoll(float a) {
  Roll(grid, CosDeg(a), SinDeg(a));
  return 0;
}

int TMatrix::Rotate(float rx, float ry, float rz) {
  return Rotate(TRotationSines::Of(rx, ry, rz));
}

int TMatrix::Rotate(const TRotationSines& r) {
  Yaw(grid, r.yaw_c, r.yaw_s);
  Pitch(grid, r.pitch_c, r.pitch_s);
  Roll(grid, r.roll_c, r.roll_s);
  return 0;
}

namespace {

// Four floats in one register: a column of the grid, rows 0..3.
typedef float Column __attribute__((vector_size(16)));

inline Column Load(const float (&c)[4]) {
  Column v;
  std::memcpy(&v, c, sizeof v);
  return v;
}

inline void Store(float (&c)[4], Column v) {
  std::memcpy(c, &v, sizeof v);
}

}  // namespace

int TMatrix::Compose(const TMatrix& parent, float px, float py, float pz,
                     const TRotationSines& r, float sx, float sy, float sz) {
  // Translate, Rotate and Scale on whole columns: each of rows 0..2 sees the
  // same single-precision operations in the same order as in those methods
  // (so the same bits); row 3, which they leave alone, is the parent's.
  const Column p0 = Load(parent.grid[0]), p1 = Load(parent.grid[1]), p2 = Load(parent.grid[2]),
               p3 = Load(parent.grid[3]);
  Column c0 = p0, c1 = p1, c2 = p2;
  Column t = p3 + ((px * c0 + py * c1) + pz * c2);
  // Yaw: c0 <- c*c0 - s*c2; c2 <- s*c0 + c*c2.
  Column a = r.yaw_c * c0 + (-r.yaw_s) * c2, b = r.yaw_s * c0 + r.yaw_c * c2;
  c0 = a;
  c2 = b;
  // Pitch: c1 <- c*c1 + s*c2; c2 <- -s*c1 + c*c2.
  a = r.pitch_c * c1 + r.pitch_s * c2;
  b = (-r.pitch_s) * c1 + r.pitch_c * c2;
  c1 = a;
  c2 = b;
  // Roll: c0 <- c*c0 + s*c1; c1 <- -s*c0 + c*c1.
  a = r.roll_c * c0 + r.roll_s * c1;
  b = (-r.roll_s) * c0 + r.roll_c * c1;
  c0 = a * sx;
  c1 = b * sy;
  c2 = c2 * sz;
  c0[3] = p0[3];
  c1[3] = p1[3];
  c2[3] = p2[3];
  t[3] = p3[3];
  Store(grid[0], c0);  // `parent` may be this matrix: it is read in full above
  Store(grid[1], c1);
  Store(grid[2], c2);
  Store(grid[3], t);
  return 0;
}

}  // namespace corvane
