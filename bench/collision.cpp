// World collision speed: an ellipsoid (radii 0.5, 1, 0.5) walks a fixed path
// of 10,000 steps (forward plus gravity, slide response) over a generated
// level of 98,600 triangles (a 220 x 220 terrain, walls round it and 146
// wall boxes on it), through
// Corvane's UpdateWorld and through Irrlicht 1.8's
// getCollisionResultPosition over an octree triangle selector (null video
// driver), same level, same steps, same radii. "per_move" is the time of one
// step. Also the triangle-tree build time per triangle, against Irrlicht's
// octree selector build.
//
// After the timings the program prints where each walker ended and how high
// above the terrain each stayed, so the two results can be compared.
#include <benchmark/benchmark.h>
#include <irrlicht.h>

#include <cmath>
#include <cstdio>
#include <vector>

#include "engine/corvane.h"

namespace {

using namespace corvane;

constexpr int kCells = 220;    // terrain quads per side, one unit each
constexpr int kWalls = 150;    // wall boxes
constexpr int kSteps = 10000;  // path length
constexpr float kRx = 0.5f, kRy = 1.0f;

float Height(float x, float z) {
  return 2.0f * std::sin(x * 0.07f) * std::cos(z * 0.05f) + 0.5f * std::sin(x * 0.23f + z * 0.17f);
}

struct Level {
  std::vector<float> verts;  // x, y, z per vertex, application space
  std::vector<int> tris;     // three corners per triangle, front face (b - a) x (c - a)
  int terrain_verts = 0;     // vertices of the first part (terrain); walls follow
  int terrain_tris = 0;
};

int AddVertex(Level& l, float x, float y, float z) {
  l.verts.insert(l.verts.end(), {x, y, z});
  return static_cast<int>(l.verts.size() / 3) - 1;
}

// Quad p, p+u, p+u+v, p+v facing along u x v.
void AddQuad(Level& l, const float p[3], const float u[3], const float v[3]) {
  const int a = AddVertex(l, p[0], p[1], p[2]);
  const int b = AddVertex(l, p[0] + u[0], p[1] + u[1], p[2] + u[2]);
  const int c = AddVertex(l, p[0] + u[0] + v[0], p[1] + u[1] + v[1], p[2] + u[2] + v[2]);
  const int d = AddVertex(l, p[0] + v[0], p[1] + v[1], p[2] + v[2]);
  l.tris.insert(l.tris.end(), {a, b, c, a, c, d});
}

const Level& TheLevel() {
  static const Level level = [] {
    Level l;
    for (int z = 0; z <= kCells; ++z)
      for (int x = 0; x <= kCells; ++x)
        AddVertex(l, float(x), Height(float(x), float(z)), float(z));
    for (int z = 0; z < kCells; ++z)
      for (int x = 0; x < kCells; ++x) {
        const int a = z * (kCells + 1) + x, b = a + kCells + 1, c = b + 1, d = a + 1;
        l.tris.insert(l.tris.end(), {a, b, c, a, c, d});  // facing up
      }
    l.terrain_verts = static_cast<int>(l.verts.size() / 3);
    l.terrain_tris = static_cast<int>(l.tris.size() / 3);
    unsigned seed = 12345;
    auto rnd = [&seed](float lo, float hi) {
      seed = seed * 1664525u + 1013904223u;
      return lo + (hi - lo) * float(seed >> 8) / float(1u << 24);
    };
    for (int i = 0; i < kWalls; ++i) {
      // The first four close the terrain's edges in; the rest stand about.
      const float edge[4][4] = {
          {-1, -1, 222, 1}, {-1, kCells, 222, 1}, {-1, -1, 1, 222}, {kCells, -1, 1, 222}};
      const bool along_x = i % 2 == 0;
      const float x0 = i < 4 ? edge[i][0] : rnd(10, 205), z0 = i < 4 ? edge[i][1] : rnd(10, 205);
      const float w = i < 4 ? edge[i][2] : (along_x ? rnd(2, 8) : 0.6f);
      const float d = i < 4 ? edge[i][3] : (along_x ? 0.6f : rnd(2, 8)), h = 6;
      const float y0 = -5;
      const float x1 = x0 + w, y1 = Height(x0, z0) + h, z1 = z0 + d;
      const float H = y1 - y0;
      const float px[3] = {x1, y0, z0}, ux[3] = {0, H, 0}, vx[3] = {0, 0, d};  // +x
      AddQuad(l, px, ux, vx);
      const float nx[3] = {x0, y0, z0}, unx[3] = {0, 0, d}, vnx[3] = {0, H, 0};  // -x
      AddQuad(l, nx, unx, vnx);
      const float py[3] = {x0, y1, z0}, uy[3] = {0, 0, d}, vy[3] = {w, 0, 0};  // +y
      AddQuad(l, py, uy, vy);
      const float ny[3] = {x0, y0, z0}, uny[3] = {w, 0, 0}, vny[3] = {0, 0, d};  // -y
      AddQuad(l, ny, uny, vny);
      const float pz[3] = {x0, y0, z1}, uz[3] = {w, 0, 0}, vz[3] = {0, H, 0};  // +z
      AddQuad(l, pz, uz, vz);
      const float nz[3] = {x0, y0, z0}, unz[3] = {0, H, 0}, vnz[3] = {w, 0, 0};  // -z
      AddQuad(l, nz, unz, vnz);
    }
    return l;
  }();
  return level;
}

int TriangleCount() {
  return static_cast<int>(TheLevel().tris.size() / 3);
}

// Step i of the path: forward along a slowly turning heading, and gravity.
void Step(int i, float& dx, float& dy, float& dz) {
  const float heading = float(i) * 6.2831853f / 2500.0f + 0.5f * std::sin(float(i) * 0.013f);
  dx = 0.12f * std::cos(heading);
  dz = 0.12f * std::sin(heading);
  dy = -0.08f;
}
constexpr float kStartX = 110, kStartZ = 62;
float StartY() {
  return Height(kStartX, kStartZ) + kRy + 0.05f;
}

// ---- Corvane ----

TMesh* CorvaneLevel() {
  static TMesh* mesh = [] {
    const Level& l = TheLevel();
    TMesh* m = CreateMesh(nullptr);
    // Terrain and walls as two surfaces (16-bit corner numbers per surface).
    const int parts[2][4] = {{0, l.terrain_verts, 0, l.terrain_tris},
                             {l.terrain_verts, static_cast<int>(l.verts.size() / 3), l.terrain_tris,
                              static_cast<int>(l.tris.size() / 3)}};
    for (const auto& part : parts) {
      TSurface* s = m->CreateSurface(nullptr);
      for (int v = part[0]; v < part[1]; ++v)
        s->AddVertex(l.verts[v * 3], l.verts[v * 3 + 1], l.verts[v * 3 + 2]);
      for (int t = part[2]; t < part[3]; ++t)
        s->AddTriangle(l.tris[t * 3] - part[0], l.tris[t * 3 + 1] - part[0],
                       l.tris[t * 3 + 2] - part[0]);
    }
    EntityType(m, 2, 0);
    Collisions(1, 2, 2, 2);
    return m;
  }();
  return mesh;
}

struct Walk {
  float x = 0, y = 0, z = 0;
};

Walk CorvaneWalk(int steps = kSteps) {
  CorvaneLevel();
  static TPivot* walker = [] {
    TPivot* p = CreatePivot(nullptr);
    EntityRadius(p, kRx, kRy);
    return p;
  }();
  PositionEntity(walker, kStartX, StartY(), kStartZ, 0);
  EntityType(walker, 1, 0);  // also starts the motion from here
  Walk w;
  for (int i = 0; i < steps; ++i) {
    float dx, dy, dz;
    Step(i, dx, dy, dz);
    TranslateEntity(walker, dx, dy, dz, 0);
    UpdateWorld(1);
  }
  w.x = EntityX(walker, 1);
  w.y = EntityY(walker, 1);
  w.z = EntityZ(walker, 1);
  return w;
}

// ---- Irrlicht ----

struct IrrWorld {
  irr::IrrlichtDevice* device = nullptr;
  irr::scene::ITriangleSelector* selector = nullptr;
  irr::scene::ISceneCollisionManager* collisions = nullptr;
  irr::scene::SMesh* mesh = nullptr;
  irr::scene::IMeshSceneNode* node = nullptr;
};

irr::scene::SMesh* IrrMesh() {
  const Level& l = TheLevel();
  auto* mesh = new irr::scene::SMesh;
  const int parts[2][4] = {{0, l.terrain_verts, 0, l.terrain_tris},
                           {l.terrain_verts, static_cast<int>(l.verts.size() / 3), l.terrain_tris,
                            static_cast<int>(l.tris.size() / 3)}};
  for (const auto& part : parts) {
    auto* buf = new irr::scene::SMeshBuffer;
    for (int v = part[0]; v < part[1]; ++v)
      buf->Vertices.push_back(irr::video::S3DVertex(l.verts[v * 3], l.verts[v * 3 + 1],
                                                    l.verts[v * 3 + 2], 0, 1, 0,
                                                    irr::video::SColor(255, 255, 255, 255), 0, 0));
    for (int t = part[2] * 3; t < part[3] * 3; ++t)
      buf->Indices.push_back(static_cast<irr::u16>(l.tris[t] - part[0]));
    buf->recalculateBoundingBox();
    mesh->addMeshBuffer(buf);
    buf->drop();
  }
  mesh->recalculateBoundingBox();
  return mesh;
}

IrrWorld& Irr() {
  static IrrWorld w = [] {
    IrrWorld r;
    irr::SIrrlichtCreationParameters params;
    params.DriverType = irr::video::EDT_NULL;
    params.LoggingLevel = irr::ELL_NONE;
    r.device = irr::createDeviceEx(params);
    irr::scene::ISceneManager* smgr = r.device->getSceneManager();
    r.mesh = IrrMesh();
    r.node = smgr->addMeshSceneNode(r.mesh);
    r.node->updateAbsolutePosition();
    r.selector = smgr->createOctreeTriangleSelector(r.mesh, r.node, 32);
    r.collisions = smgr->getSceneCollisionManager();
    return r;
  }();
  return w;
}

Walk IrrlichtWalk(int steps = kSteps) {
  IrrWorld& w = Irr();
  irr::core::vector3df pos(kStartX, StartY(), kStartZ);
  const irr::core::vector3df radius(kRx, kRy, kRx);
  irr::core::triangle3df tri;
  irr::core::vector3df hit;
  bool falling = false;
  irr::scene::ISceneNode* node = nullptr;
  Walk r;
  for (int i = 0; i < steps; ++i) {
    float dx, dy, dz;
    Step(i, dx, dy, dz);
    pos = w.collisions->getCollisionResultPosition(w.selector, pos, radius,
                                                   irr::core::vector3df(dx, dy, dz), tri, hit,
                                                   falling, node, 0.0005f);
  }
  r.x = pos.X;
  r.y = pos.Y;
  r.z = pos.Z;
  return r;
}

void PerMove(benchmark::State& state) {
  state.counters["per_move"] = benchmark::Counter(
      kSteps, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_CorvaneWalk(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(CorvaneWalk());
  PerMove(state);
}
BENCHMARK(BM_CorvaneWalk)->Unit(benchmark::kMillisecond);

void BM_IrrlichtWalk(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(IrrlichtWalk());
  PerMove(state);
}
BENCHMARK(BM_IrrlichtWalk)->Unit(benchmark::kMillisecond);

void PerTriangle(benchmark::State& state) {
  state.counters["triangles"] = TriangleCount();
  state.counters["per_triangle"] = benchmark::Counter(
      TriangleCount(), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_CorvaneTreeBuild(benchmark::State& state) {
  TMesh* m = CorvaneLevel();
  for (auto _ : state) {
    m->col_tree->reset_col_tree = 1;
    m->col_tree->TreeCheck(m);
    benchmark::DoNotOptimize(m->col_tree->c_col_tree);
  }
  PerTriangle(state);
}
BENCHMARK(BM_CorvaneTreeBuild)->Unit(benchmark::kMillisecond);

void BM_IrrlichtOctreeBuild(benchmark::State& state) {
  IrrWorld& w = Irr();
  for (auto _ : state) {
    irr::scene::ITriangleSelector* s =
        w.device->getSceneManager()->createOctreeTriangleSelector(w.mesh, w.node, 32);
    benchmark::DoNotOptimize(s);
    s->drop();
  }
  PerTriangle(state);
}
BENCHMARK(BM_IrrlichtOctreeBuild)->Unit(benchmark::kMillisecond);

// Height of the walker's feet above the terrain's smooth surface (the grid's
// flat triangles differ from it by a few hundredths).
float Clearance(const Walk& w) {
  return w.y - kRy - Height(w.x, w.z);
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::printf("level: %d triangles; path: %d steps from (%.2f, %.2f, %.2f)\n", TriangleCount(),
              kSteps, kStartX, StartY(), kStartZ);
  std::printf("%6s  %-9s %9s %9s %9s %9s  %s\n", "steps", "walker", "x", "y", "z", "feet-terr",
              "apart");
  for (int steps : {10, 100, 200, 300, 500, 1000, 3000, kSteps}) {
    const Walk c = CorvaneWalk(steps), i = IrrlichtWalk(steps);
    const float apart = std::sqrt((c.x - i.x) * (c.x - i.x) + (c.y - i.y) * (c.y - i.y) +
                                  (c.z - i.z) * (c.z - i.z));
    std::printf("%6d  %-9s %9.3f %9.3f %9.3f %9.4f\n", steps, "corvane", c.x, c.y, c.z,
                Clearance(c));
    std::printf("%6s  %-9s %9.3f %9.3f %9.3f %9.4f  %.3f\n", "", "irrlicht", i.x, i.y, i.z,
                Clearance(i), apart);
  }
  return 0;
}
