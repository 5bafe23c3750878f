// Scene-graph costs on a 10,000-entity tree, five levels deep (a 10-ary tree
// of pivots): turning the root (recomposes every descendant's matrix),
// global positioning of the leaves, and TFormPoint into and out of a leaf's
// space. The "per_entity" counter is the time per entity touched.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/global.h"
#include "engine/pivot.h"

namespace {

using corvane::TEntity;
using corvane::TPivot;

constexpr int kEntities = 10000;
constexpr int kFanOut = 10;

struct Tree {
  std::vector<TPivot*> nodes;
  std::vector<TPivot*> leaves;

  Tree() {
    nodes.reserve(kEntities);
    for (int i = 0; i < kEntities; ++i) {
      TPivot* parent = i == 0 ? nullptr : nodes[(i - 1) / kFanOut];
      TPivot* p = TPivot::CreatePivot(parent);
      p->PositionEntity(static_cast<float>(i % 7), 1.0f, static_cast<float>(i % 5), 0);
      p->RotateEntity(static_cast<float>(i % 11), static_cast<float>(i % 13), 0, 0);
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

void BM_TurnRoot(benchmark::State& state) {
  Tree tree;
  for (auto _ : state) {
    tree.nodes[0]->TurnEntity(0, 1, 0, 0);
    benchmark::DoNotOptimize(tree.leaves.back()->mat.grid[3][0]);
  }
  PerEntity(state, tree.nodes.size());
}
BENCHMARK(BM_TurnRoot)->Unit(benchmark::kMicrosecond);

void BM_PositionLeavesGlobal(benchmark::State& state) {
  Tree tree;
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
  Tree tree;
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

}  // namespace

BENCHMARK_MAIN();
