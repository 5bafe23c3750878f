// Smoothed vertex normals. Per surface, every vertex gets the normalised sum of
// the unit normals of the faces touching its position; positions within 1e-6
// per axis count as one, so split vertices (texture seams, flat-shaded
// primitives) weld into one smooth normal. Faces count equally, whatever their
// area. Works on the stored arrays (z negated, corners reversed): the cross
// product of the stored corners gives the stored-space normal directly.
#include <cmath>
#include <map>
#include <vector>

#include "engine/geometry/mesh.h"

namespace corvane {

namespace {

struct Pos {
  float x, y, z;
};

// Lexicographic order with a per-axis tolerance: coordinates within 1e-6 of
// each other compare equal.
struct TolerantLess {
  bool operator()(const Pos& a, const Pos& b) const {
    constexpr float kEps = 1e-6f;
    if (std::fabs(a.x - b.x) > kEps) return a.x < b.x;
    if (std::fabs(a.y - b.y) > kEps) return a.y < b.y;
    if (std::fabs(a.z - b.z) > kEps) return a.z < b.z;
    return false;
  }
};

}  // namespace

void SmoothSurfaceNormals(TSurface* surf) {
  const int nv = surf->no_verts;
  const float* coords = surf->vert_coords.data();
  auto pos = [&](int v) { return Pos{coords[v * 3], coords[v * 3 + 1], coords[v * 3 + 2]}; };

  // Position -> slot in `acc`; each vertex remembers its slot once resolved.
  std::map<Pos, int, TolerantLess> slots;
  std::vector<float> acc;
  std::vector<int> slot_of(static_cast<size_t>(nv), -1);
  auto slot = [&](int v) {
    if (slot_of[v] >= 0) return slot_of[v];
    auto [it, added] = slots.try_emplace(pos(v), static_cast<int>(acc.size() / 3));
    if (added) acc.insert(acc.end(), {0.0f, 0.0f, 0.0f});
    return slot_of[v] = it->second;
  };

  for (int t = 0; t < surf->no_tris; ++t) {
    const int c[3] = {surf->tris[t * 3], surf->tris[t * 3 + 1], surf->tris[t * 3 + 2]};
    if (c[0] >= nv || c[1] >= nv || c[2] >= nv) continue;  // corrupt corner: no face
    const Pos p0 = pos(c[0]), p1 = pos(c[1]), p2 = pos(c[2]);
    const float ax = p1.x - p0.x, ay = p1.y - p0.y, az = p1.z - p0.z;
    const float bx = p2.x - p1.x, by = p2.y - p1.y, bz = p2.z - p1.z;
    float nx = ay * bz - az * by, ny = az * bx - ax * bz, nz = ax * by - ay * bx;
    const float len = std::sqrt(nx * nx + ny * ny + nz * nz);
    if (len == 0.0f) continue;  // a zero-area face has no direction
    nx /= len;
    ny /= len;
    nz /= len;
    for (int v : c) {
      float* a = &acc[static_cast<size_t>(slot(v)) * 3];
      a[0] += nx;
      a[1] += ny;
      a[2] += nz;
    }
  }

  for (int v = 0; v < nv; ++v) {
    int s = slot_of[v];
    if (s < 0) {
      auto it = slots.find(pos(v));
      if (it == slots.end()) continue;  // used by no face: normal left as it is
      s = it->second;
    }
    const float* a = &acc[static_cast<size_t>(s) * 3];
    const float len = std::sqrt(a[0] * a[0] + a[1] * a[1] + a[2] * a[2]);
    if (len == 0.0f) continue;
    float* n = &surf->vert_norm[v * 3];
    n[0] = a[0] / len;
    n[1] = a[1] / len;
    n[2] = a[2] / len;
  }
  surf->reset_vbo |= TSurface::kVboNormals;
}

int TMesh::UpdateNormals() {
  for (const Ref<TSurface>& s : surf_list) SmoothSurfaceNormals(s.get());
  return 0;
}

}  // namespace corvane
