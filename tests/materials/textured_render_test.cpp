// Textures and brushes as the mesh draw path sees them: a full-bright cube in
// front of the camera, its centre pixel read back from the display.
#include <GL/glew.h>
#include <gtest/gtest.h>

#include <functional>

#include "engine/camera.h"
#include "engine/corvane.h"
#include "engine/geometry/brush.h"
#include "engine/geometry/mesh.h"
#include "engine/geometry/texture.h"
#include "support/gl_fixture.h"
#include "texture_fixture.h"

namespace materials_test {
namespace {

using corvane::TMesh;
using corvane::TTexture;

constexpr std::uint32_t kOrange = 0xFFC86432;  // (200, 100, 50)
constexpr std::uint32_t kGreen = 0xFF20C040;   // (32, 192, 64)

// Each case builds a fresh cube 5 units ahead of the camera, paints it, renders, and reads one
// pixel that lies on the cube. The camera clears to (0, 0, 255), so blue means nothing was drawn
// there, and white means the cube was drawn without a texture.
TEST_F(TextureGL, TexturedMeshShowsItsLayer) {
  WritePng("orange.png", 8, 8, [](int, int) { return kOrange; });
  WritePng("black.png", 8, 8, [](int, int) { return 0xFF000000u; });
  // The 16 x 8 image is two 8 x 8 halves: the left half is orange and the right half is green.
  WritePng("frames.png", 16, 8, [](int x, int) { return x < 8 ? kOrange : kGreen; });
  corvane::TCamera* cam = corvane::CreateCamera(nullptr);
  corvane::CameraClsColor(cam, 0, 0, 255);

  struct Case {
    const char* name;
    std::function<void(TMesh*)> paint;
    int r, g, b;
  };
  const Case cases[] = {
      {"entity texture",
       [](TMesh* m) { corvane::EntityTexture(m, corvane::LoadTexture("orange.png", 1), 0, 0); },
       200, 100, 50},
      {"frame chosen by the brush",
       [](TMesh* m) {
         // The strip is loaded as two 8 x 8 frames, and EntityTexture is given frame 1. The
         // expected green shows that frame 1 is the right-hand half.
         corvane::EntityTexture(m, corvane::LoadAnimTexture("frames.png", 1, 8, 8, 0, 2), 1, 0);
       },
       32, 192, 64},
      {"painted with a loaded brush",
       [](TMesh* m) {
         corvane::TBrush* b = corvane::LoadBrush("orange.png", 1, 1, 1);
         // The brush is freed straight after painting, and the cube still shows orange, so the
         // mesh keeps the texture once the brush is gone.
         corvane::BrushFX(b, 1);
         corvane::PaintEntity(m, b);
         corvane::FreeBrush(b);
       },
       200, 100, 50},
      {"masked black is cut away",
       [](TMesh* m) { corvane::EntityTexture(m, corvane::LoadTexture("black.png", 4), 0, 0); }, 0,
       0, 255},
      {"freed texture draws untextured",
       [](TMesh* m) {
         // The texture is freed after it has been applied, and the expected white shows the mesh
         // then draws as if it had no texture.
         TTexture* t = corvane::LoadTexture("orange.png", 1);
         corvane::EntityTexture(m, t, 0, 0);
         corvane::FreeTexture(t);
       },
       255, 255, 255},
      {"missing texture draws untextured",
       [](TMesh* m) { corvane::EntityTexture(m, corvane::LoadTexture("none.png", 1), 0, 0); }, 255,
       255, 255},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TMesh* cube = corvane::CreateCube(nullptr);
    corvane::PositionEntity(cube, 0, 0, 5, 0);
    corvane::EntityFX(cube, 1);  // full-bright: colour = texture x white
    c.paint(cube);
    corvane::RenderWorld();
    const testsupport::Rgba p = testsupport::ReadPixel(64, 64);
    // A tolerance of 4 per channel absorbs rounding in the render and readback.
    EXPECT_TRUE(testsupport::Near(p, c.r, c.g, c.b, 4)) << p.r << " " << p.g << " " << p.b;
    // Each cube is freed before the next case, so every render shows only the current case's cube.
    corvane::FreeEntity(cube);
  }
  corvane::FreeEntity(cam);
}

}  // namespace
}  // namespace materials_test
