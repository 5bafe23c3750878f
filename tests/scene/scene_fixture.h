// Shared pieces of the scene tests: a world that is emptied after each test,
// and a flat-coloured quad mesh whose draw is independent of the mesh draw
// path, so the render loop (culling, ordering, camera state) is what shows.
#pragma once

#include <GL/glew.h>
#include <gtest/gtest.h>

#include "engine/geometry/mesh.h"
#include "engine/global.h"
#include "support/gl_fixture.h"

namespace scenetest {

// A 2 x 2 quad in its local x-y plane (-1..1), drawn unlit in its brush
// colour. Depth testing can be switched off so draw order decides.
class FlatQuad : public corvane::TMesh {
 public:
  bool depth_test = true;

  static FlatQuad* Make(float r, float g, float b, corvane::TEntity* parent = nullptr) {
    auto* q = new FlatQuad;
    q->class_name = "Mesh";
    q->RegisterEntity(parent);
    corvane::TSurface* s = q->CreateSurface(nullptr);
    s->AddVertex(-1, -1, 0);
    s->AddVertex(-1, 1, 0);
    s->AddVertex(1, 1, 0);
    s->AddVertex(1, -1, 0);
    s->AddTriangle(0, 1, 2);
    s->AddTriangle(0, 2, 3);
    q->EntityColor(r, g, b);
    return q;
  }

  int Update() override {
    glPushAttrib(GL_ENABLE_BIT | GL_CURRENT_BIT);
    glDisable(GL_LIGHTING);
    glDisable(GL_CULL_FACE);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_BLEND);
    if (depth_test) {
      glEnable(GL_DEPTH_TEST);
    } else {
      glDisable(GL_DEPTH_TEST);
    }
    glPushMatrix();
    glMultMatrixf(mat.data());
    glColor4f(brush.red, brush.green, brush.blue, 1.0f);
    glBegin(GL_QUADS);
    glVertex3f(-1, -1, 0);
    glVertex3f(-1, 1, 0);
    glVertex3f(1, 1, 0);
    glVertex3f(1, -1, 0);
    glEnd();
    glPopMatrix();
    glPopAttrib();
    return 0;
  }
};

// Empties the world after every test.
class WorldTest : public ::testing::Test {
 protected:
  void TearDown() override { corvane::TGlobal::ClearWorld(1, 0, 0); }
};

// Needs the engine display (Xvfb in CI); fails without one.
class GlWorldTest : public WorldTest {
 protected:
  static constexpr int kSize = 128;
  void SetUp() override {
    ASSERT_TRUE(testsupport::OpenEngineDisplay(kSize, kSize));
  }
  void TearDown() override {
    WorldTest::TearDown();
    corvane::TGlobal::AntiAlias(0);
  }
  // Fills the whole back buffer with a colour and the depth buffer with `depth`.
  static void Prefill(float r, float g, float b, double depth = 1.0) {
    glDisable(GL_SCISSOR_TEST);
    glClearColor(r, g, b, 1.0f);
    glClearDepth(depth);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glClearDepth(1.0);
    glEnable(GL_SCISSOR_TEST);
  }
};

}  // namespace scenetest
