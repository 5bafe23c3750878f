// One decode per picture file, flags and frame layout: a model whose map has
// a scale, offset or rotation writes them into its texture after loading, so
// every reload misses the cache (whose key includes them) and, without the
// shared decode, decoded and uploaded the picture again.
#include <GL/glew.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/corvane.h"
#include "engine/geometry/mesh.h"
#include "engine/geometry/surface.h"
#include "engine/geometry/texture.h"
#include "support/test_support.h"
#include "texture_fixture.h"

namespace materials_test {
namespace {

using corvane::TTexture;

TTexture* MapOf(corvane::TMesh* m) {
  corvane::TSurface* s = m ? m->GetSurface(1) : nullptr;
  return s ? s->brush.tex[0].get() : nullptr;
}

TEST_F(TextureGL, ReloadedModelsShareTheDecodeOfTheirMap) {
  namespace fs = std::filesystem;
  const fs::path from = testsupport::TestDataDir() + "/models/3ds/assimp/uvtransform";
  fs::copy_file(from / "UVTransform_ScaleUV2x.3DS", fs::path(dir_) / "scale2.3ds",
                fs::copy_options::overwrite_existing);
  fs::copy_file(from / "UVTRANSF.PNG", fs::path(dir_) / "UVTRANSF.PNG",
                fs::copy_options::overwrite_existing);
  corvane::ClearTextureFilters();
  TTexture* first = MapOf(corvane::LoadMesh("scale2.3ds", nullptr));
  ASSERT_NE(first, nullptr);
  ASSERT_EQ(first->u_scale, 2.0f);
  const unsigned int name = first->GLName(0);
  ASSERT_NE(name, 0u);
  // A picture changed on disk afterwards is not read again for the same key.
  WritePng("UVTRANSF.PNG", 4, 4, [](int, int) { return 0xFF00FF00u; });
  for (int i = 0; i < 3; ++i) {
    TTexture* again = MapOf(corvane::LoadMesh("scale2.3ds", nullptr));
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->u_scale, 2.0f);
    EXPECT_EQ(again->GLName(0), name) << "reload " << i << " uploaded the map again";
    EXPECT_EQ(again->pixmap, first->pixmap);
    EXPECT_EQ(again->width, first->width);
  }
  // Other flags are another decode (the new picture); freeing the first
  // texture leaves the names its twins still draw with.
  TTexture* other = corvane::LoadTexture("UVTRANSF.PNG", 1);
  ASSERT_NE(other, nullptr);
  EXPECT_NE(other->GLName(0), name);
  EXPECT_EQ(other->pixmap->width(), 4);
  TTexture* twin = corvane::LoadTexture("UVTRANSF.PNG", TTexture::kMasked);
  corvane::FreeTexture(first);
  EXPECT_EQ(twin->GLName(0), name);
  EXPECT_TRUE(glIsTexture(name));
}

}  // namespace
}  // namespace materials_test
