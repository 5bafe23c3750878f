// Smoothed vertex normals. Per surface, every vertex gets the normalised sum of
// the unit normals of the faces touching its position; positions within 1e-6
// per axis count as one, so split vertices (texture seams, flat-shaded
// primitives) weld into one smooth normal. Faces count equally, whatever their
// area. Works on the stored arrays (z negated, corners reversed): the cross
// product of the stored corners gives the stored-space normal directly.
#include <algorithm>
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

// Slots by exact position, when that gives the same welding as the tolerant
// comparison: no two different positions of the surface lie within the
// tolerance of each other on every axis (and none is NaN). Sorting is much
// cheaper than the tolerant map; the map remains for surfaces where
// near-equal positions must be welded. False when the fast path cannot be used.
bool ExactSlots(const float* coords, int nv, std::vector<int>& slot_of, int& slot_count) {
  constexpr float kEps = 1e-6f;
  struct Key {
    float x, y, z;
    int v;
  };
  std::vector<Key> keys(static_cast<size_t>(nv));
  for (int v = 0; v < nv; ++v) {
    const float* p = coords + v * 3;
    if (std::isnan(p[0]) || std::isnan(p[1]) || std::isnan(p[2])) return false;
    // +0 for -0, so the two zeros sort as one position, as they compare.
    keys[static_cast<size_t>(v)] = {p[0] + 0.0f, p[1] + 0.0f, p[2] + 0.0f, v};
  }
  std::sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) {
    if (a.x != b.x) return a.x < b.x;
    if (a.y != b.y) return a.y < b.y;
    return a.z < b.z;
  });
  std::vector<Key> distinct;  // one key per distinct position, ascending
  distinct.reserve(keys.size());
  slot_of.assign(static_cast<size_t>(nv), -1);
  for (const Key& k : keys) {
    if (distinct.empty() || distinct.back().x != k.x || distinct.back().y != k.y ||
        distinct.back().z != k.z)
      distinct.push_back(k);
    slot_of[static_cast<size_t>(k.v)] = static_cast<int>(distinct.size()) - 1;
  }
  // Where each run of equal x, and of equal x and y, ends: past a position
  // too far from `a` in y (or z) the rest of its run is farther still, so the
  // scan jumps over it. Without the jumps a flat wall (one x for every
  // position) compares every pair.
  const size_t n = distinct.size();
  std::vector<size_t> x_end(n), xy_end(n);
  for (size_t i = n; i-- > 0;) {
    const bool same_x = i + 1 < n && distinct[i + 1].x == distinct[i].x;
    x_end[i] = same_x ? x_end[i + 1] : i + 1;
    xy_end[i] = same_x && distinct[i + 1].y == distinct[i].y ? xy_end[i + 1] : i + 1;
  }
  for (size_t i = 0; i < n; ++i) {
    const Key& a = distinct[i];
    for (size_t j = i + 1; j < n && distinct[j].x - a.x <= kEps;) {
      const Key& b = distinct[j];
      if (b.y - a.y > kEps) {
        j = x_end[j];
      } else if (b.z - a.z > kEps) {
        j = xy_end[j];
      } else if (a.y - b.y <= kEps && a.z - b.z <= kEps) {
        return false;
      } else {
        ++j;
      }
    }
  }
  slot_count = static_cast<int>(distinct.size());
  return true;
}

// Adds each face's unit normal to the slots of its three corners.
template <class SlotOf>
void Accumulate(const TSurface* surf, const float* coords, SlotOf slot, std::vector<float>& acc) {
  const int nv = surf->no_verts;
  for (int t = 0; t < surf->no_tris; ++t) {
    const int c[3] = {surf->tris[t * 3], surf->tris[t * 3 + 1], surf->tris[t * 3 + 2]};
    if (c[0] >= nv || c[1] >= nv || c[2] >= nv) continue;  // corrupt corner: no face
    const float* p0 = coords + c[0] * 3;
    const float* p1 = coords + c[1] * 3;
    const float* p2 = coords + c[2] * 3;
    const float ax = p1[0] - p0[0], ay = p1[1] - p0[1], az = p1[2] - p0[2];
    const float bx = p2[0] - p1[0], by = p2[1] - p1[1], bz = p2[2] - p1[2];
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
}

// Writes each vertex's normalised slot sum (slot -1 or a zero sum: unchanged).
template <class SlotFind>
void WriteNormals(TSurface* surf, SlotFind find, const std::vector<float>& acc) {
  for (int v = 0; v < surf->no_verts; ++v) {
    const int s = find(v);
    if (s < 0) continue;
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

}  // namespace

void SmoothSurfaceNormals(TSurface* surf) {
  const int nv = surf->no_verts;
  const float* coords = surf->vert_coords.data();
  std::vector<int> slot_of;
  int slot_count = 0;
  if (ExactSlots(coords, nv, slot_of, slot_count)) {
    std::vector<float> acc(static_cast<size_t>(slot_count) * 3, 0.0f);
    Accumulate(
        surf, coords, [&](int v) { return slot_of[static_cast<size_t>(v)]; }, acc);
    WriteNormals(
        surf, [&](int v) { return slot_of[static_cast<size_t>(v)]; }, acc);
    return;
  }
  auto pos = [&](int v) { return Pos{coords[v * 3], coords[v * 3 + 1], coords[v * 3 + 2]}; };

  // Position -> slot in `acc`; each vertex remembers its slot once resolved.
  std::map<Pos, int, TolerantLess> slots;
  std::vector<float> acc;
  slot_of.assign(static_cast<size_t>(nv), -1);
  auto slot = [&](int v) {
    if (slot_of[v] >= 0) return slot_of[v];
    auto [it, added] = slots.try_emplace(pos(v), static_cast<int>(acc.size() / 3));
    if (added) acc.insert(acc.end(), {0.0f, 0.0f, 0.0f});
    return slot_of[v] = it->second;
  };
  Accumulate(surf, coords, slot, acc);
  WriteNormals(
      surf,
      [&](int v) {
        if (slot_of[v] >= 0) return slot_of[v];
        const auto it = slots.find(pos(v));
        return it == slots.end() ? -1 : it->second;  // used by no face: left as it is
      },
      acc);
}

int TMesh::UpdateNormals() {
  for (const Ref<TSurface>& s : surf_list) SmoothSurfaceNormals(s.get());
  return 0;
}

}  // namespace corvane
