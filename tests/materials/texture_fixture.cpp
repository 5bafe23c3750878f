/*
 * Implements the texture fixtures. SetUp moves into a fresh scratch folder, saves the filter list,
 * and routes diagnostic and error lines into the fixture's vectors; TearDown frees the cached
 * textures and undoes each of these steps. TextureGL opens the engine display before that file
 * set-up. The helpers write pictures or raw bytes by bare name into the current folder and read
 * one GL texture level back as tightly packed RGBA bytes.
 */
#include "texture_fixture.h"

#include <GL/glew.h>

#include <fstream>

#include "platform/files.h"
#include "platform/log.h"
#include "support/gl_fixture.h"
#include "support/test_support.h"

namespace materials_test {

using corvane::TTexture;

// An ASSERT failure on ChangeDir returns from SetUp before the filters are saved or the hooks
// installed.
void TextureFiles::SetUp() {
  dir_ = testsupport::MakeTempDir("materials");
  old_dir_ = platform::CurrentDir();
  ASSERT_TRUE(platform::ChangeDir(dir_));
  old_filters_ = TTexture::tex_filter_list;
  platform::SetDiagnosticLogHook([this](const std::string& l) { diag_.push_back(l); });
  platform::SetErrorHook([this](const std::string& l) { errors_.push_back(l); });
}

void TextureFiles::TearDown() {
  // Cached textures are freed first, so no texture from one test can be found by the cache in the
  // next.
  TTexture::FreeTextures();
  TTexture::tex_filter_list = old_filters_;
  platform::SetDiagnosticLogHook({});
  platform::SetErrorHook({});
  platform::ChangeDir(old_dir_);
}

std::string TextureFiles::WritePng(const std::string& name, int w, int h,
                                   const std::function<std::uint32_t(int, int)>& argb, int format) {
  platform::PixmapRef map = platform::Pixmap::Create(w, h, format);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) map->WritePixel(x, y, argb(x, y));
  }
  EXPECT_TRUE(map->SavePNG(name));
  return name;
}

void TextureFiles::WriteBytes(const std::string& name, const std::vector<std::uint8_t>& bytes) {
  std::ofstream(name, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
}

void TextureGL::SetUp() {
  ASSERT_TRUE(testsupport::OpenEngineDisplay());
  TextureFiles::SetUp();
}

// Bytes are stored R, G, B, A and repacked with A in the top byte; for example, bytes 200, 100,
// 50, 255 give 0xFFC86432.
std::uint32_t TexImage::At(int x, int y) const {
  const std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * w + x) * 4];
  return (std::uint32_t{p[3]} << 24) | (std::uint32_t{p[0]} << 16) | (std::uint32_t{p[1]} << 8) |
         p[2];
}

// Cube face targets are bound as GL_TEXTURE_CUBE_MAP, while the face itself goes to the queries.
// Pack alignment is set to 1 so that rows of any width fill the tightly sized buffer, and it is
// restored afterwards. An empty level skips the read.
TexImage ReadTexture(unsigned int target, unsigned int name, int level) {
  const GLenum bind = (target == GL_TEXTURE_2D) ? GL_TEXTURE_2D : GL_TEXTURE_CUBE_MAP;
  glBindTexture(bind, name);
  TexImage img;
  glGetTexLevelParameteriv(target, level, GL_TEXTURE_WIDTH, &img.w);
  glGetTexLevelParameteriv(target, level, GL_TEXTURE_HEIGHT, &img.h);
  img.rgba.assign(static_cast<std::size_t>(img.w) * img.h * 4, 0);
  GLint align = 4;
  glGetIntegerv(GL_PACK_ALIGNMENT, &align);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  if (!img.rgba.empty()) glGetTexImage(target, level, GL_RGBA, GL_UNSIGNED_BYTE, img.rgba.data());
  glPixelStorei(GL_PACK_ALIGNMENT, align);
  return img;
}

}  // namespace materials_test
