// Client arrays and buffer objects give the same picture; surfaces below 250
// triangles never keep buffers, and edits after an upload reach the screen.
#include <vector>

#include "draw_fixture.h"

namespace drawtest {
namespace {

std::vector<testsupport::Rgba> Grab() {
  std::vector<testsupport::Rgba> px;
  for (int y = 0; y < DrawTest::kSize; y += 4)
    for (int x = 0; x < DrawTest::kSize; x += 4) px.push_back(testsupport::ReadPixel(x, y));
  return px;
}

// A lit, textured sphere of 528 triangles, drawn both ways.
TEST_F(DrawTest, BuffersAndClientArraysDrawTheSamePicture) {
  TMesh* ball = TMesh::CreateSphere(12, nullptr);
  ball->PositionEntity(0, 0, 3, 0);
  ball->EntityColor(255, 200, 100);
  ball->EntityTexture(TwoTone(Rgba(255, 255, 255), Rgba(90, 160, 255)), 0, 0);
  ASSERT_GE(ball->GetSurface(1)->CountTriangles(), 250);

  corvane::TGlobal::vbo_enabled = 0;
  corvane::TGlobal::RenderWorld();
  const auto client = Grab();
  EXPECT_EQ(ball->GetSurface(1)->vbo_id[0], 0u);

  corvane::TGlobal::vbo_enabled = 1;
  corvane::TGlobal::RenderWorld();
  const auto buffered = Grab();
  EXPECT_NE(ball->GetSurface(1)->vbo_id[0], 0u);
  EXPECT_EQ(ball->GetSurface(1)->reset_vbo, 0);

  int differ = 0;
  for (size_t i = 0; i < client.size(); ++i)
    if (!testsupport::Near(client[i], buffered[i].r, buffered[i].g, buffered[i].b, 1)) ++differ;
  EXPECT_EQ(differ, 0);
  EXPECT_FALSE(testsupport::Near(testsupport::ReadPixel(kMid, kMid), 0, 0, 0));

  // A later edit is uploaded before the next draw: move every vertex away.
  ball->PositionMesh(0, 10, 0);
  corvane::TGlobal::RenderWorld();
  EXPECT_TRUE(testsupport::Near(testsupport::ReadPixel(kMid, kMid), 0, 0, 0));
}

TEST_F(DrawTest, SmallSurfacesDropTheirBuffers) {
  corvane::TGlobal::vbo_enabled = 1;
  TMesh* m = nullptr;
  TSurface* s = AddQuad(m, 0, 0, 5);
  m->EntityFX(corvane::TBrush::kFxFullBright);
  // 250 triangles (the extra ones degenerate): drawn from buffers.
  while (s->CountTriangles() < 250) s->AddTriangle(0, 0, 0);
  corvane::TGlobal::RenderWorld();
  EXPECT_NE(s->vbo_id[0], 0u);
  corvane::RemoveTri(s, 249);  // 249: back to client memory
  const auto p = RenderAndRead();
  EXPECT_EQ(s->vbo_id[0], 0u);
  EXPECT_TRUE(testsupport::Near(p, 255, 255, 255)) << Str(p);
}

}  // namespace
}  // namespace drawtest
