// Text drawn with FreeType and the DejaVu fonts: measured, then painted into
// an Image as a coverage mask with fill, outline and shadow.
#pragma once

#include <string>

#include "image.h"

namespace assetgen {

enum class Font { kSansBold, kSans, kSerifBoldItalic, kCondensedBold, kMonoBold };

struct TextStyle {
  Font font = Font::kSansBold;
  int size = 48;  // pixel height of the em
  Color fill{1, 1, 1, 1};
  Color fill_bottom{1, 1, 1, 1};  // vertical gradient over the glyph height
  Color outline{0, 0, 0, 1};
  float outline_px = 0;  // 0 for none
  Color shadow{0, 0, 0, 0.6f};
  int shadow_dx = 0, shadow_dy = 0;  // 0, 0 for none
  float tracking = 0;                // extra pixels between letters
};

// A style in one call: font, size, fill gradient, outline and drop shadow.
TextStyle Style(Font font, int size, Color top, Color bottom, Color outline, float outline_px,
                Color shadow = {0, 0, 0, 0}, int shadow_dx = 0, int shadow_dy = 0);

// Opens the fonts; false (after a message naming the missing font file) when
// one cannot be loaded. Safe to call more than once.
bool InitFonts();

// Width and height in pixels that DrawText would cover (without effects).
int TextWidth(const std::string& utf8, const TextStyle& style);
// Draws text with its baseline at y, left edge at x (centre when centred).
void DrawText(Image& img, const std::string& utf8, float x, float y, const TextStyle& style,
              bool centred = true);

}  // namespace assetgen
