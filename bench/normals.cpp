// Normal smoothing cost on 100,000-vertex surfaces: a 316 x 316 grid of
// separate-vertex quads (the layout primitives and model readers produce) and
// a flat wall of shared vertices.
// "per_vertex" is the time per vertex. The baseline accumulates face normals
// on shared indices without welding by position: the floor that the welding
// map adds its lookups to.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "engine/geometry/mesh.h"

namespace {

using corvane::TSurface;

// Quads of own vertices over a gently curved height field; ~100k vertices.
corvane::Ref<TSurface> MakeGrid() {
  corvane::Ref<TSurface> s(new TSurface);
  constexpr int kQuads = 158;  // 158 x 158 quads x 4 = 99,856 vertices
  auto h = [](int x, int z) { return std::sin(x * 0.1f) * std::cos(z * 0.13f); };
  for (int z = 0; z < kQuads; ++z)
    for (int x = 0; x < kQuads; ++x) {
      const int v = s->AddVertex(float(x), h(x, z), float(z));
      s->AddVertex(float(x), h(x, z + 1), float(z + 1));
      s->AddVertex(float(x + 1), h(x + 1, z + 1), float(z + 1));
      s->AddVertex(float(x + 1), h(x + 1, z), float(z));
      s->AddTriangle(v, v + 1, v + 2);
      s->AddTriangle(v, v + 2, v + 3);
    }
  return s;
}

void BM_UpdateNormals(benchmark::State& state) {
  auto s = MakeGrid();
  for (auto _ : state) {
    corvane::SmoothSurfaceNormals(s.get());
    benchmark::ClobberMemory();
  }
  state.counters["vertices"] = s->no_verts;
  state.counters["per_vertex"] =
      benchmark::Counter(double(s->no_verts), benchmark::Counter::kIsIterationInvariantRate |
                                                  benchmark::Counter::kInvert);
}
BENCHMARK(BM_UpdateNormals)->Unit(benchmark::kMillisecond);

// A flat wall in the plane x = 0: a 316 x 316 grid of shared vertices, so
// every position has the same x (the case where the welding check must not
// compare each position with all others of that x).
void BM_UpdateNormalsWall(benchmark::State& state) {
  corvane::Ref<TSurface> s(new TSurface);
  constexpr int kSide = 316;  // 99,856 vertices
  for (int z = 0; z < kSide; ++z)
    for (int y = 0; y < kSide; ++y) s->AddVertex(0, float(y), float(z));
  for (int z = 0; z + 1 < kSide; ++z)
    for (int y = 0; y + 1 < kSide; ++y) {
      const int v = z * kSide + y;
      s->AddTriangle(v, v + 1, v + kSide + 1);
      s->AddTriangle(v, v + kSide + 1, v + kSide);
    }
  for (auto _ : state) {
    corvane::SmoothSurfaceNormals(s.get());
    benchmark::ClobberMemory();
  }
  state.counters["per_vertex"] =
      benchmark::Counter(double(s->no_verts), benchmark::Counter::kIsIterationInvariantRate |
                                                  benchmark::Counter::kInvert);
}
BENCHMARK(BM_UpdateNormalsWall)->Unit(benchmark::kMillisecond);

// Baseline: unit face normals summed per vertex index, then normalised.
void BM_IndexedFaceNormals(benchmark::State& state) {
  auto s = MakeGrid();
  std::vector<float> acc;
  for (auto _ : state) {
    acc.assign(size_t(s->no_verts) * 3, 0.0f);
    const float* p = s->vert_coords.data();
    for (int t = 0; t < s->no_tris; ++t) {
      const int c[3] = {s->tris[t * 3], s->tris[t * 3 + 1], s->tris[t * 3 + 2]};
      const float ax = p[c[1] * 3] - p[c[0] * 3], ay = p[c[1] * 3 + 1] - p[c[0] * 3 + 1],
                  az = p[c[1] * 3 + 2] - p[c[0] * 3 + 2];
      const float bx = p[c[2] * 3] - p[c[1] * 3], by = p[c[2] * 3 + 1] - p[c[1] * 3 + 1],
                  bz = p[c[2] * 3 + 2] - p[c[1] * 3 + 2];
      float nx = ay * bz - az * by, ny = az * bx - ax * bz, nz = ax * by - ay * bx;
      const float len = std::sqrt(nx * nx + ny * ny + nz * nz);
      nx /= len;
      ny /= len;
      nz /= len;
      for (int v : c) {
        acc[v * 3] += nx;
        acc[v * 3 + 1] += ny;
        acc[v * 3 + 2] += nz;
      }
    }
    for (int v = 0; v < s->no_verts; ++v) {
      float* a = &acc[v * 3];
      const float len = std::sqrt(a[0] * a[0] + a[1] * a[1] + a[2] * a[2]);
      for (int k = 0; k < 3; ++k) s->vert_norm[v * 3 + k] = a[k] / len;
    }
    benchmark::ClobberMemory();
  }
  state.counters["per_vertex"] =
      benchmark::Counter(double(s->no_verts), benchmark::Counter::kIsIterationInvariantRate |
                                                  benchmark::Counter::kInvert);
}
BENCHMARK(BM_IndexedFaceNormals)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
