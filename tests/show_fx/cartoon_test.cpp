// The cartoon character: key loading and the load fix, the pose weight
// sequences and the morph they drive (body and outline), the outline shell,
// the light-ramp bake (read back in pixels) and bad model files.
#include <cmath>
#include <cstdio>
#include <vector>

#include "demo/tcartoonMesh.h"
#include "engine/camera.h"
#include "engine/corvane.h"
#include "engine/degrees.h"
#include "engine/geometry/mesh.h"
#include "engine/pivot.h"
#include "support/gl_fixture.h"
#include "show_fx_fixture.h"

namespace showfxtest {
namespace {

using ostrovar::tcartoonMesh;

// Size passed to crea. The tetrahedron spans 2 units in x and y and is expected to come out 2 *
// kTam = 4 units tall and wide. Each unit of lift in a key file is expected to become kTam units.
constexpr float kTam = 2.0f;

class CartoonTest : public ShowFxTest {
 protected:
  // bixo.3ds is the rest pose; key k is the same shape lifted by k units.
  std::string Files(int keys) {
    // Key 0 is written with no lift, so it matches the rest pose. The returned base has no
    // extension; crea adds ".3ds" or the key number and ".3ds".
    Write3DS(dir + "/bixo.3ds", Tetra(0), TetraFaces());
    for (int k = 0; k < keys; ++k)
      Write3DS(dir + "/bixo" + std::to_string(k) + ".3ds", Tetra(float(k)), TetraFaces());
    return dir + "/bixo";
  }
  // Y of every vertex of surface 1, in vertex order, so two poses can be compared element by
  // element.
  static std::vector<float> Ys(corvane::TMesh* m) {
    std::vector<float> ys;
    corvane::TSurface* s = corvane::GetSurface(m, 1);
    for (int v = 0; v < corvane::CountVertices(s); ++v) ys.push_back(corvane::VertexY(s, v));
    return ys;
  }
};

TEST_F(CartoonTest, CreaBuildsTheBodyUnderThePivotWithTheLoadFix) {
  corvane::TTexture* tex = corvane::CreateTexture(8, 8, 1, 1);
  tcartoonMesh c = tcartoonMesh::crea(Files(3), tex, 3, kTam);
  ASSERT_NE(c.obj, nullptr);
  ASSERT_NE(c.color, nullptr);
  EXPECT_EQ(corvane::GetParent(c.color), c.obj);
  EXPECT_EQ(c.color->brush.fx, 13);
  EXPECT_EQ(c.color->brush.tex[0].get(), tex);
  EXPECT_EQ(c.tex, tex);
  EXPECT_NEAR(corvane::MeshHeight(c.color), 2.0f * kTam, 1e-4f);
  EXPECT_NEAR(corvane::MeshWidth(c.color), 2.0f * kTam, 1e-4f);
  EXPECT_EQ(c.numkeys, 3);
  EXPECT_EQ(c.numverts, 4);
  // 2 * 3 keys * 4 vertices * 3 coordinates = 72 floats.
  EXPECT_EQ(c.keys.size(), 2u * 3 * 4 * 3);
  // Key k is the rest pose lifted by k * tam.
  const std::vector<float> rest = Ys(c.color);
  for (int k = 0; k < 3; ++k) {
    // For k = 2, each vertex sits 2 * kTam = 4 above its rest y.
    for (int v = 0; v < 4; ++v) EXPECT_NEAR(c.key(0, k, v, 1), rest[v] + kTam * k, 1e-4f);
  }
  EXPECT_TRUE(errors.empty());
}

TEST_F(CartoonTest, FewerThanTwoKeysGiveNoMorphing) {
  // Both counts are below two, so no keys are kept.
  for (int keys : {0, 1}) {
    // No key files exist: none may be read.
    Write3DS(dir + "/solo.3ds", Tetra(0), TetraFaces());
    tcartoonMesh c = tcartoonMesh::crea(dir + "/solo", nullptr, keys, kTam);
    ASSERT_NE(c.color, nullptr);
    EXPECT_EQ(c.numkeys, 0);
    EXPECT_TRUE(c.keys.empty());
    const std::vector<float> rest = Ys(c.color);
    c.ponanimacion(0, 1, 0.2f, 0.05f, 2);
    // The weight still advances, 0.2 * dt 2 = 0.4 in one step, but with no keys the vertices stay
    // where they were.
    c.actualiza(2.0f);
    EXPECT_NEAR(c.twin, 0.4f, 1e-6f);
    EXPECT_EQ(Ys(c.color), rest);
  }
  EXPECT_TRUE(errors.empty());
}

TEST_F(CartoonTest, PoseWeightsDriveBodyAndOutline) {
  struct Case {
    const char* name;
    float velin, velout;
    int tipo;
    std::vector<float> twins;  // after each actualiza(2)
    int frames_running;        // estado stays 1 for this many steps
  };
  std::vector<float> sway;
  // Sway weights: velin 7.5 times dt 2 gives 15 degrees per step. Step k is therefore 0.5 + 0.5
  // sin(15k°), and 24 steps make one full turn.
  for (int k = 1; k <= 24; ++k) sway.push_back(0.5f + 0.5f * corvane::SinDeg(15.0 * k));
  // Out and back rises 0.4 per step to 1.2, drops to 1.0, then falls 0.1 per step (velout 0.05 *
  // 2) to 0 at step 13; estado reads 1 there and turns 0 after. One way rises 0.6 per step and
  // holds at 1.0 once past it.
  const Case cases[] = {
      {"out and back",
       0.2f,
       0.05f,
       2,
       {0.4f, 0.8f, 1.2f, 1.0f, 0.9f, 0.8f, 0.7f, 0.6f, 0.5f, 0.4f, 0.3f, 0.2f, 0.1f, 0.0f, 0.0f,
        0.0f},
       14},
      {"sway", 7.5f, 0.0f, 1, sway, 24},
      {"one way", 0.3f, 0.0f, 0, {0.6f, 1.2f, 1.0f, 1.0f}, 2},
  };
  tcartoonMesh c = tcartoonMesh::crea(Files(2), nullptr, 2, kTam);
  c.crealinea(0.1f, "");
  ASSERT_NE(c.linea, nullptr);
  const std::vector<float> body0 = Ys(c.color);
  const std::vector<float> line0 = Ys(c.linea);
  // The cases run back to back on one character. Each first weight shows that ponanimacion
  // restarts it (0.4, then 0.5 + 0.5 sin 15, then 0.6).
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    c.ponanimacion(0, 1, k.velin, k.velout, k.tipo);
    for (size_t i = 0; i < k.twins.size(); ++i) {
      c.actualiza(2.0f);
      SCOPED_TRACE(i);
      EXPECT_NEAR(c.twin, k.twins[i], 1e-5f);
      EXPECT_EQ(c.estado, static_cast<int>(i) < k.frames_running ? 1 : 0);
      // Key 1 lies tam above key 0 (the rest pose), for body and outline alike.
      for (int v = 0; v < 4; ++v) {
        // Weights above 1 carry on past key 1: at twin 1.2 each vertex is 2.4 above rest.
        EXPECT_NEAR(Ys(c.color)[v], body0[v] + kTam * c.twin, 1e-4f);
        EXPECT_NEAR(Ys(c.linea)[v], line0[v] + kTam * c.twin, 1e-4f);
      }
    }
  }
  // A new pose restarts from its first key.
  c.ponanimacion(1, 0, 0.25f, 0.0f, 0);
  c.actualiza(2.0f);
  EXPECT_NEAR(Ys(c.color)[0], body0[0] + kTam * 0.5f, 1e-4f);
}

TEST_F(CartoonTest, OutlineIsAnInflatedBlackShell) {
  tcartoonMesh c = tcartoonMesh::crea(Files(0), nullptr, 0, kTam);
  c.crealinea(0.25f, "");
  ASSERT_NE(c.linea, nullptr);
  EXPECT_EQ(corvane::GetParent(c.linea), c.obj);
  EXPECT_EQ(c.linea->brush.red, 0.0f);
  EXPECT_EQ(c.linea->brush.green, 0.0f);
  corvane::TSurface* body = corvane::GetSurface(c.color, 1);
  corvane::TSurface* line = corvane::GetSurface(c.linea, 1);
  ASSERT_EQ(corvane::CountVertices(line), corvane::CountVertices(body));
  for (int v = 0; v < corvane::CountVertices(body); ++v) {
    const float dx = corvane::VertexX(line, v) - corvane::VertexX(body, v);
    const float dy = corvane::VertexY(line, v) - corvane::VertexY(body, v);
    const float dz = corvane::VertexZ(line, v) - corvane::VertexZ(body, v);
    // Every outline vertex lies exactly the crealinea offset, 0.25, from its body vertex.
    EXPECT_NEAR(std::sqrt(dx * dx + dy * dy + dz * dz), 0.25f, 1e-4f) << v;
  }
  // Channels are given on a 0 to 255 scale and stored as 0 to 1, so 255 reads back as 1.
  c.colorlinea(255, 0, 0);
  EXPECT_EQ(c.linea->brush.red, 1.0f);

  // A textured outline is white; a missing texture is reported.
  tcartoonMesh d = tcartoonMesh::crea(Files(0), nullptr, 0, kTam);
  d.crealinea(0.25f, dir + "/none.png");
  EXPECT_EQ(d.linea->brush.green, 1.0f);
  EXPECT_EQ(d.texLinea, nullptr);
  // The failed picture load is the only error; the untextured outline above raised none.
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find(dir + "/none.png"), std::string::npos);
}

TEST_F(CartoonTest, BadKeyFilesAreReportedAndKeepTheRestPose) {
  const std::string base = Files(3);
  // Key 1 is missing and key 2 has three vertices instead of four. Each is reported, in key order.
  std::remove((dir + "/bixo1.3ds").c_str());
  Write3DS(dir + "/bixo2.3ds", {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {{0, 1, 2}});
  tcartoonMesh c = tcartoonMesh::crea(base, nullptr, 3, kTam);
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_NE(errors[0].find(dir + "/bixo1.3ds"), std::string::npos);
  EXPECT_NE(errors[1].find(dir + "/bixo2.3ds"), std::string::npos);
  const std::vector<float> rest = Ys(c.color);
  for (int k : {1, 2}) {
    // Both bad keys hold the rest pose, so a full morph toward either leaves every vertex
    // unchanged.
    c.morph(0, k, 1.0f);
    EXPECT_EQ(Ys(c.color), rest) << k;
  }
  c.morph(0, 7, 1.0f);  // no such key: nothing happens
  EXPECT_EQ(Ys(c.color), rest);
}

TEST_F(CartoonTest, MissingBodyLeavesABarePivot) {
  // crea adds ".3ds" to the base path for the body, and the error names that file.
  tcartoonMesh c = tcartoonMesh::crea(dir + "/none", nullptr, 6, kTam);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find(dir + "/none.3ds"), std::string::npos);
  EXPECT_NE(c.obj, nullptr);
  EXPECT_EQ(c.color, nullptr);
  EXPECT_EQ(c.numkeys, 0);
  errors.clear();
  // With no body, each call below returns without effect. Only crealinea still tries its own load,
  // giving the one error counted after the clear.
  c.crealinea(0.025f, "");
  c.ponanimacion(2, 3, 7.5f, 0, 1);
  c.actualiza(2.0f);
  c.colorlinea(1, 2, 3);
  EXPECT_EQ(c.linea, nullptr);
  EXPECT_EQ(errors.size(), 1u);  // the outline's own load
}

TEST_F(CartoonTest, BakedRampLightsTheBody) {
  WritePNG(dir + "/ramp.png", 32, 32, 0xFFFF0000);
  tcartoonMesh c = tcartoonMesh::crea(Files(0), nullptr, 0, kTam);
  const size_t entities = corvane::TEntity::entity_list.size();
  c.ilumina(dir + "/ramp.png", 45, 135, 64, 2);
  EXPECT_EQ(corvane::TEntity::entity_list.size(), entities);  // camera and sky freed
  ASSERT_NE(c.texDifusion, nullptr);
  EXPECT_EQ(c.color->brush.tex[1].get(), c.texDifusion);
  EXPECT_EQ(c.texDifusion->cube_mode, 2);

  corvane::TCamera* cam = corvane::CreateCamera(nullptr);
  corvane::CameraClsColor(cam, 0, 0, 255);
  // The body is 6 units ahead of a camera at the origin, so it covers the centre pixel. That pixel
  // takes the ramp's red, since every texel is red, while the corner shows the blue clear colour;
  // 8 is the per-channel tolerance.
  corvane::PositionEntity(c.obj, 0, 0, 6, 0);
  corvane::RenderWorld();
  EXPECT_TRUE(testsupport::Near(testsupport::ReadPixel(kW / 2, kH / 2), 255, 0, 0, 8));
  EXPECT_TRUE(testsupport::Near(testsupport::ReadPixel(4, 4), 0, 0, 255, 8));
  EXPECT_TRUE(errors.empty());
}

}  // namespace
}  // namespace showfxtest
