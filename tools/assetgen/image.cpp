// Drawing operations and the PNG (libpng), JPEG (libjpeg) and BMP writers.
#include "image.h"

#include <jpeglib.h>
#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>

namespace assetgen {

namespace {

// Used wherever a float colour channel or a coverage value must stay within 0..1 before it is
// stored or used as a blend weight.
float Clamp01(float v) {
  return v < 0 ? 0 : (v > 1 ? 1 : v);
}
// Clamps first and then rounds to the nearest byte, so 0.5 becomes 128 (127.5 rounds up) and
// anything above 1 becomes 255.
std::uint8_t ToByte(float v) {
  return static_cast<std::uint8_t>(std::lround(Clamp01(v) * 255.0f));
}

// Lets the unique_ptr close the file on every return path of the writers, including their early
// failure returns.
struct FileCloser {
  void operator()(std::FILE* f) const {
    if (f) std::fclose(f);
  }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

// Binary mode keeps the BMP bytes unchanged; on failure the path is printed and an empty pointer
// comes back, which each writer tests before going on.
FilePtr OpenForWrite(const std::string& path) {
  FilePtr f(std::fopen(path.c_str(), "wb"));
  if (!f) std::fprintf(stderr, "assetgen: cannot write \"%s\"\n", path.c_str());
  return f;
}

}  // namespace

// Maps 0..255 channels to 0..1 floats while alpha is given directly as a float; Rgb(255, 51, 0)
// gives (1, 0.2, 0, 1).
Color Rgb(int r, int g, int b, float a) {
  return {r / 255.0f, g / 255.0f, b / 255.0f, a};
}

// Linear interpolation of every channel, alpha included; t is not clamped here, so callers that
// need 0..1 clamp it themselves.
Color Mix(const Color& a, const Color& b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
          a.a + (b.a - a.a) * t};
}

// The buffer holds four bytes per pixel, sized in size_t before multiplying; Fill then writes
// every pixel, so the default image is transparent black.
Image::Image(int w, int h, Color fill) : w_(w), h_(h), px_(static_cast<size_t>(w) * h * 4) {
  Fill(fill);
}

// Reads the four bytes at row-major offset (y * width + x) * 4 without a range test, so x and y
// must lie inside the image.
Color Image::Get(int x, int y) const {
  const std::uint8_t* p = &px_[(static_cast<size_t>(y) * w_ + x) * 4];
  return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

// Out-of-range coordinates are ignored, which lets the shape painters below loop over bounding
// boxes that run past the edges.
void Image::Set(int x, int y, const Color& c) {
  if (x < 0 || y < 0 || x >= w_ || y >= h_) return;
  std::uint8_t* p = &px_[(static_cast<size_t>(y) * w_ + x) * 4];
  p[0] = ToByte(c.r);
  p[1] = ToByte(c.g);
  p[2] = ToByte(c.b);
  p[3] = ToByte(c.a);
}

// Source-over on straight (not premultiplied) colours: out alpha is sa + da(1 - sa), and each
// channel is the alpha-weighted sum divided by it. Half-opaque red over opaque blue gives sa 0.5,
// oa 1, colour (0.5, 0, 0.5).
void Image::Blend(int x, int y, const Color& c, float cover) {
  if (x < 0 || y < 0 || x >= w_ || y >= h_) return;
  float sa = Clamp01(c.a * cover);
  if (sa <= 0) return;
  Color d = Get(x, y);
  float oa = sa + d.a * (1 - sa);
  // Skips the division when the result would be fully transparent.
  if (oa <= 0) return;
  Color o{(c.r * sa + d.r * d.a * (1 - sa)) / oa, (c.g * sa + d.g * d.a * (1 - sa)) / oa,
          (c.b * sa + d.b * d.a * (1 - sa)) / oa, oa};
  Set(x, y, o);
}

// The colour is added without weighting by the pixel's alpha; sums above 1 are cut to 255 when Set
// stores them.
void Image::Add(int x, int y, const Color& c, float cover) {
  if (x < 0 || y < 0 || x >= w_ || y >= h_) return;
  Color d = Get(x, y);
  float k = c.a * cover;
  Set(x, y, {d.r + c.r * k, d.g + c.g * k, d.b + c.b * k, std::max(d.a, k)});
}

// Goes through Set, so it overwrites rather than blends.
void Image::Fill(const Color& c) {
  for (int y = 0; y < h_; ++y)
    for (int x = 0; x < w_; ++x) Set(x, y, c);
}

// The rectangle is half-open and clipped to the image; pixels are blended, so a translucent colour
// only tints what is there.
void Image::FillRect(int x0, int y0, int x1, int y1, const Color& c) {
  for (int y = std::max(0, y0); y < std::min(h_, y1); ++y)
    for (int x = std::max(0, x0); x < std::min(w_, x1); ++x) Blend(x, y, c);
}

void Image::VerticalGradient(const std::vector<std::pair<float, Color>>& stops) {
  for (int y = 0; y < h_; ++y) {
    // Row 0 maps to 0 and the bottom row to 1; a one-row image uses 0.
    float t = h_ > 1 ? static_cast<float>(y) / (h_ - 1) : 0;
    // Stops must be non-empty and sorted by position. Rows before the second stop's position keep
    // the first colour (u clamps to 0), and rows past the last stop end with the last colour.
    Color c = stops.front().second;
    for (size_t i = 1; i < stops.size(); ++i) {
      // The first stop at or after t closes the segment; stops at 0, 0.5 and 1 with t = 0.25 give
      // u = 0.5, halfway between the first two colours.
      if (t <= stops[i].first) {
        float span = stops[i].first - stops[i - 1].first;
        // Two stops at the same position give u = 0, the earlier colour.
        float u = span > 0 ? (t - stops[i - 1].first) / span : 0;
        c = Mix(stops[i - 1].second, stops[i].second, Clamp01(u));
        break;
      }
      c = stops[i].second;
    }
    for (int x = 0; x < w_; ++x) Set(x, y, c);
  }
}

void Image::Disc(float cx, float cy, float r, const Color& c, float softness) {
  // The box reaches r + softness out so the whole fading edge is visited.
  int x0 = static_cast<int>(std::floor(cx - r - softness)),
      x1 = static_cast<int>(std::ceil(cx + r + softness));
  int y0 = static_cast<int>(std::floor(cy - r - softness)),
      y1 = static_cast<int>(std::ceil(cy + r + softness));
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) {
      float d = std::hypot(x + 0.5f - cx, y + 0.5f - cy);
      // Distance is measured to the pixel centre; coverage is 0.5 exactly at radius r and ramps
      // linearly to full at r - softness/2 and to none at r + softness/2.
      float cover = Clamp01((r - d) / softness + 0.5f);
      if (cover > 0) Blend(x, y, c, cover);
    }
}

void Image::Glow(float cx, float cy, float r, const Color& c, float power) {
  int x0 = static_cast<int>(std::floor(cx - r)), x1 = static_cast<int>(std::ceil(cx + r));
  int y0 = static_cast<int>(std::floor(cy - r)), y1 = static_cast<int>(std::ceil(cy + r));
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) {
      // d is the distance as a fraction of r, so with power 2 a pixel at half the radius receives
      // a quarter of c.
      float d = std::hypot(x + 0.5f - cx, y + 0.5f - cy) / r;
      if (d < 1) Add(x, y, c, std::pow(1 - d, power));
    }
}

void Image::Ring(float cx, float cy, float r0, float r1, const Color& c) {
  int x0 = static_cast<int>(std::floor(cx - r1 - 1)), x1 = static_cast<int>(std::ceil(cx + r1 + 1));
  int y0 = static_cast<int>(std::floor(cy - r1 - 1)), y1 = static_cast<int>(std::ceil(cy + r1 + 1));
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) {
      float d = std::hypot(x + 0.5f - cx, y + 0.5f - cy);
      // Each edge fades over one pixel; taking the smaller of the two coverages gives the band
      // between r0 and r1.
      float cover = std::min(Clamp01(r1 - d + 0.5f), Clamp01(d - r0 + 0.5f));
      if (cover > 0) Blend(x, y, c, cover);
    }
}

void Image::Polygon(const std::vector<std::pair<float, float>>& pts, const Color& c) {
  // Fewer than three points paint nothing.
  if (pts.size() < 3) return;
  float minx = pts[0].first, maxx = minx, miny = pts[0].second, maxy = miny;
  for (auto& p : pts) {
    minx = std::min(minx, p.first), maxx = std::max(maxx, p.first);
    miny = std::min(miny, p.second), maxy = std::max(maxy, p.second);
  }
  auto inside = [&](float px, float py) {
    bool in = false;
    for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
      auto [xi, yi] = pts[i];
      auto [xj, yj] = pts[j];
      // Crossing test: an edge flips the state when it spans py and crosses the ray to the right
      // of px. The span test also skips horizontal edges, so yj - yi is never zero in the
      // division.
      if ((yi > py) != (yj > py) && px < (xj - xi) * (py - yi) / (yj - yi) + xi) in = !in;
    }
    return in;
  };
  // Truncating the bounds can cut off the last partial row and column, hence the + 1; the loops
  // are also clipped to the image.
  for (int y = std::max(0, static_cast<int>(miny));
       y <= std::min(h_ - 1, static_cast<int>(maxy) + 1); ++y)
    for (int x = std::max(0, static_cast<int>(minx));
         x <= std::min(w_ - 1, static_cast<int>(maxx) + 1); ++x) {
      int n = 0;
      // Sixteen samples at sub-pixel centres; if 8 fall inside, the pixel is blended at half
      // coverage.
      for (int sy = 0; sy < 4; ++sy)
        for (int sx = 0; sx < 4; ++sx) n += inside(x + (sx + 0.5f) / 4, y + (sy + 0.5f) / 4);
      if (n) Blend(x, y, c, n / 16.0f);
    }
}

void Image::Line(float x0, float y0, float x1, float y1, float width, const Color& c) {
  float dx = x1 - x0, dy = y1 - y0, len2 = dx * dx + dy * dy;
  float hw = width / 2;
  int bx0 = static_cast<int>(std::floor(std::min(x0, x1) - hw - 1));
  int bx1 = static_cast<int>(std::ceil(std::max(x0, x1) + hw + 1));
  int by0 = static_cast<int>(std::floor(std::min(y0, y1) - hw - 1));
  int by1 = static_cast<int>(std::ceil(std::max(y0, y1) + hw + 1));
  for (int y = by0; y <= by1; ++y)
    for (int x = bx0; x <= bx1; ++x) {
      float px = x + 0.5f - x0, py = y + 0.5f - y0;
      // t is the projection of the pixel centre onto the segment, clamped to 0..1 so the ends are
      // round caps; a zero-length segment draws a dot of the given width.
      float t = len2 > 0 ? Clamp01((px * dx + py * dy) / len2) : 0;
      float d = std::hypot(px - t * dx, py - t * dy);
      // Full coverage up to hw - 0.5 from the segment, fading over one more pixel.
      float cover = Clamp01(hw - d + 0.5f);
      if (cover > 0) Blend(x, y, c, cover);
    }
}

// Each source pixel is blended with its alpha scaled by alpha; pixels that land off this image are
// dropped by Blend.
void Image::Draw(const Image& src, int x, int y, float alpha) {
  for (int sy = 0; sy < src.h_; ++sy)
    for (int sx = 0; sx < src.w_; ++sx) Blend(x + sx, y + sy, src.Get(sx, sy), alpha);
}

Image Image::Resized(int w, int h) const {
  Image out(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // Integer division maps each output pixel to a source range; the max keeps at least one
      // source pixel when enlarging. Shrinking 200 wide to 100, x = 3 covers source columns 6 and
      // 7.
      int sx0 = x * w_ / w, sx1 = std::max(sx0 + 1, (x + 1) * w_ / w);
      int sy0 = y * h_ / h, sy1 = std::max(sy0 + 1, (y + 1) * h_ / h);
      float r = 0, g = 0, b = 0, a = 0;
      int n = 0;
      for (int yy = sy0; yy < sy1; ++yy)
        for (int xx = sx0; xx < sx1; ++xx) {
          Color c = Get(xx, yy);
          // Colour sums are weighted by alpha so transparent pixels do not darken edges, while
          // alpha is the plain mean over the n pixels.
          r += c.r * c.a, g += c.g * c.a, b += c.b * c.a, a += c.a;
          ++n;
        }
      // A block with no alpha at all becomes transparent black.
      out.Set(x, y, a > 0 ? Color{r / a, g / a, b / a, a / n} : Color{0, 0, 0, 0});
    }
  return out;
}

void Image::AvoidPureBlack() {
  // Works on raw bytes, leaving alpha untouched, and changes only pixels whose RGB is exactly 0,
  // 0, 0.
  for (size_t i = 0; i < px_.size(); i += 4)
    if (px_[i] == 0 && px_[i + 1] == 0 && px_[i + 2] == 0) px_[i] = px_[i + 1] = px_[i + 2] = 1;
}

Box InkBox(const Image& img) {
  // Starts inverted (x0 at the width, x1 at 0) so the first inked pixel sets every edge; if none
  // is found the box stays empty and the zero box is returned.
  Box b{img.width(), img.height(), 0, 0};
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x)
      if (img.data()[(static_cast<size_t>(y) * img.width() + x) * 4 + 3] != 0) {
        b.x0 = std::min(b.x0, x);
        b.y0 = std::min(b.y0, y);
        b.x1 = std::max(b.x1, x + 1);
        b.y1 = std::max(b.y1, y + 1);
      }
  return b.empty() ? Box{} : b;
}

void Image::SetOpaque() {
  // Alpha is the fourth byte of every pixel, starting at offset 3.
  for (size_t i = 3; i < px_.size(); i += 4) px_[i] = 255;
}

bool WritePng(const std::string& path, const Image& img, bool with_alpha) {
  FilePtr f = OpenForWrite(path);
  if (!f) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    std::fprintf(stderr, "assetgen: libpng failed on \"%s\"\n", path.c_str());
    return false;
  }
  // Allocated before setjmp so it is already constructed when libpng jumps back on an error, and
  // is freed by the normal return from the handler.
  std::vector<std::uint8_t> row(static_cast<size_t>(img.width()) * (with_alpha ? 4 : 3));
  // libpng reports errors by jumping here; the handler frees its state and returns false, and
  // FilePtr closes the file.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    std::fprintf(stderr, "assetgen: libpng failed on \"%s\"\n", path.c_str());
    return false;
  }
  png_init_io(png, f.get());
  // Eight bits per channel; the RGB type makes each row three bytes per pixel.
  png_set_IHDR(png, info, img.width(), img.height(), 8,
               with_alpha ? PNG_COLOR_TYPE_RGBA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_set_compression_level(png, 6);
  png_write_info(png, info);
  const auto& px = img.data();
  for (int y = 0; y < img.height(); ++y) {
    const std::uint8_t* src = &px[static_cast<size_t>(y) * img.width() * 4];
    // Copies a row out of the RGBA store, dropping the alpha byte when with_alpha is false.
    for (int x = 0; x < img.width(); ++x)
      for (int k = 0; k < (with_alpha ? 4 : 3); ++k)
        row[x * (with_alpha ? 4 : 3) + k] = src[x * 4 + k];
    png_write_row(png, row.data());
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

bool WriteJpeg(const std::string& path, const Image& img, int quality) {
  FilePtr f = OpenForWrite(path);
  if (!f) return false;
  jpeg_compress_struct cinfo;
  jpeg_error_mgr jerr;
  cinfo.err = jpeg_std_error(&jerr);
  jpeg_create_compress(&cinfo);
  jpeg_stdio_dest(&cinfo, f.get());
  cinfo.image_width = static_cast<JDIMENSION>(img.width());
  cinfo.image_height = static_cast<JDIMENSION>(img.height());
  // JPEG has no alpha, so only the three colour bytes of each pixel are passed.
  cinfo.input_components = 3;
  cinfo.in_color_space = JCS_RGB;
  jpeg_set_defaults(&cinfo);
  jpeg_set_quality(&cinfo, quality, TRUE);
  jpeg_start_compress(&cinfo, TRUE);
  std::vector<std::uint8_t> row(static_cast<size_t>(img.width()) * 3);
  const auto& px = img.data();
  // jpeg_write_scanlines advances next_scanline, so the loop hands over one row at a time until
  // all rows are written.
  while (cinfo.next_scanline < cinfo.image_height) {
    const std::uint8_t* src = &px[static_cast<size_t>(cinfo.next_scanline) * img.width() * 4];
    for (int x = 0; x < img.width(); ++x)
      for (int k = 0; k < 3; ++k) row[x * 3 + k] = src[x * 4 + k];
    JSAMPROW rows[1] = {row.data()};
    jpeg_write_scanlines(&cinfo, rows, 1);
  }
  // Finishing flushes the compressed data into the file before the state is freed; the file itself
  // closes when f goes out of scope.
  jpeg_finish_compress(&cinfo);
  jpeg_destroy_compress(&cinfo);
  return true;
}

bool WriteBmp(const std::string& path, const Image& img) {
  FilePtr f = OpenForWrite(path);
  if (!f) return false;
  const int w = img.width(), h = img.height();
  // Rows are padded to a multiple of four bytes; a width of 5 needs 15 bytes and is stored in 16.
  const int stride = (w * 3 + 3) & ~3;
  const std::uint32_t data_size = static_cast<std::uint32_t>(stride) * h;
  // 54 bytes cover the 14-byte file header and the 40-byte info header; the zero fill leaves
  // compression and the palette counts at 0.
  std::vector<std::uint8_t> out(54 + data_size, 0);
  auto put16 = [&](size_t at, std::uint32_t v) {
    out[at] = v & 0xFF;
    out[at + 1] = (v >> 8) & 0xFF;
  };
  auto put32 = [&](size_t at, std::uint32_t v) {
    put16(at, v & 0xFFFF);
    put16(at + 2, v >> 16);
  };
  out[0] = 'B';
  out[1] = 'M';
  // Total file size, then the offset of the pixel data, the info header size, width and a positive
  // height, which marks the rows as bottom-up.
  put32(2, 54 + data_size);
  put32(10, 54);
  put32(14, 40);
  put32(18, static_cast<std::uint32_t>(w));
  put32(22, static_cast<std::uint32_t>(h));
  put16(26, 1);
  // Bits per pixel; offset 26 before it is the plane count.
  put16(28, 24);
  put32(34, data_size);
  put32(38, 2835);  // 72 dpi
  put32(42, 2835);
  const auto& px = img.data();
  for (int y = 0; y < h; ++y) {
    // File row y holds image row h - 1 - y, since the last image row is stored first.
    const std::uint8_t* src = &px[static_cast<size_t>(h - 1 - y) * w * 4];
    std::uint8_t* dst = &out[54 + static_cast<size_t>(y) * stride];
    for (int x = 0; x < w; ++x) {
      // BMP stores each pixel as blue, green, red.
      dst[x * 3] = src[x * 4 + 2];
      dst[x * 3 + 1] = src[x * 4 + 1];
      dst[x * 3 + 2] = src[x * 4];
    }
  }
  if (std::fwrite(out.data(), 1, out.size(), f.get()) != out.size()) {
    std::fprintf(stderr, "assetgen: short write on \"%s\"\n", path.c_str());
    return false;
  }
  return true;
}

}  // namespace assetgen
