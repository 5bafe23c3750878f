// The review sheet: every picture of the set scaled into a labelled cell, over
// a checkerboard where the picture is transparent.
#include "contact_sheet.h"

#include <algorithm>

#include "text_render.h"

namespace assetgen {

Image ContactSheet(const std::vector<Picture>& pics) {
  const int cols = 8, cell_w = 168, cell_h = 150, thumb_w = 160, thumb_h = 120;
  const int rows = static_cast<int>((pics.size() + cols - 1) / cols);
  Image sheet(cols * cell_w, rows * cell_h + 8, Rgb(40, 40, 48));
  TextStyle label;
  label.font = Font::kSans;
  label.size = 11;
  label.fill = label.fill_bottom = Rgb(230, 230, 240);
  for (size_t i = 0; i < pics.size(); ++i) {
    const Image& src = pics[i].image;
    int x0 = static_cast<int>(i % cols) * cell_w + 4, y0 = static_cast<int>(i / cols) * cell_h + 4;
    // Keep the aspect ratio; small pictures grow by whole steps so pixels stay crisp.
    float scale = std::min(static_cast<float>(thumb_w) / src.width(),
                           static_cast<float>(thumb_h) / src.height());
    if (scale > 1) scale = std::max(1.0f, static_cast<float>(static_cast<int>(scale)));
    int w = std::max(1, static_cast<int>(src.width() * scale)),
        h = std::max(1, static_cast<int>(src.height() * scale));
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        sheet.Set(x0 + x, y0 + y, ((x / 8 + y / 8) % 2) ? Rgb(150, 150, 150) : Rgb(105, 105, 105));
    Image thumb(w, h);
    if (scale >= 1) {
      for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
          thumb.Set(x, y,
                    src.Get(std::min(src.width() - 1, static_cast<int>(x / scale)),
                            std::min(src.height() - 1, static_cast<int>(y / scale))));
    } else {
      thumb = src.Resized(w, h);
    }
    sheet.Draw(thumb, x0, y0);
    std::string name = pics[i].path;
    if (name.size() > 26) name = "..." + name.substr(name.size() - 23);
    DrawText(sheet, name, static_cast<float>(x0), static_cast<float>(y0 + thumb_h + 16), label,
             false);
  }
  return sheet;
}

}  // namespace assetgen
