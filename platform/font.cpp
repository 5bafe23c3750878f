// The 2D layer's default font: DejaVu Sans at 14 px rendered once with
// FreeType into a glyph atlas (white, coverage in alpha) for the 8-bit
// characters 32..255, drawn as textured quads with the current drawing state.
#include <GL/glew.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "platform/draw2d.h"
#include "platform/draw2d_internal.h"
#include "platform/log.h"

namespace platform {

namespace {

// The pixel size FreeType is asked for. The ascender, line height and advances below are whole
// pixels at this size.
constexpr int kPixelSize = 14;
// The atlas width is fixed; its height follows from how many rows the glyphs fill.
constexpr int kAtlasWidth = 512;
constexpr int kFirstChar = 32;

struct Glyph {
  int x = 0, y = 0, w = 0, h = 0;  // in the atlas
  // These are FreeType's bitmap_left and bitmap_top. DrawText places the bitmap at pen + left,
  // ascender - top.
  int left = 0, top = 0;           // bitmap offset from the pen on the baseline
  int advance = 0;
};

struct Font {
  bool tried = false;
  ImageRef atlas;
  std::array<Glyph, 256> glyphs{};
  int ascender = 0;
  int line_height = 0;
};

// Renders the glyphs of `face` into rows of an atlas pixmap.
PixmapRef BuildAtlas(FT_Face face, Font& font) {
  // Two passes. This one loads metrics only, to pack boxes into shelf rows so the atlas can be
  // created at its exact height. The pens start at 1 and step by the box plus 1, leaving a gap
  // around every glyph that keeps filtered samples from reaching neighbours.
  int pen_x = 1, pen_y = 1, row_h = 0;
  for (int c = kFirstChar; c < 256; ++c) {  // first pass: placement
    if (FT_Load_Char(face, static_cast<FT_ULong>(c), FT_LOAD_DEFAULT) != 0) continue;
    Glyph& gl = font.glyphs[static_cast<std::size_t>(c)];
    gl.advance = static_cast<int>(face->glyph->advance.x >> 6);
    // Metrics are 26.6 fixed point, hence >> 6. The 2 extra pixels cover a rendered bitmap that is
    // wider or taller than the truncated metric.
    const int w = static_cast<int>(face->glyph->metrics.width >> 6) + 2;
    const int h = static_cast<int>(face->glyph->metrics.height >> 6) + 2;
    // A glyph moves to a new row when its box and gap would pass the right edge: at pen_x 500 a
    // 12-wide box gives 500 + 12 + 1 = 513 > 512.
    if (pen_x + w + 1 > kAtlasWidth) {
      pen_x = 1;
      pen_y += row_h + 1;
      row_h = 0;
    }
    gl.x = pen_x;
    gl.y = pen_y;
    pen_x += w + 1;
    row_h = std::max(row_h, h);
  }
  PixmapRef atlas = Pixmap::Create(kAtlasWidth, pen_y + row_h + 1, PF_RGBA8888, 4);
  if (!atlas) return nullptr;
  for (int c = kFirstChar; c < 256; ++c) {  // second pass: rasterise into place
    // A character that failed in the first pass fails again here and keeps zero size, so DrawText
    // draws nothing for it.
    if (FT_Load_Char(face, static_cast<FT_ULong>(c), FT_LOAD_RENDER) != 0) continue;
    Glyph& gl = font.glyphs[static_cast<std::size_t>(c)];
    const FT_Bitmap& bm = face->glyph->bitmap;
    gl.left = face->glyph->bitmap_left;
    gl.top = face->glyph->bitmap_top;
    gl.w = static_cast<int>(bm.width);
    gl.h = static_cast<int>(bm.rows);
    // The bounds checks clip a bitmap larger than its reserved box instead of writing outside the
    // atlas.
    for (int y = 0; y < gl.h && gl.y + y < atlas->height(); ++y) {
      for (int x = 0; x < gl.w && gl.x + x < atlas->width(); ++x) {
        std::uint8_t* p = atlas->PixelPtr(gl.x + x, gl.y + y);
        // RGB is white and the coverage goes into alpha, so the glyph's shape lives in alpha
        // alone.
        p[0] = p[1] = p[2] = 255;
        p[3] = bm.buffer[y * bm.pitch + x];
      }
    }
  }
  return atlas;
}

// `tried` is set before any work, so the font is built on first use only. A missing font is
// reported once, and later calls return the empty font at once.
Font& DefaultFont() {
  static Font font;
  if (font.tried) return font;
  font.tried = true;
  const std::string path = CORVANE_DEFAULT_FONT;
  FT_Library lib = nullptr;
  FT_Face face = nullptr;
  if (FT_Init_FreeType(&lib) != 0) {
    ErrorMessage("Cannot start FreeType for the default font");
    return font;
  }
  if (FT_New_Face(lib, path.c_str(), 0, &face) != 0 ||
      FT_Set_Pixel_Sizes(face, 0, kPixelSize) != 0) {
    ErrorMessage("Cannot load the default font \"" + path + "\"; text will not be drawn");
  } else {
    font.ascender = static_cast<int>(face->size->metrics.ascender >> 6);
    font.line_height = static_cast<int>(face->size->metrics.height >> 6);
    if (PixmapRef atlas = BuildAtlas(face, font)) {
      // Made without MASKEDIMAGE; the atlas carries its own alpha.
      font.atlas = LoadImageFromPixmap(atlas, FILTEREDIMAGE);
    }
  }
  // The face and library are freed here. Only the pixel metrics, the glyph table and the atlas
  // image are kept.
  if (face) FT_Done_Face(face);
  FT_Done_FreeType(lib);
  return font;
}

}  // namespace

void DrawText(const std::string& text, float x, float y) {
  Font& font = DefaultFont();
  // With no atlas, because the font could not load, text is skipped without a message.
  if (!font.atlas || text.empty()) return;
  // Apply2DState sets texturing and blending for this batch first. Bind then selects the atlas
  // texture, uploading it on the first draw.
  detail::Apply2DState(true, true);
  if (!font.atlas->Bind(0)) return;
  const float aw = static_cast<float>(font.atlas->width());
  const float ah = static_cast<float>(font.atlas->height());
  x = std::floor(x);  // glyphs land on whole pixels when unscaled
  y = std::floor(y);
  int pen = 0;
  glBegin(GL_QUADS);
  for (unsigned char c : text) {
    const Glyph& gl = font.glyphs[c];
    if (gl.w > 0 && gl.h > 0) {
      const float x0 = static_cast<float>(pen + gl.left);
      // The bitmap starts ascender - top below y, so (x, y) is the top-left of the line, not the
      // baseline. With ascender 13 and top 10, the bitmap starts 3 pixels down.
      const float y0 = static_cast<float>(font.ascender - gl.top);
      const float x1 = x0 + gl.w, y1 = y0 + gl.h;
      const float u0 = gl.x / aw, v0 = gl.y / ah;
      const float u1 = (gl.x + gl.w) / aw, v1 = (gl.y + gl.h) / ah;
      const float corners[4][4] = {
          {x0, y0, u0, v0}, {x1, y0, u1, v0}, {x1, y1, u1, v1}, {x0, y1, u0, v1}};
      for (const auto& k : corners) {
        float ox, oy;
        // Each corner goes through the drawing transform around (x, y), so rotation and scale act
        // on the whole string as one piece.
        detail::Transform2D(x, y, k[0], k[1], ox, oy);
        glTexCoord2f(k[2], k[3]);
        glVertex2f(ox, oy);
      }
    }
    // The pen advances even for glyphs without a bitmap, such as the space.
    pen += gl.advance;
  }
  glEnd();
}

int TextWidth(const std::string& text) {
  const Font& font = DefaultFont();
  int w = 0;
  // The sum of unscaled advances, so it matches DrawText only at scale 1. The last glyph's bitmap
  // overhang is not counted.
  for (unsigned char c : text) w += font.glyphs[c].advance;
  return w;
}

int TextHeight(const std::string& text) {
  // The face's line height in whole pixels; 0 when the font could not load.
  return DefaultFont().line_height;
}

}  // namespace platform
