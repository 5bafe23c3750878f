// The show's own data set (generated into <build>/bin/data): the characters,
// confetti and fire load from it cleanly and the poses move the characters.
#include <algorithm>

#include "demo/tcartoonMesh.h"
#include "demo/tconfetis.h"
#include "demo/tfuegos.h"
#include "engine/corvane.h"
#include "engine/geometry/mesh.h"
#include "platform/files.h"
#include "show_fx_fixture.h"
#include "support/test_support.h"

namespace showfxtest {
namespace {

class ShowDataTest : public ShowFxTest {
 protected:
  // Runs on the data set generated into the build's bin/data. If the base SetUp failed, nothing
  // more is done; a missing bixo.3ds stops the test and names the folder.
  void SetUp() override {
    ShowFxTest::SetUp();
    if (HasFatalFailure()) return;
    data = testsupport::BinaryDir() + "/bin/data";
    ASSERT_EQ(platform::FileType(data + "/bixo/bixo.3ds"), platform::FILETYPE_FILE)
        << "no generated data in " << data;
  }
  std::string data;
};

TEST_F(ShowDataTest, CharacterLoadsAllKeysAndDances) {
  corvane::TTexture* ruido = corvane::LoadTexture(data + "/ruido.png", 1);
  ostrovar::tcartoonMesh c = ostrovar::tcartoonMesh::crea(data + "/bixo/bixo", ruido, 6, 2.0f);
  c.crealinea(0.025f, "");
  c.ilumina(data + "/bixo/cartoon.bmp", 45, 135, 64, 2);
  EXPECT_TRUE(errors.empty()) << errors.front();
  ASSERT_EQ(c.numkeys, 6);
  ASSERT_GT(c.numverts, 0);
  // The sway poses differ, so dancing moves the body.
  float diferencia = 0;
  // Keys 2 and 3 must differ by more than 0.01 in some coordinate of some vertex, or the blend
  // check below could pass on a still body.
  for (int v = 0; v < c.numverts; ++v) {
    for (int e = 0; e < 3; ++e)
      diferencia = std::max(diferencia, std::abs(c.key(0, 2, v, e) - c.key(0, 3, v, e)));
  }
  EXPECT_GT(diferencia, 0.01f);
  corvane::TSurface* s = corvane::GetSurface(c.color, 1);
  c.ponanimacion(2, 3, 7.5f, 0, 1);
  c.actualiza(2.0f);  // weight 0.5 + 0.5 sin 15
  const float t = c.twin;
  // Samples about 16 vertices, stepping by at least 1. Each x must equal the linear blend of keys
  // 2 and 3 at the current weight.
  for (int v = 0; v < c.numverts; v += std::max(1, c.numverts / 16)) {
    EXPECT_NEAR(corvane::VertexX(s, v),
                c.key(0, 2, v, 0) + t * (c.key(0, 3, v, 0) - c.key(0, 2, v, 0)), 1e-4f);
  }
}

// Five confetti pieces and one full burst of 12 + 12 + 7 = 31 fires, all without an error.
TEST_F(ShowDataTest, ConfettiAndFireLoadCleanly) {
  ostrovar::tconfetis::inicializa(data + "/particulas/confeti.3ds",
                                  data + "/particulas/confeti.png");
  ASSERT_NE(ostrovar::tconfetis::plantilla, nullptr);
  for (int i = 0; i < 5; ++i) ostrovar::tconfetis::crea(0, 9, 0, 0, 0, 0);
  ostrovar::tfuegos::creaFogonazo(data + "/particulas");
  EXPECT_EQ(ostrovar::tconfetis::lista().size(), 5u);
  EXPECT_EQ(ostrovar::tfuegos::lista().size(), 31u);
  EXPECT_TRUE(errors.empty()) << errors.front();
}

}  // namespace
}  // namespace showfxtest
