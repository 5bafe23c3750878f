// Mesh-drawing tests: a 128 x 128 engine display, one camera at the origin
// looking along +z (90 degree horizontal field of view), helpers to build
// camera-facing quads and small solid or two-tone textures, and pixel reads
// after a RenderWorld. Fails when no display can be opened.
#pragma once

#include <GL/glew.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/camera.h"
#include "engine/geometry/mesh.h"
#include "engine/geometry/texture.h"
#include "engine/global.h"
#include "support/gl_fixture.h"

namespace drawtest {

using corvane::TMesh;
using corvane::TSurface;
using corvane::TTexture;

class DrawTest : public ::testing::Test {
 public:
  static constexpr int kSize = 128;
  static constexpr int kMid = kSize / 2;

 protected:
  void SetUp() override {
    ASSERT_TRUE(testsupport::OpenEngineDisplay(kSize, kSize));
    saved_vbo_ = corvane::TGlobal::vbo_enabled;
    cam = corvane::TCamera::CreateCamera(nullptr);
  }
  void TearDown() override {
    corvane::TGlobal::ClearWorld(1, 0, 1);
    corvane::TGlobal::vbo_enabled = saved_vbo_;
    corvane::TGlobal::AmbientLight(127.5f, 127.5f, 127.5f);
    glDisable(GL_FOG);
  }

  // Adds a camera-facing square (local -half..half in x and y, z = 0, normals
  // toward -z) as a new surface of `mesh` (a new mesh at (x, y, z) when null).
  static TSurface* AddQuad(TMesh*& mesh, float x, float y, float z, float half = 1.0f) {
    if (!mesh) {
      mesh = TMesh::CreateMesh(nullptr);
      mesh->PositionEntity(x, y, z, 0);
    }
    TSurface* s = mesh->CreateSurface(nullptr);
    s->AddVertex(-half, -half, 0, 0, 1);
    s->AddVertex(-half, half, 0, 0, 0);
    s->AddVertex(half, half, 0, 1, 0);
    s->AddVertex(half, -half, 0, 1, 1);
    for (int v = 0; v < 4; ++v) s->VertexNormal(v, 0, 0, -1);
    s->AddTriangle(0, 1, 2);
    s->AddTriangle(0, 2, 3);
    return s;
  }
  // A full-bright quad mesh of one colour (0..255) at (x, y, z).
  static TMesh* Quad(float x, float y, float z, float r, float g, float b, float half = 1.0f) {
    TMesh* mesh = nullptr;
    AddQuad(mesh, x, y, z, half);
    mesh->EntityColor(r, g, b);
    mesh->EntityFX(corvane::TBrush::kFxFullBright);
    return mesh;
  }

  // A 4 x 4 texture whose left half is `left` and right half `right` (RGBA).
  static TTexture* TwoTone(std::uint32_t left, std::uint32_t right, int flags = 0) {
    TTexture* t = TTexture::CreateTexture(4, 4, flags, 1);
    std::vector<std::uint32_t> px(16);
    for (int i = 0; i < 16; ++i) px[i] = (i % 4) < 2 ? left : right;
    glBindTexture(GL_TEXTURE_2D, t->gltex[0]);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 4, 4, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
    return t;
  }
  static TTexture* Solid(std::uint32_t rgba, int flags = 0) { return TwoTone(rgba, rgba, flags); }

  // Packs a colour as the bytes R, G, B, A in memory (little-endian word).
  static constexpr std::uint32_t Rgba(int r, int g, int b, int a = 255) {
    return std::uint32_t(r) | std::uint32_t(g) << 8 | std::uint32_t(b) << 16 |
           std::uint32_t(a) << 24;
  }

  static testsupport::Rgba RenderAndRead(int x = kMid, int y = kMid) {
    corvane::TGlobal::RenderWorld();
    return testsupport::ReadPixel(x, y);
  }

  corvane::TCamera* cam = nullptr;

 private:
  int saved_vbo_ = 0;
};

// Formats a pixel for failure messages.
inline std::string Str(const testsupport::Rgba& p) {
  return "(" + std::to_string(p.r) + ", " + std::to_string(p.g) + ", " + std::to_string(p.b) + ")";
}

}  // namespace drawtest
