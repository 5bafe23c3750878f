// Ray picks per second against one mesh of 79,600 triangles (a lumpy closed
// sphere, radius about 1), Corvane's LinePick (pick mode 2: the mesh's
// triangle tree) against Irrlicht 1.8's collision manager
// (getCollisionPoint over an octree triangle selector, null video driver).
// Both get the same mesh and the same 100,000 rays: segments from a sphere of
// radius 3 around the mesh through a random point of the box [-1.5, 1.5]^3
// and as far again beyond it, so about half of them meet the mesh.
//
// BM_Agreement checks that both find the same rays and the same first
// contacts (the mesh is closed and every ray starts outside it, so the first
// contact is a front face, the only kind a Corvane pick meets; Irrlicht meets
// both sides). Counters: rays_per_s is single-threaded throughput.
#include <benchmark/benchmark.h>
#include <irrlicht.h>

#include <cmath>
#include <random>
#include <vector>

#include "engine/corvane.h"

namespace {

constexpr int kSegments = 200;  // around the axis
constexpr int kRings = 200;     // pole to pole
constexpr int kRays = 100000;

struct Vec {
  float x, y, z;
};

struct Ray {
  Vec start, end;
};

struct Scene {
  std::vector<Vec> verts;
  std::vector<int> tris;  // three per triangle, front face outward
  std::vector<Ray> rays;
};

Vec Sub(Vec a, Vec b) {
  return {a.x - b.x, a.y - b.y, a.z - b.z};
}
float Dot(Vec a, Vec b) {
  return a.x * b.x + a.y * b.y + a.z * b.z;
}
Vec Cross(Vec a, Vec b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

const Scene& TheScene() {
  static const Scene scene = [] {
    Scene s;
    constexpr float kPi = 3.14159265f;
    auto point = [](float theta, float phi) {  // theta from the +y pole, phi around y
      const float r = 1.0f + 0.15f * std::sin(5 * theta) * std::cos(4 * phi) +
                      0.05f * std::sin(17 * theta + 3 * phi);
      return Vec{r * std::sin(theta) * std::cos(phi), r * std::cos(theta),
                 r * std::sin(theta) * std::sin(phi)};
    };
    s.verts.push_back(point(0, 0));  // 0: top pole
    for (int ring = 1; ring < kRings; ++ring) {
      for (int seg = 0; seg < kSegments; ++seg) {
        s.verts.push_back(point(kPi * static_cast<float>(ring) / kRings,
                                2 * kPi * static_cast<float>(seg) / kSegments));
      }
    }
    s.verts.push_back(point(kPi, 0));  // last: bottom pole
    const int bottom = static_cast<int>(s.verts.size()) - 1;
    auto at = [](int ring, int seg) { return 1 + (ring - 1) * kSegments + seg % kSegments; };
    auto add = [&s](int a, int b, int c) {
      // Wind each triangle so (b - a) x (c - a) points away from the centre.
      const Vec n = Cross(Sub(s.verts[b], s.verts[a]), Sub(s.verts[c], s.verts[a]));
      if (Dot(n, s.verts[a]) < 0) std::swap(b, c);
      s.tris.insert(s.tris.end(), {a, b, c});
    };
    for (int seg = 0; seg < kSegments; ++seg) {
      add(0, at(1, seg), at(1, seg + 1));
      add(bottom, at(kRings - 1, seg), at(kRings - 1, seg + 1));
      for (int ring = 1; ring < kRings - 1; ++ring) {
        add(at(ring, seg), at(ring + 1, seg), at(ring + 1, seg + 1));
        add(at(ring, seg), at(ring + 1, seg + 1), at(ring, seg + 1));
      }
    }
    std::mt19937 rng(20091213);
    std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
    for (int i = 0; i < kRays; ++i) {
      Vec dir;
      do {
        dir = {unit(rng), unit(rng), unit(rng)};
      } while (Dot(dir, dir) > 1 || Dot(dir, dir) < 1e-4f);
      const float len = std::sqrt(Dot(dir, dir));
      const Vec start{3 * dir.x / len, 3 * dir.y / len, 3 * dir.z / len};
      const Vec through{1.5f * unit(rng), 1.5f * unit(rng), 1.5f * unit(rng)};
      const Vec d = Sub(through, start);
      s.rays.push_back({start, {start.x + 2 * d.x, start.y + 2 * d.y, start.z + 2 * d.z}});
    }
    return s;
  }();
  return scene;
}

// ---- Corvane ----

corvane::TMesh* CorvaneMesh() {
  static corvane::TMesh* mesh = [] {
    const Scene& s = TheScene();
    corvane::TMesh* m = corvane::CreateMesh(nullptr);
    corvane::TSurface* surf = corvane::CreateSurface(m, nullptr);
    for (const Vec& v : s.verts) corvane::AddVertex(surf, v.x, v.y, v.z, 0, 0, 0);
    for (size_t t = 0; t < s.tris.size(); t += 3) {
      corvane::AddTriangle(surf, s.tris[t], s.tris[t + 1], s.tris[t + 2]);
    }
    corvane::EntityPickMode(m, 2, 1);
    return m;
  }();
  return mesh;
}

bool CorvanePick(const Ray& r, Vec& hit) {
  if (!corvane::LinePick(r.start.x, r.start.y, r.start.z, r.end.x - r.start.x, r.end.y - r.start.y,
                         r.end.z - r.start.z, 0)) {
    return false;
  }
  hit = {corvane::PickedX(), corvane::PickedY(), corvane::PickedZ()};
  return true;
}

// ---- Irrlicht ----

struct IrrScene {
  irr::IrrlichtDevice* device = nullptr;
  irr::scene::ITriangleSelector* selector = nullptr;
  irr::scene::ISceneCollisionManager* collisions = nullptr;

  IrrScene() {
    irr::SIrrlichtCreationParameters params;
    params.DriverType = irr::video::EDT_NULL;
    params.LoggingLevel = irr::ELL_NONE;
    device = irr::createDeviceEx(params);
    irr::scene::ISceneManager* smgr = device->getSceneManager();
    const Scene& s = TheScene();
    auto* buffer = new irr::scene::SMeshBuffer;
    for (const Vec& v : s.verts) {
      buffer->Vertices.push_back(irr::video::S3DVertex(
          v.x, v.y, v.z, 0, 1, 0, irr::video::SColor(255, 255, 255, 255), 0, 0));
    }
    for (int i : s.tris) buffer->Indices.push_back(static_cast<irr::u16>(i));
    buffer->recalculateBoundingBox();
    auto* mesh = new irr::scene::SMesh;
    mesh->addMeshBuffer(buffer);
    buffer->drop();
    mesh->recalculateBoundingBox();
    irr::scene::IMeshSceneNode* node = smgr->addMeshSceneNode(mesh);
    node->updateAbsolutePosition();
    selector = smgr->createOctreeTriangleSelector(mesh, node);
    node->setTriangleSelector(selector);
    mesh->drop();
    collisions = smgr->getSceneCollisionManager();
  }
};

IrrScene& Irr() {
  static IrrScene* scene = new IrrScene;  // kept to the end of the process
  return *scene;
}

bool IrrlichtPick(const Ray& r, Vec& hit) {
  const irr::core::line3df ray(r.start.x, r.start.y, r.start.z, r.end.x, r.end.y, r.end.z);
  irr::core::vector3df point;
  irr::core::triangle3df tri;
  irr::scene::ISceneNode* node = nullptr;
  if (!Irr().collisions->getCollisionPoint(ray, Irr().selector, point, tri, node)) return false;
  hit = {point.X, point.Y, point.Z};
  return true;
}

// ---- Benchmarks ----

template <bool (*PickFn)(const Ray&, Vec&)>
void RunRays(benchmark::State& state) {
  const Scene& s = TheScene();
  size_t i = 0, hits = 0;
  Vec hit{};
  for (auto _ : state) {
    hits += PickFn(s.rays[i], hit) ? 1 : 0;
    benchmark::DoNotOptimize(hit);
    if (++i == s.rays.size()) i = 0;
  }
  state.counters["rays_per_s"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["hit_fraction"] =
      static_cast<double>(hits) / static_cast<double>(std::max<int64_t>(1, state.iterations()));
}

void BM_CorvaneLinePick(benchmark::State& state) {
  CorvaneMesh();
  corvane::LinePick(0, 0, -5, 0, 0, 10, 0);  // builds the tree outside the timing
  RunRays<CorvanePick>(state);
}
BENCHMARK(BM_CorvaneLinePick);

void BM_IrrlichtCollisionPoint(benchmark::State& state) {
  Irr();
  RunRays<IrrlichtPick>(state);
}
BENCHMARK(BM_IrrlichtCollisionPoint);

// Every ray through both: how many hit, on how many the two disagree, and the
// largest distance between their contact points.
void BM_Agreement(benchmark::State& state) {
  CorvaneMesh();
  Irr();
  const Scene& s = TheScene();
  double corvane_hits = 0, irr_hits = 0, disagree = 0, max_gap = 0;
  for (auto _ : state) {
    for (const Ray& r : s.rays) {
      Vec a{}, b{};
      const bool ha = CorvanePick(r, a), hb = IrrlichtPick(r, b);
      corvane_hits += ha;
      irr_hits += hb;
      if (ha != hb) {
        ++disagree;
      } else if (ha) {
        const Vec d = Sub(a, b);
        max_gap = std::max(max_gap, static_cast<double>(std::sqrt(Dot(d, d))));
      }
    }
  }
  state.counters["triangles"] = static_cast<double>(s.tris.size() / 3);
  state.counters["rays"] = static_cast<double>(s.rays.size());
  state.counters["corvane_hits"] = corvane_hits;
  state.counters["irrlicht_hits"] = irr_hits;
  state.counters["disagree"] = disagree;
  state.counters["max_point_gap"] = max_gap;
}
BENCHMARK(BM_Agreement)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
