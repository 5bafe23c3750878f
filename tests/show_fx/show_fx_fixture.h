// Shared by the show-effect tests: a 640 x 480 engine display, a world that is
// emptied after every test, small model and picture files written at test
// time, and a capture of the error channel.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace showfxtest {

constexpr int kW = 640;
constexpr int kH = 480;

using Vec3 = std::array<float, 3>;
using Tri = std::array<std::uint16_t, 3>;

// A one-object 3DS file with these vertices and faces, written to `path`.
void Write3DS(const std::string& path, const std::vector<Vec3>& verts,
              const std::vector<Tri>& tris);
// A w x h PNG of one colour (0xAARRGGBB), written to `path`.
void WritePNG(const std::string& path, int w, int h, std::uint32_t argb);

// A closed tetrahedron around the origin, and its faces.
std::vector<Vec3> Tetra(float dy);  // every vertex lifted by dy
std::vector<Tri> TetraFaces();

class ShowFxTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  std::string dir;                  // fresh temp dir for this test's files
  std::vector<std::string> errors;  // lines sent to the error channel
};

}  // namespace showfxtest
