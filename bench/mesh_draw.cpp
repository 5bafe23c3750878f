// Mesh drawing throughput on the software rasteriser at 640 x 480: frames per
// second ("fps") of a full RenderWorld (cull, order, draw, glFinish) for
// 2,000 textured cubes (client arrays, one draw each), one 200,000-triangle
// mesh (buffer objects, four surfaces) and 500 alpha-blended sprites drawn
// back to front. Needs a display (Xvfb); skipped without one.
#include <GL/glew.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/camera.h"
#include "engine/geometry/mesh.h"
#include "engine/geometry/texture.h"
#include "engine/global.h"
#include "engine/sprite.h"
#include "platform/display.h"

namespace {

using corvane::TGlobal;
using corvane::TMesh;

bool OpenDisplay() {
  static const bool open = [] {
    platform::ForceWindowed(true);
    TGlobal::Graphics3D(640, 480, 0, 2, 60);
    return platform::DisplayIsOpen();
  }();
  return open;
}

corvane::TTexture* Checker() {
  corvane::TTexture* t = corvane::TTexture::CreateTexture(64, 64, 1, 1);
  std::vector<std::uint32_t> px(64 * 64);
  for (int i = 0; i < 64 * 64; ++i) px[i] = ((i / 8 + i / 512) & 1) ? 0xFF3060C0u : 0xFFF0F0F0u;
  glBindTexture(GL_TEXTURE_2D, t->gltex[0]);
  glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 64, 64, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
  return t;
}

// A camera pulled back with one light; the world is emptied afterwards.
struct Scene {
  Scene() {
    corvane::TCamera* cam = corvane::TCamera::CreateCamera(nullptr);
    cam->PositionEntity(0, 0, -60, 0);
    cam->CameraRange(1, 500);
  }
  ~Scene() { TGlobal::ClearWorld(1, 0, 1); }
};

void RunFrames(benchmark::State& state) {
  for (auto _ : state) {
    TGlobal::RenderWorld();
    glFinish();
  }
  state.counters["fps"] = benchmark::Counter(1, benchmark::Counter::kIsIterationInvariantRate);
}

void BM_TexturedCubes(benchmark::State& state) {
  if (!OpenDisplay()) return state.SkipWithError("no display");
  Scene scene;
  corvane::TTexture* tex = Checker();
  TMesh* proto = TMesh::CreateCube(nullptr);
  proto->EntityTexture(tex, 0, 0);
  proto->HideEntity();
  for (int i = 0; i < 2000; ++i) {
    auto* c = proto->CopyEntity(nullptr);  // shared geometry, own entity
    c->PositionEntity(float(i % 50 - 25) * 2.2f, float(i / 50 % 40 - 20) * 1.6f,
                      float(i % 7) * 3.0f, 0);
    c->RotateEntity(float(i % 13) * 7, float(i % 17) * 11, 0, 0);
  }
  RunFrames(state);
}
BENCHMARK(BM_TexturedCubes)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_BigMesh(benchmark::State& state) {
  if (!OpenDisplay()) return state.SkipWithError("no display");
  Scene scene;
  TGlobal::vbo_enabled = 1;
  TMesh* mesh = TMesh::CreateMesh(nullptr);
  // Four 158 x 158 height-field grids with shared vertices: 4 x 49,928 triangles.
  constexpr int kN = 158;
  for (int part = 0; part < 4; ++part) {
    corvane::TSurface* s = mesh->CreateSurface(nullptr);
    for (int z = 0; z <= kN; ++z)
      for (int x = 0; x <= kN; ++x)
        s->AddVertex(float(x - kN / 2) * 0.25f + float(part % 2) * 40 - 20,
                     std::sin(x * 0.2f) * std::cos(z * 0.2f) + float(part / 2) * 30 - 15,
                     float(z) * 0.25f);
    for (int z = 0; z < kN; ++z)
      for (int x = 0; x < kN; ++x) {
        const int v = z * (kN + 1) + x;
        s->AddTriangle(v, v + kN + 1, v + kN + 2);
        s->AddTriangle(v, v + kN + 2, v + 1);
      }
  }
  mesh->UpdateNormals();
  mesh->RotateMesh(-90, 0, 0);
  mesh->EntityFX(16);  // both sides
  state.counters["triangles"] = mesh->CountTriangles();
  RunFrames(state);
}
BENCHMARK(BM_BigMesh)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_AlphaSprites(benchmark::State& state) {
  if (!OpenDisplay()) return state.SkipWithError("no display");
  Scene scene;
  corvane::TTexture* tex = Checker();
  for (int i = 0; i < 500; ++i) {
    corvane::TSprite* s = corvane::TSprite::CreateSprite(nullptr);
    s->EntityTexture(tex, 0, 0);
    s->EntityAlpha(0.5f);
    s->PositionEntity(float(i % 25 - 12) * 3.0f, float(i / 25 % 20 - 10) * 2.5f,
                      float(i % 11) * 2.0f, 0);
    s->RotateSprite(float(i * 7 % 360));
    s->ScaleSprite(1.5f, 1.5f);
  }
  RunFrames(state);
}
BENCHMARK(BM_AlphaSprites)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
