// Ray picks and the trees they walk, Corvane against two peers on the same
// mesh and the same rays, interleaved round by round in one run (CPU time of
// this thread):
//  - picks: Corvane's LinePick (pick mode 2: the mesh's triangle tree),
//    Embree 3's rtcIntersect1 (one ray at a time, one thread), each cycling
//    through all 100,000 rays every round, and Irrlicht 1.8's
//    getCollisionPoint (octree triangle selector, null video driver) through
//    the same 100,000 rays once (about 0.1 ms a ray: one pass is enough);
//  - builds: making a mesh pickable (Corvane's triangle tree plus its ray
//    layout) against Embree's scene build on one thread, at about 10k, 80k
//    and 1M triangles.
// The mesh is a lumpy closed sphere (radius about 1); the rays run from a
// sphere of radius 3 through a random point of [-1.5, 1.5]^3 and as far again
// beyond it, so about half of them meet the mesh. Every ray starts outside
// the closed mesh, so the first contact is a front face, the only kind a
// Corvane pick meets (both peers meet both sides).
//
// Printed: ns per ray and per triangle (median over the rounds), agreement
// (same rays hit, same triangle as Embree, largest gap between contact
// points), a hash of every Corvane pick result (entity, triangle, time,
// point and normal bits) and of the built tree, so two builds of the engine
// can be checked to give the same results; the ratios last.
// Options: --rounds N (default 5); --part picks or --part builds runs one half.
#include <embree3/rtcore.h>
#include <irrlicht.h>
#include <time.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "bench/timing.h"
#include "engine/collision/col_tree.h"
#include "engine/collision/core/ray_tree.h"
#include "engine/collision/core/tri_tree.h"
#include "engine/corvane.h"
#include "engine/geometry/mesh.h"

namespace {

using benchtiming::Bits;
using benchtiming::CpuNs;
using benchtiming::Median;
using benchtiming::Mix;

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
  int TriangleCount() const { return static_cast<int>(tris.size() / 3); }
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

// The lumpy sphere: `segments` around the axis, `rings` pole to pole,
// 2 * segments * (rings - 1) triangles.
Scene Sphere(int segments, int rings) {
  Scene s;
  constexpr float kPi = 3.14159265f;
  auto point = [](float theta, float phi) {  // theta from the +y pole, phi around y
    const float r = 1.0f + 0.15f * std::sin(5 * theta) * std::cos(4 * phi) +
                    0.05f * std::sin(17 * theta + 3 * phi);
    return Vec{r * std::sin(theta) * std::cos(phi), r * std::cos(theta),
               r * std::sin(theta) * std::sin(phi)};
  };
  s.verts.push_back(point(0, 0));  // 0: top pole
  for (int ring = 1; ring < rings; ++ring) {
    for (int seg = 0; seg < segments; ++seg) {
      s.verts.push_back(point(kPi * static_cast<float>(ring) / static_cast<float>(rings),
                              2 * kPi * static_cast<float>(seg) / static_cast<float>(segments)));
    }
  }
  s.verts.push_back(point(kPi, 0));  // last: bottom pole
  const int bottom = static_cast<int>(s.verts.size()) - 1;
  auto at = [segments](int ring, int seg) { return 1 + (ring - 1) * segments + seg % segments; };
  auto add = [&s](int a, int b, int c) {
    // Wind each triangle so (b - a) x (c - a) points away from the centre.
    const Vec n = Cross(Sub(s.verts[b], s.verts[a]), Sub(s.verts[c], s.verts[a]));
    if (Dot(n, s.verts[a]) < 0) std::swap(b, c);
    s.tris.insert(s.tris.end(), {a, b, c});
  };
  for (int seg = 0; seg < segments; ++seg) {
    add(0, at(1, seg), at(1, seg + 1));
    add(bottom, at(rings - 1, seg), at(rings - 1, seg + 1));
    for (int ring = 1; ring < rings - 1; ++ring) {
      add(at(ring, seg), at(ring + 1, seg), at(ring + 1, seg + 1));
      add(at(ring, seg), at(ring + 1, seg + 1), at(ring, seg + 1));
    }
  }
  return s;
}

const Scene& PickScene() {
  static const Scene scene = Sphere(200, 200);  // 79,600 triangles
  return scene;
}

const std::vector<Ray>& Rays() {
  static const std::vector<Ray> rays = [] {
    std::vector<Ray> r;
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
      r.push_back({start, {start.x + 2 * d.x, start.y + 2 * d.y, start.z + 2 * d.z}});
    }
    return r;
  }();
  return rays;
}

// One ray's result: whether it hit, the triangle and the contact point.
struct Hit {
  bool hit = false;
  int triangle = -1;
  Vec point{};
};

// ---- Corvane ----

// A mesh of one surface per 65,536 vertices at most (16-bit corner numbers
// per surface): the sphere's triangles in order, split where a triangle's
// corners would leave the surface's vertex range.
corvane::TMesh* CorvaneMesh(const Scene& s) {
  corvane::TMesh* m = corvane::CreateMesh(nullptr);
  corvane::TSurface* surf = corvane::CreateSurface(m, nullptr);
  if (s.verts.size() <= 65536) {
    for (const Vec& v : s.verts) corvane::AddVertex(surf, v.x, v.y, v.z, 0, 0, 0);
    for (size_t t = 0; t < s.tris.size(); t += 3)
      corvane::AddTriangle(surf, s.tris[t], s.tris[t + 1], s.tris[t + 2]);
  } else {
    // Large meshes: every triangle with its own three corners.
    for (size_t t = 0; t < s.tris.size(); t += 3) {
      if (corvane::CountVertices(surf) + 3 > 65535) surf = corvane::CreateSurface(m, nullptr);
      int c[3];
      for (int k = 0; k < 3; ++k) {
        const Vec& v = s.verts[static_cast<size_t>(s.tris[t + static_cast<size_t>(k)])];
        c[k] = corvane::AddVertex(surf, v.x, v.y, v.z, 0, 0, 0);
      }
      corvane::AddTriangle(surf, c[0], c[1], c[2]);
    }
  }
  return m;
}

corvane::TMesh* PickMesh() {
  static corvane::TMesh* mesh = [] {
    corvane::TMesh* m = CorvaneMesh(PickScene());
    corvane::EntityPickMode(m, 2, 1);
    corvane::LinePick(0, 0, -5, 0, 0, 10, 0);  // builds the tree and its ray layout
    return m;
  }();
  return mesh;
}

bool CorvanePick(const Ray& r, Hit& hit) {
  if (!corvane::LinePick(r.start.x, r.start.y, r.start.z, r.end.x - r.start.x, r.end.y - r.start.y,
                         r.end.z - r.start.z, 0)) {
    return false;
  }
  hit.triangle = corvane::PickedTriangle();
  hit.point = {corvane::PickedX(), corvane::PickedY(), corvane::PickedZ()};
  return true;
}

// Every ray once; returns the hash of the results.
std::uint64_t CorvanePass(std::vector<Hit>* out) {
  PickMesh();
  std::uint64_t h = benchtiming::kHashStart;
  const std::vector<Ray>& rays = Rays();
  for (size_t i = 0; i < rays.size(); ++i) {
    Hit hit;
    hit.hit = CorvanePick(rays[i], hit);
    h = Mix(h, hit.hit ? 1 : 0);
    if (hit.hit) {
      for (float f : {corvane::PickedTime(), hit.point.x, hit.point.y, hit.point.z,
                      corvane::PickedNX(), corvane::PickedNY(), corvane::PickedNZ()})
        h = Mix(h, Bits(f));
      h = Mix(h, static_cast<std::uint64_t>(hit.triangle));
    }
    if (out) (*out)[i] = hit;
  }
  return h;
}

// ---- Embree ----

RTCDevice EmbreeDevice() {
  static RTCDevice device = rtcNewDevice("threads=1");
  return device;
}

RTCScene EmbreeScene(const Scene& s) {
  RTCDevice device = EmbreeDevice();
  RTCScene scene = rtcNewScene(device);
  RTCGeometry geom = rtcNewGeometry(device, RTC_GEOMETRY_TYPE_TRIANGLE);
  auto* v = static_cast<float*>(rtcSetNewGeometryBuffer(
      geom, RTC_BUFFER_TYPE_VERTEX, 0, RTC_FORMAT_FLOAT3, 3 * sizeof(float), s.verts.size()));
  std::memcpy(v, s.verts.data(), s.verts.size() * sizeof(Vec));
  auto* i = static_cast<unsigned*>(rtcSetNewGeometryBuffer(
      geom, RTC_BUFFER_TYPE_INDEX, 0, RTC_FORMAT_UINT3, 3 * sizeof(unsigned), s.tris.size() / 3));
  for (size_t k = 0; k < s.tris.size(); ++k) i[k] = static_cast<unsigned>(s.tris[k]);
  rtcCommitGeometry(geom);
  rtcAttachGeometry(scene, geom);
  rtcReleaseGeometry(geom);
  rtcCommitScene(scene);
  return scene;
}

RTCScene EmbreePickScene() {
  static RTCScene scene = EmbreeScene(PickScene());
  return scene;
}

bool EmbreePick(RTCScene scene, const Ray& r, Hit& hit) {
  RTCIntersectContext context;
  rtcInitIntersectContext(&context);
  RTCRayHit rh;
  rh.ray.org_x = r.start.x;
  rh.ray.org_y = r.start.y;
  rh.ray.org_z = r.start.z;
  rh.ray.dir_x = r.end.x - r.start.x;
  rh.ray.dir_y = r.end.y - r.start.y;
  rh.ray.dir_z = r.end.z - r.start.z;
  rh.ray.tnear = 0;
  rh.ray.tfar = 1;
  rh.ray.mask = ~0u;
  rh.ray.time = 0;
  rh.ray.flags = 0;
  rh.hit.geomID = RTC_INVALID_GEOMETRY_ID;
  rh.hit.instID[0] = RTC_INVALID_GEOMETRY_ID;
  rtcIntersect1(scene, &context, &rh);
  if (rh.hit.geomID == RTC_INVALID_GEOMETRY_ID) return false;
  hit.triangle = static_cast<int>(rh.hit.primID);
  const float t = rh.ray.tfar;
  hit.point = {r.start.x + rh.ray.dir_x * t, r.start.y + rh.ray.dir_y * t,
               r.start.z + rh.ray.dir_z * t};
  return true;
}

std::uint64_t EmbreePass(std::vector<Hit>* out) {
  RTCScene scene = EmbreePickScene();
  const std::vector<Ray>& rays = Rays();
  std::uint64_t hits = 0;
  for (size_t i = 0; i < rays.size(); ++i) {
    Hit hit;
    hit.hit = EmbreePick(scene, rays[i], hit);
    hits += hit.hit;
    if (out) (*out)[i] = hit;
  }
  return hits;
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
    const Scene& s = PickScene();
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

std::uint64_t IrrlichtPass(std::vector<Hit>* out) {
  IrrScene& irr = Irr();
  const std::vector<Ray>& rays = Rays();
  std::uint64_t hits = 0;
  for (size_t i = 0; i < rays.size(); ++i) {
    const Ray& r = rays[i];
    const irr::core::line3df ray(r.start.x, r.start.y, r.start.z, r.end.x, r.end.y, r.end.z);
    irr::core::vector3df point;
    irr::core::triangle3df tri;
    irr::scene::ISceneNode* node = nullptr;
    Hit hit;
    hit.hit = irr.collisions->getCollisionPoint(ray, irr.selector, point, tri, node);
    if (hit.hit) hit.point = {point.X, point.Y, point.Z};
    hits += hit.hit;
    if (out) (*out)[i] = hit;
  }
  return hits;
}

// ---- Builds ----

// Hash of a built triangle tree (leaf order, leaf sizes, node boxes as
// values) and its ray layout's triangle order.
std::uint64_t TreeHash(const corvane::col::TTriTree& t) {
  std::uint64_t h = benchtiming::kHashStart;
  for (const corvane::col::TTriNode& n : t.nodes) {
    h = Mix(h, static_cast<std::uint64_t>(n.left) << 32 | static_cast<std::uint32_t>(n.count));
    for (float f : {n.box.min.x, n.box.min.y, n.box.min.z, n.box.max.x, n.box.max.y, n.box.max.z})
      h = Mix(h, Bits(f + 0.0f));  // +0.0f: -0 and 0 are the same bound
  }
  for (int i : t.leaf_tris) h = Mix(h, static_cast<std::uint64_t>(i));
  return h;
}

struct BuildTimes {
  double tree = 0, layout = 0, embree = 0;
  std::uint64_t hash = 0;
};

BuildTimes TimeBuilds(const Scene& s, corvane::TMesh* mesh) {
  BuildTimes b;
  double t0 = CpuNs();
  mesh->col_tree->reset_col_tree = 1;
  mesh->col_tree->TreeCheck(mesh);
  double t1 = CpuNs();
  const corvane::col::TTriTree& tree = *mesh->col_tree->c_col_tree;
  corvane::col::RayTreeOf(tree);
  double t2 = CpuNs();
  RTCScene scene = EmbreeScene(s);
  double t3 = CpuNs();
  rtcReleaseScene(scene);
  b.tree = t1 - t0;
  b.layout = t2 - t1;
  b.embree = t3 - t2;
  b.hash = TreeHash(tree);
  return b;
}

double Gap(Vec a, Vec b) {
  const Vec d = Sub(a, b);
  return std::sqrt(static_cast<double>(Dot(d, d)));
}

}  // namespace

int main(int argc, char** argv) {
  int rounds = 5;
  std::string part = "all";
  for (int i = 1; i + 1 < argc; ++i) {
    if (std::string(argv[i]) == "--rounds") rounds = std::max(1, std::atoi(argv[i + 1]));
    if (std::string(argv[i]) == "--part") part = argv[i + 1];
  }
  const bool picks = part != "builds", builds = part != "picks";
  double pick_ours = 0, pick_embree = 0, build_ratio = 0;
  if (picks) {
    // Agreement, once.
    const size_t n = Rays().size();
    std::vector<Hit> ours(n), embree(n), irr(n);
    const std::uint64_t hash = CorvanePass(&ours);
    EmbreePass(&embree);
    const double irr_start = CpuNs();
    IrrlichtPass(&irr);
    const double pick_irr = (CpuNs() - irr_start) / static_cast<double>(n);
    int hits[3] = {0, 0, 0}, differ_embree = 0, differ_tri = 0, differ_irr = 0;
    double gap_embree = 0, gap_irr = 0;
    for (size_t i = 0; i < n; ++i) {
      hits[0] += ours[i].hit;
      hits[1] += embree[i].hit;
      hits[2] += irr[i].hit;
      if (ours[i].hit != embree[i].hit) {
        ++differ_embree;
      } else if (ours[i].hit) {
        differ_tri += ours[i].triangle != embree[i].triangle;
        gap_embree = std::max(gap_embree, Gap(ours[i].point, embree[i].point));
      }
      if (ours[i].hit != irr[i].hit) {
        ++differ_irr;
      } else if (ours[i].hit) {
        gap_irr = std::max(gap_irr, Gap(ours[i].point, irr[i].point));
      }
    }
    std::printf("mesh: %d triangles; %zu rays\n", PickScene().TriangleCount(), n);
    std::printf("hits: corvane %d, embree %d, irrlicht %d\n", hits[0], hits[1], hits[2]);
    std::printf("embree: %d rays hit/miss differently, %d other triangle, largest point gap %.2g\n",
                differ_embree, differ_tri, gap_embree);
    std::printf("irrlicht: %d rays hit/miss differently, largest point gap %.2g\n", differ_irr,
                gap_irr);
    std::printf("corvane pick results hash: %016llx\n", static_cast<unsigned long long>(hash));

    // Picks, interleaved.
    std::vector<double> t_ours, t_embree;
    for (int r = 0; r < rounds; ++r) {
      double t0 = CpuNs();
      CorvanePass(nullptr);
      double t1 = CpuNs();
      EmbreePass(nullptr);
      double t2 = CpuNs();
      t_ours.push_back((t1 - t0) / static_cast<double>(n));
      t_embree.push_back((t2 - t1) / static_cast<double>(n));
    }
    pick_ours = Median(t_ours);
    pick_embree = Median(t_embree);
    std::printf(
        "\npick ns/ray (median of %d rounds): corvane %.0f, embree %.0f, irrlicht %.0f (one "
        "pass)\n",
        rounds, pick_ours, pick_embree, pick_irr);
  }
  if (builds) {
    // Builds, interleaved, per size.
    std::printf("\nbuild ns/triangle (median): tree + ray layout = corvane; embree one thread\n");
    std::printf("%9s %8s %8s %8s %8s  %s\n", "triangles", "tree", "layout", "corvane", "embree",
                "tree hash");
    for (const auto& [seg, ring] : {std::pair{71, 71}, std::pair{200, 200}, std::pair{708, 708}}) {
      const Scene s = Sphere(seg, ring);
      corvane::TMesh* mesh = CorvaneMesh(s);
      const int build_rounds = s.TriangleCount() > 500000 ? std::min(rounds, 3) : rounds;
      std::vector<double> tree, layout, sum, emb;
      std::uint64_t tree_hash = 0;
      for (int r = 0; r < build_rounds; ++r) {
        const BuildTimes b = TimeBuilds(s, mesh);
        const double tris = s.TriangleCount();
        tree.push_back(b.tree / tris);
        layout.push_back(b.layout / tris);
        sum.push_back((b.tree + b.layout) / tris);
        emb.push_back(b.embree / tris);
        tree_hash = b.hash;
      }
      std::printf("%9d %8.0f %8.0f %8.0f %8.0f  %016llx\n", s.TriangleCount(), Median(tree),
                  Median(layout), Median(sum), Median(emb),
                  static_cast<unsigned long long>(tree_hash));
      build_ratio = Median(emb) / Median(sum);
      corvane::FreeEntity(mesh);
    }
  }

  std::printf("\n");
  if (picks)
    std::printf("ratio pick speed corvane/embree: %.2f (target >= 0.5)\n", pick_embree / pick_ours);
  if (builds)
    std::printf("ratio build speed corvane/embree at 1M triangles: %.2f (target >= 1)\n",
                build_ratio);
  return 0;
}
