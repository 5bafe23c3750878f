// Smoothed vertex normals. Per surface, every vertex gets the normalised sum of
// the unit normals of the faces touching its position; positions within 1e-6
// per axis count as one, so split vertices (texture seams, flat-shaded
// primitives) weld into one smooth normal. Faces count equally, whatever their
// area. Works on the stored arrays (z negated, corners reversed): the cross
// product of the stored corners gives the stored-space normal directly.
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <map>
#include <memory_resource>
#include <utility>
#include <vector>

#include "engine/geometry/mesh.h"

namespace corvane {

namespace {

constexpr float kEps = 1e-6f;  // per-axis welding tolerance

struct Pos {
  float x, y, z;
};

// Lexicographic order with a per-axis tolerance: coordinates within 1e-6 of
// each other compare equal.
struct TolerantLess {
  bool operator()(const Pos& a, const Pos& b) const {
    if (std::fabs(a.x - b.x) > kEps) return a.x < b.x;
    if (std::fabs(a.y - b.y) > kEps) return a.y < b.y;
    if (std::fabs(a.z - b.z) > kEps) return a.z < b.z;
    return false;
  }
};

// Within kEps of each other on every axis.
bool Near(const float* p, const float* q) {
  return std::fabs(p[0] - q[0]) <= kEps && std::fabs(p[1] - q[1]) <= kEps &&
         std::fabs(p[2] - q[2]) <= kEps;
}

struct Key {
  float c[3];  // x, y, z
  int id;      // vertex, or distinct position
};

// Sorts by axes A, A + 1, .. 2, in that order of precedence.
template <int A>
void SortFrom(Key* b, Key* e) {
  std::sort(b, e, [](const Key& p, const Key& q) {
    for (int k = A; k < 2; ++k)
      if (p.c[k] != q.c[k]) return p.c[k] < q.c[k];
    return p.c[2] < q.c[2];
  });
}

// Union-find over positions 0..n-1 joined by their near pairs. A set is a
// class when it is near all through: k positions, k (k - 1) / 2 near pairs.
class NearSets {
 public:
  void Reset(size_t n) {
    root_.resize(n);
    for (size_t i = 0; i < n; ++i) root_[i] = static_cast<int>(i);
    pairs_.clear();
  }
  void Join(int i, int j) {
    pairs_.emplace_back(i, j);
    const int ri = Find(i), rj = Find(j);
    root_[static_cast<size_t>(std::max(ri, rj))] = std::min(ri, rj);
  }
  bool Joined() const { return !pairs_.empty(); }
  // Numbers the classes on from `classes`, in the order of their first
  // positions; `out(i, c)` gets each position's class. False when a set is
  // not near all through.
  template <class Out>
  bool Number(int& classes, Out out) {
    const size_t n = root_.size();
    members_.assign(n, 0);
    near_.assign(n, 0);
    class_.assign(n, -1);
    for (size_t i = 0; i < n; ++i) ++members_[static_cast<size_t>(Find(static_cast<int>(i)))];
    for (const auto& [i, j] : pairs_) ++near_[static_cast<size_t>(Find(i))];
    for (size_t i = 0; i < n; ++i) {
      const auto r = static_cast<size_t>(Find(static_cast<int>(i)));
      if (r == i) {  // the first of its set (roots are the lowest members)
        if (near_[i] != members_[i] * (members_[i] - 1) / 2) return false;
        class_[i] = classes++;
      } else {
        class_[i] = class_[r];
      }
      out(i, class_[i]);
    }
    return true;
  }

 private:
  int Find(int i) {
    while (root_[static_cast<size_t>(i)] != i)
      i = root_[static_cast<size_t>(i)] = root_[static_cast<size_t>(root_[static_cast<size_t>(i)])];
    return i;
  }

  std::vector<int> root_;
  std::vector<std::pair<int, int>> pairs_;
  std::vector<std::int64_t> members_, near_;
  std::vector<int> class_;
};

// The classes of NearGrid (below) found by sorting instead, for positions
// crowded into a few grid cells (a model a few tolerance widths across),
// where the grid would compare most pairs.
//
// The positions are split into groups one axis after the other: sorted on the
// axis, a gap of more than kEps between neighbours separates positions that
// can never be near. A group whose whole extent on every axis is within kEps
// is a class at once; any other last-level group has its pairs compared.
class NearClasses {
 public:
  // `keys`: distinct positions (ids 0..n-1) sorted by x, y, z. False when the
  // nearness is not an equivalence or the comparisons would exceed their
  // budget (then the map's n log n is the cheaper way anyway).
  bool Run(std::vector<Key>& keys) {
    class_of_.assign(keys.size(), -1);
    budget_ = 32 * keys.size() + 4096;
    return Split(keys.data(), keys.data() + keys.size(), 0, true);
  }
  const std::vector<int>& class_of() const { return class_of_; }
  int classes() const { return classes_; }

 private:
  // [b, e) is sorted by axes `axis`.. 2; `tight`: every pair is near on the
  // axes before `axis`.
  bool Split(Key* b, Key* e, int axis, bool tight) {
    for (Key* g = b; g < e;) {
      Key* h = g + 1;
      while (h < e && h->c[axis] - (h - 1)->c[axis] <= kEps) ++h;
      if (h - g == 1) {
        class_of_[static_cast<size_t>(g->id)] = classes_++;
      } else {
        const bool one_value = (h - 1)->c[axis] == g->c[axis];
        const bool t = tight && (h - 1)->c[axis] - g->c[axis] <= kEps;
        if (axis < 2) {
          if (!one_value) {  // else already sorted by the axes that follow
            if (axis == 0)
              SortFrom<1>(g, h);
            else
              SortFrom<2>(g, h);
          }
          if (!Split(g, h, axis + 1, t)) return false;
        } else if (t) {
          for (Key* k = g; k < h; ++k) class_of_[static_cast<size_t>(k->id)] = classes_;
          ++classes_;
        } else if (!Compare(g, h)) {
          return false;
        }
      }
      g = h;
    }
    return true;
  }

  // A group sorted by z whose pairs are not all near: each pair within kEps
  // in z is compared; the classes are the connected sets, each of which must
  // be near all through (k positions, k (k - 1) / 2 near pairs).
  bool Compare(Key* b, Key* e) {
    const auto m = static_cast<size_t>(e - b);
    sets_.Reset(m);
    for (size_t i = 0; i < m; ++i) {
      for (size_t j = i + 1; j < m && b[j].c[2] - b[i].c[2] <= kEps; ++j) {
        if (--budget_ == 0) return false;
        if (Near(b[i].c, b[j].c)) sets_.Join(static_cast<int>(i), static_cast<int>(j));
      }
    }
    return sets_.Number(classes_,
                        [&](size_t i, int c) { class_of_[static_cast<size_t>(b[i].id)] = c; });
  }

  std::vector<int> class_of_;  // by distinct position
  int classes_ = 0;
  size_t budget_ = 0;
  NearSets sets_;
};

// Slots by classes of near positions (NearClasses); all coordinates must be
// finite. False when the fast path cannot be used.
bool ClassSlots(const float* coords, int nv, std::vector<int>& slot_of, int& slot_count) {
  std::vector<Key> keys(static_cast<size_t>(nv));
  for (int v = 0; v < nv; ++v) {
    const float* p = coords + v * 3;
    // Infinite coordinates compare as near to each other (their difference
    // is NaN): left to the map, like NaN.
    if (!std::isfinite(p[0]) || !std::isfinite(p[1]) || !std::isfinite(p[2])) return false;
    // +0 for -0, so the two zeros sort as one position, as they compare.
    keys[static_cast<size_t>(v)] = {{p[0] + 0.0f, p[1] + 0.0f, p[2] + 0.0f}, v};
  }
  SortFrom<0>(keys.data(), keys.data() + keys.size());
  // One key per distinct position, numbered in order; each vertex's number.
  slot_of.assign(static_cast<size_t>(nv), -1);
  size_t n = 0;
  for (size_t i = 0; i < keys.size(); ++i) {
    const Key k = keys[i];  // a copy: keys[n] may be this very key
    if (n == 0 || keys[n - 1].c[0] != k.c[0] || keys[n - 1].c[1] != k.c[1] ||
        keys[n - 1].c[2] != k.c[2]) {
      keys[n] = {{k.c[0], k.c[1], k.c[2]}, static_cast<int>(n)};
      ++n;
    }
    slot_of[static_cast<size_t>(k.id)] = static_cast<int>(n) - 1;
  }
  keys.resize(n);
  NearClasses near;
  if (!near.Run(keys)) return false;
  for (int& s : slot_of) s = near.class_of()[static_cast<size_t>(s)];
  slot_count = near.classes();
  return true;
}

// Classes of near positions (within kEps of each other on every axis), when
// the nearness is an equivalence: within each class every position is near
// every other, and none is near one outside its class. Then each class is one
// welded position whatever order the faces name them in, which is what the
// tolerant map gives; chains (a near b near c, a not near c), where that
// order decides, are left to the map.
//
// The positions go into a grid of cubic cells kept in a hash table, each
// cell holding a list of its distinct positions. A near position lies in one
// of the cells that the box of +-kReach around a position touches: its own
// cell for all but the few within kReach of a cell border. So each position
// is compared only with the others of its own cell (and of at most seven
// neighbours), and the whole costs a hash probe and a few comparisons per
// vertex.
class NearGrid {
 public:
  enum Result {
    kClasses,  // `slot_of` holds each vertex's class
    kMap,      // a coordinate is not finite or the nearness is not an equivalence
    kCrowded,  // the comparisons would exceed their budget (many positions in a few cells)
  };
  Result Run(const float* coords, int nv, std::vector<int>& slot_of, int& slot_count) {
    slot_of.assign(static_cast<size_t>(nv), -1);
    slot_count = 0;
    if (nv == 0) return kClasses;
    if (!Frame(coords, nv)) return kMap;
    budget_ = 32 * static_cast<size_t>(nv) + 4096;
    size_t cap = 16;
    while (cap < static_cast<size_t>(nv) + static_cast<size_t>(nv) / 2) cap *= 2;
    table_.assign(cap, -1);
    mask_ = cap - 1;
    shift_ = 64 - std::countr_zero(cap);
    pos_.clear();
    cell_.clear();
    entry_.clear();
    next_.clear();
    for (int v = 0; v < nv; ++v) {
      // +0 for -0: the two zeros compare equal, so they must share a cell.
      const float p[3] = {coords[v * 3] + 0.0f, coords[v * 3 + 1] + 0.0f, coords[v * 3 + 2] + 0.0f};
      const Cell c = {CellOf(p[0], 0), CellOf(p[1], 1), CellOf(p[2], 2)};
      const size_t entry = Probe(c);
      int& head = table_[entry];
      int d = head;
      for (; d >= 0; d = next_[static_cast<size_t>(d)]) {
        const float* q = &pos_[static_cast<size_t>(d) * 3];
        if (q[0] == p[0] && q[1] == p[1] && q[2] == p[2]) break;
        if (--budget_ == 0) return kCrowded;
      }
      if (d < 0) {  // a new distinct position, first in its cell's list
        d = static_cast<int>(next_.size());
        pos_.insert(pos_.end(), p, p + 3);
        cell_.push_back(c);
        entry_.push_back(entry);
        next_.push_back(head);
        head = d;
      }
      slot_of[static_cast<size_t>(v)] = d;
    }
    if (const Result r = Classes(); r != kClasses) return r;
    for (int& s : slot_of) s = class_of_[static_cast<size_t>(s)];
    slot_count = classes_;
    return kClasses;
  }

 private:
  // Beyond the reach of any pair that compares near: kEps plus the rounding
  // of the float difference, with room to spare (units).
  static constexpr double kReach = 2e-6;
  // Cells are offset by this much (in cells) so the round coordinates of
  // modelled parts (multiples of 1/16, 1/10) do not lie on cell borders; it
  // is above 1 so every cell number is positive and truncation is floor.
  static constexpr double kShift = 1.318309886;

  struct Cell {
    std::int32_t c[3];
    bool operator==(const Cell&) const = default;
  };

  // The grid: origin at the smallest coordinates, cells a power of two wide
  // (so scaling is exact) near extent / sqrt(vertices) / 16: a surface
  // spreads its positions over an area, and a finer grid leaves most cells
  // with one position. At least 2^-17 wide (twice the box of +-kReach, so a
  // box touches at most two cells per axis), and few enough that cell
  // numbers stay below 2^24. Monotonic in the coordinate, so a position
  // within kReach of another lies in the cells between those of its box's
  // corners.
  bool Frame(const float* coords, int nv) {
    double extent = 0;
    for (int a = 0; a < 3; ++a) {
      float lo = coords[a], hi = coords[a];
      for (int v = 0; v < nv; ++v) {
        const float x = coords[v * 3 + a];
        // Infinite coordinates compare as near to each other (their
        // difference is NaN): left to the map, like NaN.
        if (!std::isfinite(x)) return false;
        lo = std::min(lo, x);
        hi = std::max(hi, x);
      }
      origin_[a] = lo;
      extent = std::max(extent, static_cast<double>(hi) - static_cast<double>(lo));
    }
    int e = 0;
    std::frexp(extent / std::sqrt(static_cast<double>(nv)) / 16, &e);
    e = std::max(e, -17);
    while (std::ldexp(extent, -e) > double{1 << 24}) ++e;
    scale_ = std::ldexp(1.0, -e);
    return true;
  }

  std::int32_t CellAt(double x, int axis) const {
    return static_cast<std::int32_t>((x - origin_[axis]) * scale_ + kShift);
  }
  std::int32_t CellOf(float x, int axis) const { return CellAt(static_cast<double>(x), axis); }

  // The table entry of cell `c`: its list head, or the empty entry it would take.
  size_t Probe(const Cell& c) const {
    // The top bits of a multiplicative hash: cell numbers on a lattice (a
    // model's round coordinates) share their low bits.
    const std::uint64_t k = static_cast<std::uint32_t>(c.c[0]) * 0x9E3779B97F4A7C15ull +
                            static_cast<std::uint32_t>(c.c[1]) * 0xC2B2AE3D27D4EB4Full +
                            static_cast<std::uint32_t>(c.c[2]);
    const auto h = static_cast<size_t>((k * 0x9E3779B97F4A7C15ull) >> shift_);
    for (size_t i = h & mask_;; i = (i + 1) & mask_) {
      const int d = table_[i];
      if (d < 0 || cell_[static_cast<size_t>(d)] == c) return i;
    }
  }

  // Near pairs among the distinct positions (each found once, from the
  // lower-numbered one), joined into sets that must be near all through.
  Result Classes() {
    const size_t n = next_.size();
    sets_.Reset(n);
    for (size_t d = 0; d < n; ++d) {
      const float* p = &pos_[d * 3];
      std::int32_t lo[3], hi[3];
      bool alone = true;  // the box stays in its own cell
      for (int a = 0; a < 3; ++a) {
        lo[a] = CellAt(static_cast<double>(p[a]) - kReach, a);
        hi[a] = CellAt(static_cast<double>(p[a]) + kReach, a);
        alone = alone && lo[a] == hi[a];
      }
      // Alone in its cell and out of reach of the others: a class of its own.
      if (alone && table_[entry_[d]] == static_cast<int>(d) && next_[d] < 0) continue;
      for (std::int32_t x = lo[0]; x <= hi[0]; ++x)
        for (std::int32_t y = lo[1]; y <= hi[1]; ++y)
          for (std::int32_t z = lo[2]; z <= hi[2]; ++z) {
            for (int q = table_[Probe({{x, y, z}})]; q >= 0; q = next_[static_cast<size_t>(q)]) {
              if (q <= static_cast<int>(d)) continue;
              if (--budget_ == 0) return kCrowded;
              if (Near(p, &pos_[static_cast<size_t>(q) * 3])) sets_.Join(static_cast<int>(d), q);
            }
          }
    }
    class_of_.resize(n);
    classes_ = 0;
    if (!sets_.Joined()) {  // every distinct position is a class of its own
      for (size_t i = 0; i < n; ++i) class_of_[i] = static_cast<int>(i);
      classes_ = static_cast<int>(n);
      return kClasses;
    }
    return sets_.Number(classes_, [&](size_t i, int c) { class_of_[i] = c; }) ? kClasses : kMap;
  }

  float origin_[3] = {0, 0, 0};
  double scale_ = 1;  // cells per unit
  size_t budget_ = 0;
  std::vector<int> table_;  // list head per entry, -1 empty
  size_t mask_ = 0;
  int shift_ = 64;  // 64 - log2 of the table size
  // Distinct positions: coordinates, cell, its table entry and the next in
  // the cell's list.
  std::vector<float> pos_;
  std::vector<Cell> cell_;
  std::vector<size_t> entry_;
  std::vector<int> next_;
  NearSets sets_;
  std::vector<int> class_of_;  // by distinct position
  int classes_ = 0;
};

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
  NearGrid::Result r = NearGrid().Run(coords, nv, slot_of, slot_count);
  // Crowded cells (a model smaller than a few cells) take the sorted split,
  // which finds the same classes.
  if (r == NearGrid::kCrowded && ClassSlots(coords, nv, slot_of, slot_count))
    r = NearGrid::kClasses;
  if (r == NearGrid::kClasses) {
    std::vector<float> acc(static_cast<size_t>(slot_count) * 3, 0.0f);
    Accumulate(
        surf, coords, [&](int v) { return slot_of[static_cast<size_t>(v)]; }, acc);
    WriteNormals(
        surf, [&](int v) { return slot_of[static_cast<size_t>(v)]; }, acc);
    return;
  }
  auto pos = [&](int v) { return Pos{coords[v * 3], coords[v * 3 + 1], coords[v * 3 + 2]}; };

  // Position -> slot in `acc`; each vertex remembers its slot once resolved.
  // The nodes (48 bytes each, one per welded position at most) come from one
  // arena freed at once, not one heap block each; the tree is std::map's own.
  std::pmr::monotonic_buffer_resource arena(static_cast<size_t>(nv) * 48 + 64);
  std::pmr::map<Pos, int, TolerantLess> slots(&arena);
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
