// A loaded 3DS model on screen: a textured square whose map must appear
// upright and unmirrored (3DS puts v = 0 at the bottom of the picture).
#include <filesystem>
#include <fstream>

#include "draw/draw_fixture.h"
#include "engine/loaders/loader_3ds.h"
#include "loaders/corpus_3ds.h"
#include "platform/pixmap.h"
#include "support/test_support.h"

namespace {

using namespace l3dstest;

class Render3DS : public drawtest::DrawTest {};

TEST_F(Render3DS, TextureMapAppearsUprightAndUnmirrored) {
  const std::string dir = testsupport::MakeTempDir("l3ds-render");
  // Quadrants of the picture (rows top to bottom): red | blue over green | white.
  auto pic = platform::Pixmap::Create(16, 16);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x)
      pic->WritePixel(
          x, y, y < 8 ? (x < 8 ? 0xFFFF0000u : 0xFF0000FFu) : (x < 8 ? 0xFF00FF00u : 0xFFFFFFFFu));
  ASSERT_TRUE(pic->SavePNG(dir + "/QUADS.png"));

  Bytes map;
  PutStr(map, "QUADS.PNG");  // other letter case, as 3DS files name their maps
  Bytes facemat;
  PutStr(facemat, "m");
  PutU16(facemat, 2);  // the group lists both faces
  PutU16(facemat, 0);
  PutU16(facemat, 1);
  // A 4 x 4 square at z = 5 facing the camera, u along x, v along y.
  const Bytes file = File3DS(Cat({
      Material("m", Chunk(0xA200, Chunk(0xA300, map))),
      Object("sq", Cat({VertexList({-2, -2, 5, -2, 2, 5, 2, 2, 5, 2, -2, 5}),
                        FaceList({0, 1, 2, 0, 2, 3}, Chunk(0x4130, facemat)),
                        TexCoords({0, 0, 0, 1, 1, 1, 1, 0})})),
  }));
  const std::string path = dir + "/square.3ds";
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));

  testing::internal::CaptureStdout();
  corvane::TMesh* mesh = corvane::T3DSLoader::Load(path);
  testing::internal::GetCapturedStdout();
  ASSERT_NE(mesh, nullptr);
  mesh->EntityFX(corvane::TBrush::kFxFullBright | corvane::TBrush::kFxNoCull);

  corvane::TGlobal::RenderWorld();
  struct Spot {
    int x, y, r, g, b;
  };
  const int d = 12;  // pixels from the centre, well inside each quadrant
  const Spot spots[] = {{kMid - d, kMid - d, 255, 0, 0},
                        {kMid + d, kMid - d, 0, 0, 255},
                        {kMid - d, kMid + d, 0, 255, 0},
                        {kMid + d, kMid + d, 255, 255, 255}};
  for (const Spot& s : spots) {
    const auto p = testsupport::ReadPixel(s.x, s.y);
    EXPECT_TRUE(testsupport::Near(p, s.r, s.g, s.b, 8))
        << "at (" << s.x << ", " << s.y << "): " << drawtest::Str(p);
  }
  std::filesystem::remove_all(dir);
}

}  // namespace
