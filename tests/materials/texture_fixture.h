// Shared set-up of the texture tests: a scratch folder as the current
// directory, captured diagnostic and error lines, filters and cache restored
// afterwards, and small helpers to write pictures and read textures back.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/geometry/texture.h"
#include "platform/pixmap.h"

namespace materials_test {

class TextureFiles : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Writes a PNG of w x h pixels coloured by `argb(x, y)` (0xAARRGGBB); RGB
  // when `format` has no alpha.
  std::string WritePng(const std::string& name, int w, int h,
                       const std::function<std::uint32_t(int, int)>& argb,
                       int format = platform::PF_RGB888);
  void WriteBytes(const std::string& name, const std::vector<std::uint8_t>& bytes);

  std::string dir_;
  std::vector<std::string> diag_;    // diagnostic log lines
  std::vector<std::string> errors_;  // error channel lines

 private:
  std::string old_dir_;
  std::vector<corvane::TTextureFilter> old_filters_;
};

// Texture tests that need the GL display; they fail without one.
class TextureGL : public TextureFiles {
 protected:
  void SetUp() override;
};

struct TexImage {
  int w = 0, h = 0;
  std::vector<std::uint8_t> rgba;
  // 0xAARRGGBB at (x, y), top row first as uploaded.
  std::uint32_t At(int x, int y) const;
};

// Level `level` of GL texture `name` (target GL_TEXTURE_2D or a cube face).
TexImage ReadTexture(unsigned int target, unsigned int name, int level);

}  // namespace materials_test
