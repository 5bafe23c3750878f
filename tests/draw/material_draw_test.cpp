// The merged material as pixels: brush colour times entity colour, full-bright
// against the world ambient, each blend code, back-face culling, fog switched
// off per surface, alpha meshes drawn back to front after opaque ones, and
// ordered meshes drawn without depth testing.
#include <functional>

#include "draw_fixture.h"

namespace drawtest {
namespace {

using corvane::TBrush;

TEST_F(DrawTest, SurfaceColourTimesEntityColour) {
  TMesh* m = Quad(0, 0, 5, 255, 128, 0);
  m->GetSurface(1)->brush.red = 0.5f;
  const auto p = RenderAndRead();
  EXPECT_TRUE(testsupport::Near(p, 128, 128, 0)) << Str(p);
  EXPECT_TRUE(testsupport::Near(testsupport::ReadPixel(2, 2), 0, 0, 0));  // background
}

TEST_F(DrawTest, FullBrightIgnoresTheAmbient) {
  struct Case {
    const char* name;
    int fx;
    float ambient;
    int expect;
  };
  for (const Case& c :
       {Case{"lit by the default ambient", 0, 127.5f, 128}, Case{"lit by a dim ambient", 0, 51, 51},
        Case{"full-bright", TBrush::kFxFullBright, 51, 255}}) {
    TMesh* m = Quad(0, 0, 5, 255, 255, 255);
    m->EntityFX(c.fx);
    corvane::TGlobal::AmbientLight(c.ambient, c.ambient, c.ambient);
    const auto p = RenderAndRead();
    EXPECT_TRUE(testsupport::Near(p, c.expect, c.expect, c.expect)) << c.name << " " << Str(p);
    m->FreeEntity();
  }
}

TEST_F(DrawTest, BlendCodes) {
  struct Case {
    const char* name;
    int entity_blend, surface_blend;
    float alpha;
    int r, g, b;  // red (255, 64, 0) quad over a grey (100, 100, 200) one
  };
  const Case cases[] = {
      {"opaque", 0, 0, 1, 255, 64, 0},
      {"alpha", 1, 0, 0.5f, 178, 82, 100},
      {"alpha by default", 0, 0, 0.5f, 178, 82, 100},
      {"multiply", 2, 0, 1, 100, 25, 0},
      {"add from the surface", 0, 3, 1, 255, 164, 200},
      {"entity multiply beats surface add", 2, 3, 1, 100, 25, 0},
  };
  for (const Case& c : cases) {
    TMesh* back = Quad(0, 0, 8, 100, 100, 200, 3);
    TMesh* front = Quad(0, 0, 5, 255, 64, 0);
    front->brush.blend = c.entity_blend;
    front->GetSurface(1)->brush.blend = c.surface_blend;
    front->EntityAlpha(c.alpha);
    const auto p = RenderAndRead();
    EXPECT_TRUE(testsupport::Near(p, c.r, c.g, c.b, 4)) << c.name << " " << Str(p);
    back->FreeEntity();
    front->FreeEntity();
  }
}

TEST_F(DrawTest, BackFacesAreCulledUnlessFxSaysNot) {
  for (int fx : {TBrush::kFxFullBright, TBrush::kFxFullBright | TBrush::kFxNoCull}) {
    TMesh* m = Quad(0, 0, 5, 255, 255, 255);
    m->FlipMesh();  // now facing away from the camera
    m->EntityFX(fx);
    const auto p = RenderAndRead();
    const int expect = (fx & TBrush::kFxNoCull) ? 255 : 0;
    EXPECT_TRUE(testsupport::Near(p, expect, expect, expect)) << "fx " << fx << " " << Str(p);
    m->FreeEntity();
  }
}

// Fog fully covers everything beyond 1 unit; a surface with fx 8 is spared,
// and the mesh's next surface is fogged again.
TEST_F(DrawTest, FogOffPerSurface) {
  cam->CameraFogMode(1);
  cam->CameraFogColor(0, 255, 0);
  cam->CameraFogRange(0, 1);
  TMesh* m = nullptr;
  AddQuad(m, 0, 0, 5, 1);  // left surface, x -1..1
  m->EntityColor(255, 0, 0);
  m->EntityFX(TBrush::kFxFullBright);
  m->GetSurface(1)->brush.fx = TBrush::kFxNoFog;
  TSurface* right = AddQuad(m, 0, 0, 5, 1);
  for (int v = 0; v < 4; ++v)
    right->VertexCoords(v, right->VertexX(v) + 2.5f, right->VertexY(v), 0);
  // The right quad spans x 1.5..3.5.
  const auto left_px = RenderAndRead(kMid, kMid);
  const auto right_px = testsupport::ReadPixel(kMid + 32, kMid);
  EXPECT_TRUE(testsupport::Near(left_px, 255, 0, 0)) << Str(left_px);
  EXPECT_TRUE(testsupport::Near(right_px, 0, 255, 0)) << Str(right_px);
  // Surfaces draw in list order: swapping the flags swaps the colours.
  m->GetSurface(1)->brush.fx = 0;
  right->brush.fx = TBrush::kFxNoFog;
  const auto left2 = RenderAndRead(kMid, kMid);
  EXPECT_TRUE(testsupport::Near(left2, 0, 255, 0)) << Str(left2);
  EXPECT_TRUE(testsupport::Near(testsupport::ReadPixel(kMid + 32, kMid), 255, 0, 0));
  cam->CameraFogMode(0);
}

// Two half-transparent quads and an opaque one behind them, created in the
// worst order: the opaque one must still be drawn first and the alpha ones
// far to near.
TEST_F(DrawTest, AlphaMeshesBackToFrontAfterOpaque) {
  TMesh* near_red = Quad(0, 0, 4, 255, 0, 0);
  near_red->EntityAlpha(0.5f);
  TMesh* far_blue = Quad(0, 0, 6, 0, 0, 255);
  far_blue->EntityAlpha(0.5f);
  Quad(0, 0, 9, 0, 255, 0, 4);
  const auto p = RenderAndRead();
  // green -> blue over it -> red over that
  EXPECT_TRUE(testsupport::Near(p, 128, 64, 64, 4)) << Str(p);
}

TEST_F(DrawTest, OrderedMeshesIgnoreDepth) {
  struct Case {
    int order;
    int r, g, b;
  };
  for (const Case& c : {Case{0, 0, 0, 255}, Case{-1, 255, 0, 0}, Case{1, 0, 0, 255}}) {
    TMesh* far_red = Quad(0, 0, 8, 255, 0, 0, 2);
    far_red->EntityOrder(c.order);
    TMesh* near_blue = Quad(0, 0, 4, 0, 0, 255);
    const auto p = RenderAndRead();
    EXPECT_TRUE(testsupport::Near(p, c.r, c.g, c.b)) << "order " << c.order << " " << Str(p);
    far_red->FreeEntity();
    near_blue->FreeEntity();
  }
}

TEST_F(DrawTest, FadeAlphaMakesTheMeshTranslucent) {
  Quad(0, 0, 8, 0, 0, 255, 3);
  TMesh* m = Quad(0, 0, 5, 255, 0, 0);
  m->fade_alpha = 0.25f;
  const auto p = RenderAndRead();
  EXPECT_TRUE(testsupport::Near(p, 191, 0, 64, 4)) << Str(p);
}

}  // namespace
}  // namespace drawtest
