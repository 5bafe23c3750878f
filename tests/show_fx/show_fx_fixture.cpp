/*
 * Helpers that write the show-effect tests' input files, plus the setup and cleanup each test
 * gets. Write3DS builds a little-endian chunked model by nesting Chunk calls, and WritePNG fills a
 * one-colour picture. SetUp opens the display, makes a fresh temp folder and routes every error
 * line into errors. TearDown removes the hook, empties both particle lists, clears the world and
 * resets the confetti statics.
 */
#include "show_fx_fixture.h"

#include <cstring>
#include <fstream>

#include "demo/tconfetis.h"
#include "demo/tfuegos.h"
#include "engine/global.h"
#include "platform/display.h"
#include "platform/log.h"
#include "platform/pixmap.h"
#include "support/gl_fixture.h"
#include "support/test_support.h"

namespace showfxtest {

namespace {

using Bytes = std::vector<std::uint8_t>;

// Appends the low n bytes of v, least significant first: Put(b, 0x4110, 2) adds 10 41.
void Put(Bytes& b, std::uint32_t v, int n) {
  for (int i = 0; i < n; ++i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

Bytes Chunk(std::uint16_t id, const Bytes& payload) {
  Bytes b;
  Put(b, id, 2);
  // The length covers the 2-byte id, the 4-byte length itself and the payload, so an empty payload
  // gives 6.
  Put(b, static_cast<std::uint32_t>(payload.size() + 6), 4);
  b.insert(b.end(), payload.begin(), payload.end());
  return b;
}

}  // namespace

void Write3DS(const std::string& path, const std::vector<Vec3>& verts,
              const std::vector<Tri>& tris) {
  Bytes vl;
  Put(vl, static_cast<std::uint32_t>(verts.size()), 2);
  for (const Vec3& v : verts) {
    for (float c : v) {
      std::uint32_t bits = 0;
      static_assert(sizeof bits == sizeof c);
      // Each float goes out as its raw 4-byte pattern, little-endian like every other field.
      std::memcpy(&bits, &c, sizeof c);
      Put(vl, bits, 4);
    }
  }
  Bytes fl;
  Put(fl, static_cast<std::uint32_t>(tris.size()), 2);
  for (const Tri& t : tris) {
    for (std::uint16_t i : t) Put(fl, i, 2);
    Put(fl, 0, 2);  // edge flags
  }
  Bytes mesh = Chunk(0x4110, vl);
  const Bytes faces = Chunk(0x4120, fl);
  mesh.insert(mesh.end(), faces.begin(), faces.end());
  Bytes object = {'b', 'o', 'd', 'y', 0};
  const Bytes trimesh = Chunk(0x4100, mesh);
  object.insert(object.end(), trimesh.begin(), trimesh.end());
  // Nesting, outside in: 0x4D4D, 0x3D3D, then 0x4000. That chunk holds the name "body" with its
  // terminating zero, then 0x4100, which holds the vertex chunk followed by the face chunk.
  const Bytes file = Chunk(0x4D4D, Chunk(0x3D3D, Chunk(0x4000, object)));
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
  ASSERT_TRUE(out.good()) << path;
}

void WritePNG(const std::string& path, int w, int h, std::uint32_t argb) {
  auto map = platform::Pixmap::Create(w, h);
  map->ClearPixels(argb);
  ASSERT_TRUE(map->SavePNG(path)) << path;
}

std::vector<Vec3> Tetra(float dy) {
  return {{0, 1 + dy, 0}, {1, -1 + dy, 1}, {-1, -1 + dy, 1}, {0, -1 + dy, -1}};
}

std::vector<Tri> TetraFaces() {
  return {{0, 1, 2}, {0, 2, 3}, {0, 3, 1}, {1, 3, 2}};
}

void ShowFxTest::SetUp() {
  ASSERT_TRUE(testsupport::OpenEngineDisplay(kW, kH));
  dir = testsupport::MakeTempDir("showfx");
  platform::SetErrorHook([this](const std::string& line) { errors.push_back(line); });
}

void ShowFxTest::TearDown() {
  platform::SetErrorHook(nullptr);
  // If SetUp failed to open the display, there is no world to clear.
  if (!platform::DisplayIsOpen()) return;
  ostrovar::tconfetis::destruirTodo();
  ostrovar::tfuegos::destruirTodo();
  corvane::TGlobal::ClearWorld(1, 1, 1);
  ostrovar::tconfetis::plantilla = nullptr;  // freed with the world
  ostrovar::tconfetis::textura = nullptr;
}

}  // namespace showfxtest
