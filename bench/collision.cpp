// World collision speed: an ellipsoid (radii 0.5, 1, 0.5) moving over a
// generated level of 98,600 triangles (a 220 x 220 terrain, walls round it
// and 146 wall boxes on it), Corvane's UpdateWorld (slide response) against
// Irrlicht 1.8's getCollisionResultPosition over an octree triangle selector
// (null video driver), same level, same radii.
//
// Equal work: Corvane's walker first walks a path of 10,000 steps (forward
// along a slowly turning heading, plus gravity), and its position before
// every step is recorded. Both engines then replay that path: each step
// starts from the recorded position (Corvane: PositionEntity and
// ResetEntity) and makes the step's move. Printed: the time per step (CPU
// time, median of interleaved rounds), how closely the two engines' step
// results agree, whether Corvane's replay gives its walk again bit for bit,
// a hash of Corvane's results (so two builds of the engine can be compared),
// the triangle-tree build against Irrlicht's octree build, and the ratio
// last. Options: --rounds N (default 5).
#include <irrlicht.h>
#include <time.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "bench/timing.h"
#include "engine/corvane.h"

namespace {

using namespace corvane;
using benchtiming::CpuNs;
using benchtiming::Median;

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

float Apart(const Walk& a, const Walk& b) {
  return std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y) +
                   (a.z - b.z) * (a.z - b.z));
}

std::uint64_t Hash(const std::vector<Walk>& path) {
  std::uint64_t h = benchtiming::kHashStart;
  for (const Walk& w : path)
    for (float f : {w.x, w.y, w.z}) h = benchtiming::Mix(h, benchtiming::Bits(f));
  return h;
}

// ---- Corvane ----

TPivot* Walker() {
  static TPivot* walker = [] {
    CorvaneLevel();
    TPivot* p = CreatePivot(nullptr);
    EntityRadius(p, kRx, kRy);
    EntityType(p, 1, 0);
    return p;
  }();
  return walker;
}

Walk Where(TPivot* p) {
  return {EntityX(p, 1), EntityY(p, 1), EntityZ(p, 1)};
}

// The walk itself: positions before each step and after the last one.
std::vector<Walk> CorvaneWalk() {
  TPivot* walker = Walker();
  PositionEntity(walker, kStartX, StartY(), kStartZ, 1);
  ResetEntity(walker);
  std::vector<Walk> path{Where(walker)};
  for (int i = 0; i < kSteps; ++i) {
    float dx, dy, dz;
    Step(i, dx, dy, dz);
    TranslateEntity(walker, dx, dy, dz, 1);
    UpdateWorld(1);
    path.push_back(Where(walker));
  }
  return path;
}

// Each step of the path from its recorded start; the results.
std::vector<Walk> CorvaneReplay(const std::vector<Walk>& path) {
  TPivot* walker = Walker();
  std::vector<Walk> out(kSteps);
  for (int i = 0; i < kSteps; ++i) {
    float dx, dy, dz;
    Step(i, dx, dy, dz);
    PositionEntity(walker, path[i].x, path[i].y, path[i].z, 1);
    ResetEntity(walker);
    TranslateEntity(walker, dx, dy, dz, 1);
    UpdateWorld(1);
    out[i] = Where(walker);
  }
  return out;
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

std::vector<Walk> IrrlichtReplay(const std::vector<Walk>& path) {
  IrrWorld& w = Irr();
  const irr::core::vector3df radius(kRx, kRy, kRx);
  std::vector<Walk> out(kSteps);
  for (int i = 0; i < kSteps; ++i) {
    float dx, dy, dz;
    Step(i, dx, dy, dz);
    irr::core::triangle3df tri;
    irr::core::vector3df hit;
    bool falling = false;
    irr::scene::ISceneNode* node = nullptr;
    const irr::core::vector3df pos = w.collisions->getCollisionResultPosition(
        w.selector, irr::core::vector3df(path[i].x, path[i].y, path[i].z), radius,
        irr::core::vector3df(dx, dy, dz), tri, hit, falling, node, 0.0005f);
    out[i] = {pos.X, pos.Y, pos.Z};
  }
  return out;
}

// Height of the walker's feet above the terrain's smooth surface (the grid's
// flat triangles differ from it by a few hundredths).
float Clearance(const Walk& w) {
  return w.y - kRy - Height(w.x, w.z);
}

}  // namespace

int main(int argc, char** argv) {
  int rounds = 5;
  for (int i = 1; i + 1 < argc; ++i)
    if (std::string(argv[i]) == "--rounds") rounds = std::max(1, std::atoi(argv[i + 1]));

  const std::vector<Walk> path = CorvaneWalk();
  Irr();
  std::printf("level: %d triangles; path: %d steps from (%.2f, %.2f, %.2f) to (%.2f, %.2f, %.2f)\n",
              TriangleCount(), kSteps, path[0].x, path[0].y, path[0].z, path.back().x,
              path.back().y, path.back().z);

  // Agreement on the recorded path.
  const std::vector<Walk> ours = CorvaneReplay(path), theirs = IrrlichtReplay(path);
  int same_walk = 0, within[3] = {0, 0, 0}, still[2] = {0, 0};
  std::vector<float> gaps;
  float clear_min[2] = {1e9f, 1e9f}, clear_max[2] = {-1e9f, -1e9f};
  for (int i = 0; i < kSteps; ++i) {
    same_walk += std::memcmp(&ours[i], &path[i + 1], sizeof(Walk)) == 0;
    const float gap = Apart(ours[i], theirs[i]);
    gaps.push_back(gap);
    within[0] += gap <= 0.001f;
    within[1] += gap <= 0.01f;
    within[2] += gap <= 0.05f;
    still[0] += Apart(ours[i], path[i]) < 1e-4f;
    still[1] += Apart(theirs[i], path[i]) < 1e-4f;
    const Walk* both[2] = {&ours[i], &theirs[i]};
    for (int k = 0; k < 2; ++k) {
      clear_min[k] = std::min(clear_min[k], Clearance(*both[k]));
      clear_max[k] = std::max(clear_max[k], Clearance(*both[k]));
    }
  }
  std::sort(gaps.begin(), gaps.end());
  std::printf("corvane replay equals its walk bit for bit on %d of %d steps\n", same_walk, kSteps);
  std::printf("corvane results hash: %016llx (walk %016llx)\n",
              static_cast<unsigned long long>(Hash(ours)),
              static_cast<unsigned long long>(Hash(path)));
  std::printf(
      "path agreement, step results apart: <= 0.001 on %d, <= 0.01 on %d, <= 0.05 on %d "
      "of %d steps; median %.4f, 99th %.4f, max %.4f\n",
      within[0], within[1], within[2], kSteps, gaps[gaps.size() / 2], gaps[gaps.size() * 99 / 100],
      gaps.back());
  std::printf("steps that did not move: corvane %d, irrlicht %d\n", still[0], still[1]);
  std::printf("feet above terrain: corvane %.4f..%.4f, irrlicht %.4f..%.4f\n", clear_min[0],
              clear_max[0], clear_min[1], clear_max[1]);

  // Steps, interleaved.
  std::vector<double> t_ours, t_irr;
  for (int r = 0; r < rounds; ++r) {
    double t0 = CpuNs();
    CorvaneReplay(path);
    double t1 = CpuNs();
    IrrlichtReplay(path);
    double t2 = CpuNs();
    t_ours.push_back((t1 - t0) / kSteps);
    t_irr.push_back((t2 - t1) / kSteps);
  }

  // Tree builds, interleaved.
  std::vector<double> b_ours, b_irr;
  TMesh* m = CorvaneLevel();
  IrrWorld& w = Irr();
  for (int r = 0; r < rounds; ++r) {
    double t0 = CpuNs();
    m->col_tree->reset_col_tree = 1;
    m->col_tree->TreeCheck(m);
    double t1 = CpuNs();
    irr::scene::ITriangleSelector* s =
        w.device->getSceneManager()->createOctreeTriangleSelector(w.mesh, w.node, 32);
    double t2 = CpuNs();
    s->drop();
    b_ours.push_back((t1 - t0) / TriangleCount());
    b_irr.push_back((t2 - t1) / TriangleCount());
  }
  std::printf("\ntree build ns/triangle (median of %d): corvane %.0f, irrlicht octree %.0f\n",
              rounds, Median(b_ours), Median(b_irr));
  std::printf("step ns (median of %d rounds): corvane %.0f, irrlicht %.0f\n", rounds,
              Median(t_ours), Median(t_irr));
  std::printf("\nratio step speed corvane/irrlicht: %.2f\n", Median(t_irr) / Median(t_ours));
  return 0;
}
