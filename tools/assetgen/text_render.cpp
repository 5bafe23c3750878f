// FreeType rendering. Glyphs are rasterised into one coverage mask per call;
// the outline is a dilation of that mask, so thick outlines stay round.
#include "text_render.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <mutex>
#include <vector>

namespace assetgen {

namespace {

const char* kFontDir = "/usr/share/fonts/truetype/dejavu/";
// Their order matches the Font enum, which Rasterise casts to an index into g_faces.
const std::array<const char*, 5> kFontFiles = {
    "DejaVuSans-Bold.ttf", "DejaVuSans.ttf", "DejaVuSerif-BoldItalic.ttf",
    "DejaVuSansCondensed-Bold.ttf", "DejaVuSansMono-Bold.ttf"};

FT_Library g_lib = nullptr;
std::array<FT_Face, 5> g_faces{};
bool g_ok = false;
std::once_flag g_once;
std::mutex g_mutex;  // FreeType faces are not thread-safe

// The lead byte gives the length (below 0x80 one byte, 110xxxxx two, 1110xxxx three, otherwise
// four), its payload bits are kept and each continuation byte adds six more: C3 A9 gives 3, then
// (3 << 6) | 0x29 = 0xE9. A sequence cut short by the end of the string keeps only the bits read.
std::vector<char32_t> Decode(const std::string& s) {
  std::vector<char32_t> out;
  for (size_t i = 0; i < s.size();) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    int n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : 4;
    char32_t cp = n == 1 ? c : (c & (0x7F >> n));
    for (int k = 1; k < n && i + k < s.size(); ++k) cp = (cp << 6) | (s[i + k] & 0x3F);
    out.push_back(cp);
    i += n;
  }
  return out;
}

// a holds coverage 0..1, row-major, w by h.
struct Mask {
  int w = 0, h = 0, ox = 0, oy = 0;  // origin of the pen in mask pixels
  std::vector<float> a;
};

// The first pass only walks pen positions (kerning, advance and tracking), so the mask can be
// sized before any glyph is drawn; the second renders each glyph at its rounded position. FreeType
// metrics are 26.6 fixed point, hence the shifts by 6 and divisions by 64. The lock is held for
// the whole call because the face's size and glyph slot are shared.
Mask Rasterise(const std::string& utf8, const TextStyle& st, int pad) {
  std::lock_guard<std::mutex> lock(g_mutex);
  FT_Face face = g_faces[static_cast<int>(st.font)];
  FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(st.size));
  auto text = Decode(utf8);
  // First pass: extent.
  float pen = 0;
  int asc = static_cast<int>(face->size->metrics.ascender >> 6);
  int desc = static_cast<int>(-(face->size->metrics.descender >> 6));
  FT_UInt prev = 0;
  std::vector<float> xs;
  for (char32_t cp : text) {
    FT_UInt gi = FT_Get_Char_Index(face, cp);
    // Index 0 is a missing glyph, so pairs involving one are not kerned.
    if (prev && gi) {
      FT_Vector k;
      FT_Get_Kerning(face, prev, gi, FT_KERNING_DEFAULT, &k);
      pen += k.x / 64.0f;
    }
    xs.push_back(pen);
    FT_Load_Glyph(face, gi, FT_LOAD_DEFAULT);
    pen += face->glyph->advance.x / 64.0f + st.tracking;
    prev = gi;
  }
  Mask m;
  // Four spare columns absorb rounding and glyph overhang; TextWidth takes them back off. A pen of
  // 100.3 with pad 0 gives w 105 and a width of 101.
  m.w = static_cast<int>(std::ceil(pen)) + 2 * pad + 4;
  m.h = asc + desc + 2 * pad;
  m.ox = pad;
  m.oy = pad + asc;
  m.a.assign(static_cast<size_t>(m.w) * m.h, 0);
  for (size_t i = 0; i < text.size(); ++i) {
    FT_UInt gi = FT_Get_Char_Index(face, text[i]);
    // A glyph that fails to render is skipped, but its advance was already counted in the first
    // pass.
    if (FT_Load_Glyph(face, gi, FT_LOAD_RENDER)) continue;
    FT_Bitmap& bm = face->glyph->bitmap;
    int gx = m.ox + static_cast<int>(std::lround(xs[i])) + face->glyph->bitmap_left;
    int gy = m.oy - face->glyph->bitmap_top;
    for (unsigned r = 0; r < bm.rows; ++r)
      for (unsigned c = 0; c < bm.width; ++c) {
        int x = gx + static_cast<int>(c), y = gy + static_cast<int>(r);
        if (x < 0 || y < 0 || x >= m.w || y >= m.h) continue;
        float v = bm.buffer[r * bm.pitch + c] / 255.0f;
        float& d = m.a[static_cast<size_t>(y) * m.w + x];
        // Taking the maximum rather than the sum keeps overlapping glyphs at full coverage without
        // exceeding 1.
        d = std::max(d, v);
      }
  }
  return m;
}

// Each pixel takes the strongest neighbour within a circle of the radius, weighted by a factor
// that falls from 1 to 0 over the last pixel, so the outline edge is antialiased and its corners
// round. With radius 2, a neighbour at distance 2 counts half and one at 2.5 not at all.
Mask Dilate(const Mask& in, float radius) {
  Mask out = in;
  int r = static_cast<int>(std::ceil(radius));
  for (int y = 0; y < in.h; ++y)
    for (int x = 0; x < in.w; ++x) {
      float best = 0;
      for (int dy = -r; dy <= r; ++dy)
        for (int dx = -r; dx <= r; ++dx) {
          int sx = x + dx, sy = y + dy;
          if (sx < 0 || sy < 0 || sx >= in.w || sy >= in.h) continue;
          float v = in.a[static_cast<size_t>(sy) * in.w + sx];
          // v times k never exceeds v, so a neighbour no stronger than the current best cannot
          // win.
          if (v <= best) continue;
          float d = std::sqrt(static_cast<float>(dx * dx + dy * dy));
          float k = std::clamp(radius + 0.5f - d, 0.0f, 1.0f);
          best = std::max(best, v * k);
        }
      out.a[static_cast<size_t>(y) * in.w + x] = best;
    }
  return out;
}

}  // namespace

TextStyle Style(Font font, int size, Color top, Color bottom, Color outline, float outline_px,
                Color shadow, int shadow_dx, int shadow_dy) {
  TextStyle st;
  st.font = font;
  st.size = size;
  st.fill = top;
  st.fill_bottom = bottom;
  st.outline = outline;
  st.outline_px = outline_px;
  st.shadow = shadow;
  st.shadow_dx = shadow_dx;
  st.shadow_dy = shadow_dy;
  return st;
}

bool InitFonts() {
  // Runs once per process; a failure leaves g_ok false and later calls return false without
  // retrying.
  std::call_once(g_once, [] {
    if (FT_Init_FreeType(&g_lib)) {
      std::fprintf(stderr, "assetgen: FreeType could not start\n");
      return;
    }
    for (size_t i = 0; i < kFontFiles.size(); ++i) {
      std::string path = std::string(kFontDir) + kFontFiles[i];
      if (FT_New_Face(g_lib, path.c_str(), 0, &g_faces[i])) {
        std::fprintf(stderr, "assetgen: cannot load the font \"%s\" (package fonts-dejavu-core)\n",
                     path.c_str());
        return;
      }
    }
    g_ok = true;
  });
  return g_ok;
}

int TextWidth(const std::string& utf8, const TextStyle& style) {
  // Measured with no pad, so outline and shadow are not included.
  Mask m = Rasterise(utf8, style, 0);
  return m.w - 4;
}

void DrawText(Image& img, const std::string& utf8, float x, float y, const TextStyle& st,
              bool centred) {
  // The pad leaves room for the dilated outline plus two pixels.
  int pad = static_cast<int>(std::ceil(st.outline_px)) + 2;
  Mask m = Rasterise(utf8, st, pad);
  // When centred, only the glyph advance width (mask minus pads and spare columns) is centred on
  // x.
  int left = static_cast<int>(std::lround(centred ? x - (m.w - 2 * pad - 4) / 2.0f : x)) - m.ox;
  int top = static_cast<int>(std::lround(y)) - m.oy;
  // Shadow, outline and fill are blended in that order, each over the last; the shadow is cast
  // from the dilated mask, so it includes the outline.
  Mask outer = st.outline_px > 0 ? Dilate(m, st.outline_px) : m;
  if (st.shadow_dx || st.shadow_dy)
    for (int j = 0; j < m.h; ++j)
      for (int i = 0; i < m.w; ++i) {
        float a = outer.a[static_cast<size_t>(j) * m.w + i];
        if (a > 0) img.Blend(left + i + st.shadow_dx, top + j + st.shadow_dy, st.shadow, a);
      }
  if (st.outline_px > 0)
    for (int j = 0; j < m.h; ++j)
      for (int i = 0; i < m.w; ++i) {
        float a = outer.a[static_cast<size_t>(j) * m.w + i];
        if (a > 0) img.Blend(left + i, top + j, st.outline, a);
      }
  // The gradient runs from 0.75 em above the baseline down to the baseline: rows above get the top
  // colour, rows below get the bottom one. At size 48 it spans 36 rows; the max guards against a
  // zero span.
  const float g0 = static_cast<float>(m.oy - st.size * 0.75f), g1 = static_cast<float>(m.oy);
  for (int j = 0; j < m.h; ++j) {
    float t = std::clamp((j - g0) / std::max(1.0f, g1 - g0), 0.0f, 1.0f);
    Color c = Mix(st.fill, st.fill_bottom, t);
    for (int i = 0; i < m.w; ++i) {
      float a = m.a[static_cast<size_t>(j) * m.w + i];
      if (a > 0) img.Blend(left + i, top + j, c, a);
    }
  }
}

}  // namespace assetgen
