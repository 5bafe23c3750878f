// Frame time of mesh drawing, Corvane's RenderWorld against Irrlicht 1.8's
// OpenGL driver (smgr->drawAll) on the same software GL, the same 640 x 480
// window size and the same scenes:
//   cubes 500 / 2,000 / 8,000, untextured and textured (a 64 x 64 checker,
//   bilinear, no mipmaps): one 24-vertex, 12-triangle cube per entity (scene
//   node), drawn from client memory, each turned and placed;
//   one 200k-triangle mesh: four 158 x 158 height-field grids (49,928
//   triangles each), buffer objects, both sides drawn.
// Both: a camera at (0, 0, -60) looking along +z, vertical field of view
// 2 atan(3/4) (Corvane's zoom 1 at 4:3), range 1..500, one white directional
// light along +z, ambient 0.5, per-vertex lighting; a frame is clear, draw
// all, glFinish (no buffer swap).
//
// Irrlicht runs in a child process with its own window and GL context
// (forked before either engine starts); the parent runs Corvane and, round by
// round, asks the child for the same number of frames of the same scene, so
// both meet the same load on this shared machine. Times are wall-clock ms per
// frame (the rasteriser runs on threads of its own), median of the rounds.
// As a check that both draw the same scene: the share of pixels each covers
// (not the clear colour). The ratios come last.
// Options: --rounds N (default 5), --frames N per round (default 10),
// --only TEXT (the scenes whose name contains TEXT).
#include <GL/gl.h>
#include <irrlicht.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/timing.h"
#include "engine/corvane.h"

namespace {

constexpr int kWidth = 640, kHeight = 480;
// The checker texture is written where both this process and the Irrlicht peer process can
// read it: the system's temporary folder.
const std::string& CheckerPath() {
  static const std::string path =
      (std::filesystem::temp_directory_path() / "corvane_bench_draw_checker.bmp").string();
  return path;
}

struct Case {
  const char* name;
  int cubes;  // 0: the big mesh
  bool textured;
};
const Case kCases[] = {{"cubes 500", 500, false},   {"cubes 500 textured", 500, true},
                       {"cubes 2000", 2000, false}, {"cubes 2000 textured", 2000, true},
                       {"cubes 8000", 8000, false}, {"cubes 8000 textured", 8000, true},
                       {"mesh 200k", 0, false}};

double NowMs() {
  return std::chrono::duration<double, std::milli>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

// Cube i: where it stands and how it is turned (degrees).
void CubePlace(int i, float p[3], float r[3]) {
  p[0] = static_cast<float>(i % 50 - 25) * 2.2f;
  p[1] = static_cast<float>(i / 50 % 40 - 20) * 1.6f;
  p[2] = static_cast<float>(i % 7) * 3.0f + static_cast<float>(i / 2000) * 25.0f;
  r[0] = static_cast<float>(i % 13) * 7;
  r[1] = static_cast<float>(i % 17) * 11;
  r[2] = 0;
}

// The big mesh: grid part `part`, vertex (x, z) of a (kGrid + 1)^2 lattice.
constexpr int kGrid = 158;
void GridVertex(int part, int x, int z, float v[3]) {
  v[0] = static_cast<float>(x - kGrid / 2) * 0.25f + static_cast<float>(part % 2) * 40 - 20;
  v[1] = static_cast<float>(z - kGrid / 2) * 0.25f + static_cast<float>(part / 2) * 30 - 15;
  v[2] = std::sin(static_cast<float>(x) * 0.2f) * std::cos(static_cast<float>(z) * 0.2f);
}

// A 64 x 64 checker of 8-texel squares as a 24-bit BMP.
void WriteChecker() {
  std::vector<std::uint8_t> f(54 + 64 * 64 * 3, 0);
  auto put32 = [&f](int at, std::uint32_t v) {
    for (int k = 0; k < 4; ++k)
      f[static_cast<size_t>(at + k)] = static_cast<std::uint8_t>(v >> (8 * k));
  };
  f[0] = 'B';
  f[1] = 'M';
  put32(2, static_cast<std::uint32_t>(f.size()));
  put32(10, 54);
  put32(14, 40);
  put32(18, 64);
  put32(22, 64);
  f[26] = 1;
  f[28] = 24;
  for (int i = 0; i < 64 * 64; ++i) {
    const bool dark = ((i % 64) / 8 + (i / 64) / 8) & 1;
    const std::uint8_t bgr[3] = {dark ? std::uint8_t{0xC0} : std::uint8_t{0xF0},
                                 dark ? std::uint8_t{0x60} : std::uint8_t{0xF0},
                                 dark ? std::uint8_t{0x30} : std::uint8_t{0xF0}};
    for (int k = 0; k < 3; ++k) f[static_cast<size_t>(54 + i * 3 + k)] = bgr[k];
  }
  if (FILE* out = std::fopen(CheckerPath().c_str(), "wb")) {
    std::fwrite(f.data(), 1, f.size(), out);
    std::fclose(out);
  }
}

// Share of the window's pixels that are not the clear colour (black).
double Covered() {
  std::vector<std::uint8_t> px(static_cast<size_t>(kWidth) * kHeight * 4);
  glReadPixels(0, 0, kWidth, kHeight, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
  size_t lit = 0;
  for (size_t i = 0; i < px.size(); i += 4) lit += (px[i] | px[i + 1] | px[i + 2]) != 0;
  return static_cast<double>(lit) / static_cast<double>(kWidth * kHeight);
}

// ---- Corvane (this process) ----

void CorvaneScene(const Case& c) {
  using namespace corvane;
  ClearWorld(1, 1, 1);
  AmbientLight(127.5f, 127.5f, 127.5f);
  TCamera* cam = CreateCamera(nullptr);
  PositionEntity(cam, 0, 0, -60, 0);
  CameraRange(cam, 1, 500);
  CreateLight(1, nullptr);
  if (c.cubes > 0) {
    TMesh* proto = CreateCube(nullptr);
    if (c.textured) EntityTexture(proto, LoadTexture(CheckerPath(), 1), 0, 0);
    HideEntity(proto);
    for (int i = 0; i < c.cubes; ++i) {
      float p[3], r[3];
      CubePlace(i, p, r);
      TEntity* e = CopyEntity(proto, nullptr);
      ShowEntity(e);
      PositionEntity(e, p[0], p[1], p[2], 0);
      RotateEntity(e, r[0], r[1], r[2], 0);
    }
    return;
  }
  TMesh* mesh = CreateMesh(nullptr);
  for (int part = 0; part < 4; ++part) {
    TSurface* s = CreateSurface(mesh, nullptr);
    for (int z = 0; z <= kGrid; ++z)
      for (int x = 0; x <= kGrid; ++x) {
        float v[3];
        GridVertex(part, x, z, v);
        AddVertex(s, v[0], v[1], v[2], 0, 0, 0);
      }
    for (int z = 0; z < kGrid; ++z)
      for (int x = 0; x < kGrid; ++x) {
        const int v = z * (kGrid + 1) + x;
        AddTriangle(s, v, v + kGrid + 1, v + kGrid + 2);
        AddTriangle(s, v, v + kGrid + 2, v + 1);
      }
  }
  UpdateNormals(mesh);
  EntityFX(mesh, 16);  // both sides
}

double CorvaneFrames(int frames) {
  const double t0 = NowMs();
  for (int f = 0; f < frames; ++f) {
    corvane::RenderWorld();
    glFinish();
  }
  return (NowMs() - t0) / frames;
}

// ---- Irrlicht (the child process) ----

struct IrrSide {
  irr::IrrlichtDevice* device = nullptr;
  irr::video::IVideoDriver* driver = nullptr;
  irr::scene::ISceneManager* smgr = nullptr;

  bool Open() {
    irr::SIrrlichtCreationParameters params;
    params.DriverType = irr::video::EDT_OPENGL;
    params.WindowSize = irr::core::dimension2d<irr::u32>(kWidth, kHeight);
    params.Bits = 32;
    params.Vsync = false;
    params.LoggingLevel = irr::ELL_NONE;
    device = irr::createDeviceEx(params);
    if (!device) return false;
    driver = device->getVideoDriver();
    smgr = device->getSceneManager();
    driver->setTextureCreationFlag(irr::video::ETCF_CREATE_MIP_MAPS, false);
    return true;
  }

  // The cube of CreateCube: 24 vertices (four per face), 12 triangles.
  irr::scene::SMesh* Cube(irr::video::ITexture* tex) {
    auto* buf = new irr::scene::SMeshBuffer;
    const float n[6][3] = {{0, 0, -1}, {1, 0, 0}, {0, 0, 1}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}};
    for (const auto& f : n) {
      // Two axes across the face, so the four corners go round it.
      const irr::core::vector3df normal(f[0], f[1], f[2]);
      const irr::core::vector3df u =
          std::fabs(f[1]) > 0 ? irr::core::vector3df(1, 0, 0) : irr::core::vector3df(0, 1, 0);
      const irr::core::vector3df v = normal.crossProduct(u);
      const irr::u16 base = static_cast<irr::u16>(buf->Vertices.size());
      const float corner[4][2] = {{-1, -1}, {-1, 1}, {1, 1}, {1, -1}};
      for (const auto& c : corner) {
        const irr::core::vector3df p = normal + u * c[0] + v * c[1];
        buf->Vertices.push_back(
            irr::video::S3DVertex(p, normal, irr::video::SColor(255, 255, 255, 255),
                                  irr::core::vector2df((c[0] + 1) / 2, (c[1] + 1) / 2)));
      }
      for (irr::u16 i : {0, 1, 2, 0, 2, 3}) buf->Indices.push_back(static_cast<irr::u16>(base + i));
    }
    buf->Material.setTexture(0, tex);
    buf->recalculateBoundingBox();
    auto* mesh = new irr::scene::SMesh;
    mesh->addMeshBuffer(buf);
    buf->drop();
    mesh->recalculateBoundingBox();
    return mesh;
  }

  irr::scene::SMesh* Grids() {
    auto* mesh = new irr::scene::SMesh;
    for (int part = 0; part < 4; ++part) {
      auto* buf = new irr::scene::SMeshBuffer;
      for (int z = 0; z <= kGrid; ++z)
        for (int x = 0; x <= kGrid; ++x) {
          float v[3];
          GridVertex(part, x, z, v);
          buf->Vertices.push_back(irr::video::S3DVertex(
              v[0], v[1], v[2], 0, 0, 1, irr::video::SColor(255, 255, 255, 255), 0, 0));
        }
      for (int z = 0; z < kGrid; ++z)
        for (int x = 0; x < kGrid; ++x) {
          const int v = z * (kGrid + 1) + x;
          for (int i : {v, v + kGrid + 1, v + kGrid + 2, v, v + kGrid + 2, v + 1})
            buf->Indices.push_back(static_cast<irr::u16>(i));
        }
      buf->Material.BackfaceCulling = false;
      buf->setHardwareMappingHint(irr::scene::EHM_STATIC);
      buf->recalculateBoundingBox();
      mesh->addMeshBuffer(buf);
      buf->drop();
    }
    smgr->getMeshManipulator()->recalculateNormals(mesh, true);
    mesh->recalculateBoundingBox();
    return mesh;
  }

  void Scene(const Case& c) {
    smgr->clear();
    smgr->setAmbientLight(irr::video::SColorf(0.5f, 0.5f, 0.5f));
    irr::scene::ICameraSceneNode* cam = smgr->addCameraSceneNode(
        nullptr, irr::core::vector3df(0, 0, -60), irr::core::vector3df(0, 0, 0));
    cam->setFOV(2 * std::atan(0.75f));
    cam->setAspectRatio(static_cast<float>(kWidth) / kHeight);
    cam->setNearValue(1);
    cam->setFarValue(500);
    irr::scene::ILightSceneNode* light = smgr->addLightSceneNode();
    light->setLightType(irr::video::ELT_DIRECTIONAL);
    irr::scene::SMesh* mesh =
        c.cubes > 0 ? Cube(c.textured ? driver->getTexture(CheckerPath().c_str()) : nullptr)
                    : Grids();
    const int count = c.cubes > 0 ? c.cubes : 1;
    for (int i = 0; i < count; ++i) {
      irr::scene::IMeshSceneNode* node = smgr->addMeshSceneNode(mesh);
      if (c.cubes > 0) {
        float p[3], r[3];
        CubePlace(i, p, r);
        node->setPosition(irr::core::vector3df(p[0], p[1], p[2]));
        node->setRotation(irr::core::vector3df(r[0], r[1], r[2]));
      }
    }
    mesh->drop();
  }

  double Frames(int frames) {
    device->run();
    const double t0 = NowMs();
    for (int f = 0; f < frames; ++f) {
      driver->beginScene(true, true, irr::video::SColor(255, 0, 0, 0));
      smgr->drawAll();
      glFinish();
    }
    return (NowMs() - t0) / frames;
  }
};

// Requests from the parent: case index and frame count (frames 0: report
// the covered share; case -1: quit). Replies: one double.
void IrrlichtChild(int from_parent, int to_parent) {
  IrrSide irr;
  const bool open = irr.Open();
  int current = -1;
  for (;;) {
    int req[2];
    if (read(from_parent, req, sizeof req) != sizeof req || req[0] < 0) break;
    double reply = -1;
    if (open) {
      if (req[0] != current) {
        irr.Scene(kCases[req[0]]);
        current = req[0];
      }
      reply = req[1] > 0 ? irr.Frames(req[1]) : (irr.Frames(1), Covered());
    }
    if (write(to_parent, &reply, sizeof reply) != sizeof reply) break;
  }
  if (irr.device) irr.device->drop();
}

}  // namespace

int main(int argc, char** argv) {
  int rounds = 5, frames = 10;
  std::string only;
  for (int i = 1; i + 1 < argc; ++i) {
    if (std::string(argv[i]) == "--only") only = argv[i + 1];
    if (std::string(argv[i]) == "--rounds") rounds = std::max(1, std::atoi(argv[i + 1]));
    if (std::string(argv[i]) == "--frames") frames = std::max(1, std::atoi(argv[i + 1]));
  }
  WriteChecker();
  int down[2], up[2];
  if (pipe(down) != 0 || pipe(up) != 0) return 1;
  const pid_t child = fork();
  if (child == 0) {
    close(down[1]);
    close(up[0]);
    IrrlichtChild(down[0], up[1]);
    _exit(0);
  }
  close(down[0]);
  close(up[1]);
  auto ask = [&](int c, int n) {
    const int req[2] = {c, n};
    double reply = -1;
    if (write(down[1], req, sizeof req) != sizeof req ||
        read(up[0], &reply, sizeof reply) != sizeof reply)
      return -1.0;
    return reply;
  };

  corvane::Graphics3D(kWidth, kHeight, 0, 2, 60);
  if (!corvane::GraphicsOpen()) {
    std::printf("no display: nothing measured\n");
    ask(-1, 0);
    return 0;
  }
  corvane::ClearTextureFilters();
  std::printf("%-20s %9s %9s %7s  %s\n", "scene", "corvane", "irrlicht", "ratio",
              "covered corvane / irrlicht");
  double worst = 1e9;
  for (int c = 0; c < static_cast<int>(std::size(kCases)); ++c) {
    if (std::string(kCases[c].name).find(only) == std::string::npos) continue;
    CorvaneScene(kCases[c]);
    CorvaneFrames(2);  // first frames upload buffers and textures
    const double cover_irr = ask(c, 0);
    ask(c, 2);
    const double cover_ours = Covered();
    std::vector<double> ours, theirs;
    for (int r = 0; r < rounds; ++r) {
      ours.push_back(CorvaneFrames(frames));
      theirs.push_back(ask(c, frames));
    }
    const double a = benchtiming::Median(ours), b = benchtiming::Median(theirs);
    const double ratio = a > 0 && b > 0 ? b / a : 0;
    worst = std::min(worst, ratio);
    std::printf("%-20s %9.2f %9.2f %7.2f  %.3f / %.3f\n", kCases[c].name, a, b, ratio, cover_ours,
                cover_irr);
    std::fflush(stdout);
  }
  ask(-1, 0);
  waitpid(child, nullptr, 0);
  corvane::ClearWorld(1, 1, 1);
  std::printf("\n(ms per frame, median of %d rounds of %d frames; ratio: Irrlicht's time / ours)\n",
              rounds, frames);
  std::printf("ratio frame speed corvane/irrlicht, slowest case: %.2f (target >= 1)\n", worst);
  return 0;
}
