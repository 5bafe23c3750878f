// Scene-graph costs on trees of pivots, ten children per node (node i hangs
// below node (i - 1) / 10), each node placed and turned a little.
//
// The comparison (run after the Google Benchmark cases below): at 1k, 10k,
// 100k and 1M entities, one refresh is "turn the root by one degree of yaw,
// then read the global position of every leaf", done by
//   Corvane   TurnEntity on the root (recomposes every descendant's matrix),
//             EntityX/Y/Z(1) of every leaf
//   Irrlicht  Irrlicht 1.8's empty scene nodes on the same tree: setRotation
//             on the root, OnAnimate from it (what its scene manager does each
//             frame), getAbsolutePosition of every leaf
//   floor     the same tree in plain arrays in creation order (parents first),
//             each node's local matrix computed once and kept: one affine
//             product per node, no tree walk
// The three sides run in turn, round after round (CPU time of this thread),
// and the table gives each side's median time per entity. The leaves' global
// positions are compared between the sides before and after the rounds.
// Options: --sizes=1000,10000 (default 1000,10000,100000,1000000),
// --rounds=N (default 7). The ratios are printed last.
//
// Google Benchmark cases on the 10k tree: global positioning of the leaves
// and TFormPoint into and out of a leaf's space ("per_entity" counter).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include "bench/peers/irrlicht_tree.h"
#include "engine/global.h"
#include "engine/pivot.h"

namespace {

using corvane::TEntity;
using corvane::TMatrix;
using corvane::TPivot;

constexpr int kFanOut = 10;

// Node i's place in application space: position and (pitch, yaw, roll).
void Shape(int i, float (&pos)[3], float (&rot)[3]) {
  pos[0] = static_cast<float>(i % 7);
  pos[1] = 1.0f;
  pos[2] = static_cast<float>(i % 5);
  rot[0] = static_cast<float>(i % 11);
  rot[1] = static_cast<float>(i % 13);
  rot[2] = 0.0f;
}

int ParentOf(int i) {
  return i == 0 ? -1 : (i - 1) / kFanOut;
}

struct Tree {
  std::vector<TPivot*> nodes;
  std::vector<TPivot*> leaves;

  explicit Tree(int size) {
    nodes.reserve(static_cast<size_t>(size));
    for (int i = 0; i < size; ++i) {
      const int up = ParentOf(i);
      TPivot* p = TPivot::CreatePivot(up < 0 ? nullptr : nodes[static_cast<size_t>(up)]);
      float pos[3], rot[3];
      Shape(i, pos, rot);
      p->PositionEntity(pos[0], pos[1], pos[2], 0);
      p->RotateEntity(rot[0], rot[1], rot[2], 0);
      nodes.push_back(p);
    }
    for (TPivot* p : nodes) {
      if (p->child_list.empty()) leaves.push_back(p);
    }
  }
  ~Tree() { corvane::TGlobal::ClearWorld(1, 0, 0); }
};

void PerEntity(benchmark::State& state, size_t per_iteration) {
  state.counters["per_entity"] =
      benchmark::Counter(static_cast<double>(state.iterations() * per_iteration),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_PositionLeavesGlobal(benchmark::State& state) {
  Tree tree(10000);
  float t = 0;
  for (auto _ : state) {
    t += 0.5f;
    for (TPivot* leaf : tree.leaves) leaf->PositionEntity(t, 2.0f, -t, 1);
    benchmark::DoNotOptimize(tree.leaves.back()->px);
  }
  PerEntity(state, tree.leaves.size());
}
BENCHMARK(BM_PositionLeavesGlobal)->Unit(benchmark::kMicrosecond);

void BM_TFormPointLeaves(benchmark::State& state) {
  Tree tree(10000);
  for (auto _ : state) {
    for (TPivot* leaf : tree.leaves) {
      TEntity::TFormPoint(1.0f, 2.0f, 3.0f, leaf, nullptr);
      TEntity::TFormPoint(TEntity::tformed_x, TEntity::tformed_y, TEntity::tformed_z, nullptr,
                          leaf);
    }
    benchmark::DoNotOptimize(TEntity::tformed_x);
  }
  PerEntity(state, tree.leaves.size());
}
BENCHMARK(BM_TFormPointLeaves)->Unit(benchmark::kMicrosecond);

// ---- The side-by-side comparison ----

double ThreadSeconds() {
  timespec ts{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

// The floor: local matrices composed once (stored convention, as the engine
// keeps them), global ones by one affine product per node in array order.
struct Floor {
  std::vector<int> parent;
  std::vector<TMatrix> local, world;
  std::vector<int> leaves;
  float root_yaw = 0;
  float root_pos[3] = {}, root_pitch = 0;

  explicit Floor(int size) : parent(static_cast<size_t>(size)), local(parent.size()),
                             world(parent.size()) {
    std::vector<bool> has_child(parent.size());
    for (int i = 0; i < size; ++i) {
      float pos[3], rot[3];
      Shape(i, pos, rot);
      parent[static_cast<size_t>(i)] = ParentOf(i);
      if (i > 0) has_child[static_cast<size_t>(ParentOf(i))] = true;
      Local(local[static_cast<size_t>(i)], pos, rot[0], rot[1]);
      if (i == 0) {
        std::copy(pos, pos + 3, root_pos);
        root_pitch = rot[0];
        root_yaw = rot[1];
      }
    }
    for (int i = 0; i < size; ++i)
      if (!has_child[static_cast<size_t>(i)]) leaves.push_back(i);
    Refresh();
  }

  static void Local(TMatrix& m, const float (&pos)[3], float pitch, float yaw) {
    m.LoadIdentity();
    m.Translate(pos[0], pos[1], -pos[2]);
    m.Rotate(-pitch, yaw, 0.0f);
  }

  // out = a x b over rows 0..2 (both affine), as TMatrix::Multiply.
  static void Product(const TMatrix& a, const TMatrix& b, TMatrix& out) {
    for (int i = 0; i < 4; ++i)
      for (int j = 0; j < 3; ++j)
        out.grid[i][j] = b.grid[i][0] * a.grid[0][j] + b.grid[i][1] * a.grid[1][j] +
                         b.grid[i][2] * a.grid[2][j] + b.grid[i][3] * a.grid[3][j];
    for (int i = 0; i < 4; ++i) out.grid[i][3] = a.grid[i][3];
  }

  void Refresh() {
    world[0] = local[0];
    for (size_t i = 1; i < parent.size(); ++i)
      Product(world[static_cast<size_t>(parent[i])], local[i], world[i]);
  }

  void TurnRoot(float yaw) {
    root_yaw += yaw;
    Local(local[0], root_pos, root_pitch, root_yaw);
    Refresh();
  }

  void Position(int i, float (&out)[3]) const {
    const TMatrix& m = world[static_cast<size_t>(i)];
    out[0] = m.grid[3][0];
    out[1] = m.grid[3][1];
    out[2] = -m.grid[3][2];
  }
};

// The Irrlicht tree: Irrlicht's yaw turns the other way round from ours
// (pitch, roll and positions agree), hence the sign.
void BuildIrrlicht(irrpeer::IrrlichtTree& irr, int size) {
  for (int i = 0; i < size; ++i) {
    float pos[3], rot[3];
    Shape(i, pos, rot);
    const float irr_rot[3] = {rot[0], -rot[1], rot[2]};
    irr.Add(ParentOf(i), pos, irr_rot);
  }
}

// The largest difference between the sides' leaf positions, as a fraction of
// the largest coordinate.
double Disagreement(const Tree& ours, const irrpeer::IrrlichtTree& irr, const Floor& floor) {
  double worst = 0, extent = 1e-30;
  for (size_t k = 0; k < ours.leaves.size(); ++k) {
    TPivot* leaf = ours.leaves[k];
    const float a[3] = {leaf->EntityX(1), leaf->EntityY(1), leaf->EntityZ(1)};
    float b[3], c[3];
    irr.Position(floor.leaves[k], b);
    floor.Position(floor.leaves[k], c);
    for (int d = 0; d < 3; ++d) {
      extent = std::max(extent, static_cast<double>(std::fabs(a[d])));
      worst = std::max({worst, static_cast<double>(std::fabs(a[d] - b[d])),
                        static_cast<double>(std::fabs(a[d] - c[d]))});
    }
  }
  return worst / extent;
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

struct Row {
  int size = 0;
  double ours = 0, irr = 0, floor = 0;  // median ns per entity
  double disagreement = 0;
};

// Times `refreshes` refreshes of one side; ns per entity.
template <class Refresh>
double Time(int refreshes, int size, Refresh&& refresh) {
  const double start = ThreadSeconds();
  for (int r = 0; r < refreshes; ++r) refresh();
  return (ThreadSeconds() - start) * 1e9 / (static_cast<double>(refreshes) * size);
}

Row Compare(int size, int rounds) {
  Row row;
  row.size = size;
  Tree ours(size);
  irrpeer::IrrlichtTree irr;
  BuildIrrlicht(irr, size);
  Floor floor(size);
  double check = 0;  // keeps the leaf reads alive
  const auto leaf_count = static_cast<int>(floor.leaves.size());

  auto ours_refresh = [&] {
    ours.nodes[0]->TurnEntity(0, 1, 0, 0);
    double sum = 0;
    for (TPivot* leaf : ours.leaves)
      sum += static_cast<double>(leaf->EntityX(1)) + leaf->EntityY(1) + leaf->EntityZ(1);
    check += sum;
  };
  auto irr_refresh = [&] {
    irr.TurnRoot(-1);
    check += irr.SumPositions(floor.leaves.data(), leaf_count);
  };
  auto floor_refresh = [&] {
    floor.TurnRoot(1);
    double sum = 0;
    for (int leaf : floor.leaves) {
      const TMatrix& m = floor.world[static_cast<size_t>(leaf)];
      sum += static_cast<double>(m.grid[3][0]) + m.grid[3][1] - m.grid[3][2];
    }
    check += sum;
  };

  row.disagreement = Disagreement(ours, irr, floor);
  // About 20 ms per side and round at 20 ns per entity.
  const int refreshes = std::max(1, 1000000 / size);
  std::vector<double> t_ours, t_irr, t_floor;
  for (int r = 0; r < rounds; ++r) {
    t_ours.push_back(Time(refreshes, size, ours_refresh));
    t_irr.push_back(Time(refreshes, size, irr_refresh));
    t_floor.push_back(Time(refreshes, size, floor_refresh));
  }
  row.disagreement = std::max(row.disagreement, Disagreement(ours, irr, floor));
  row.ours = Median(t_ours);
  row.irr = Median(t_irr);
  row.floor = Median(t_floor);
  benchmark::DoNotOptimize(check);
  return row;
}

std::vector<int> ParseSizes(const char* text) {
  std::vector<int> sizes;
  for (const char* p = text; *p;) {
    char* end = nullptr;
    const long v = std::strtol(p, &end, 10);
    if (end == p) break;
    if (v > 0 && v <= 10000000) sizes.push_back(static_cast<int>(v));
    p = *end == ',' ? end + 1 : end;
  }
  return sizes;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<int> sizes = {1000, 10000, 100000, 1000000};
  int rounds = 7;
  std::vector<char*> rest;
  for (int i = 0; i < argc; ++i) {
    if (std::strncmp(argv[i], "--sizes=", 8) == 0) {
      sizes = ParseSizes(argv[i] + 8);
    } else if (std::strncmp(argv[i], "--rounds=", 9) == 0) {
      rounds = std::max(1, std::atoi(argv[i] + 9));
    } else {
      rest.push_back(argv[i]);
    }
  }
  int rest_count = static_cast<int>(rest.size());
  benchmark::Initialize(&rest_count, rest.data());
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();

  irrpeer::IrrlichtTree probe;
  if (!probe.Ready()) {
    std::fprintf(stderr, "bench_entity_tree: Irrlicht has no null device\n");
    return 1;
  }
  std::vector<Row> rows;
  std::printf("\nTurn the root, read every leaf: median ns per entity over %d rounds\n", rounds);
  std::printf("%10s %10s %10s %10s %14s\n", "entities", "Corvane", "Irrlicht", "floor",
              "disagreement");
  for (int size : sizes) {
    rows.push_back(Compare(size, rounds));
    const Row& r = rows.back();
    std::printf("%10d %10.2f %10.2f %10.2f %14.2g\n", r.size, r.ours, r.irr, r.floor,
                r.disagreement);
    std::fflush(stdout);
  }
  bool agree = true;
  for (const Row& r : rows) agree = agree && r.disagreement < 1e-4;
  if (!agree) std::printf("the sides' leaf positions DISAGREE (more than 1e-4 of the extent)\n");
  std::printf("\nratios:\n");
  for (const Row& r : rows)
    std::printf("  %8d entities: Irrlicht / Corvane %.2fx, Corvane / floor %.2fx\n", r.size,
                r.irr / r.ours, r.ours / r.floor);
  if (rows.size() > 1)
    std::printf("  Corvane per entity, %d vs %d entities: %.2fx\n", rows.back().size,
                rows.front().size, rows.back().ours / rows.front().ours);
  return agree ? 0 : 1;
}
