// RGBA pictures in memory and the drawing operations the generator paints
// with: fills, gradients, soft discs, polygons and compositing. Colours are
// floats 0..1 while drawing; pixels are stored as 8-bit RGBA, row 0 on top.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace assetgen {

struct Color {
  float r = 0, g = 0, b = 0, a = 1;
};

Color Rgb(int r, int g, int b, float a = 1.0f);
Color Mix(const Color& a, const Color& b, float t);

class Image {
 public:
  Image() = default;
  Image(int w, int h, Color fill = {0, 0, 0, 0});
  int width() const { return w_; }
  int height() const { return h_; }
  const std::vector<std::uint8_t>& data() const { return px_; }
  std::vector<std::uint8_t>& data() { return px_; }

  Color Get(int x, int y) const;
  void Set(int x, int y, const Color& c);
  // Source-over compositing of c (with its alpha scaled by cover) onto pixel (x, y).
  void Blend(int x, int y, const Color& c, float cover = 1.0f);
  // Adds c * cover to the colour, keeping alpha at least cover * c.a.
  void Add(int x, int y, const Color& c, float cover = 1.0f);

  void Fill(const Color& c);
  void FillRect(int x0, int y0, int x1, int y1, const Color& c);
  // Vertical gradient through the given stops (positions 0..1 top to bottom).
  void VerticalGradient(const std::vector<std::pair<float, Color>>& stops);
  // Anti-aliased disc, blended; softness widens the edge in pixels.
  void Disc(float cx, float cy, float r, const Color& c, float softness = 1.0f);
  // Additive glow: c * (1 - d/r)^power inside radius r.
  void Glow(float cx, float cy, float r, const Color& c, float power = 2.0f);
  // Anti-aliased ring between radii r0 and r1.
  void Ring(float cx, float cy, float r0, float r1, const Color& c);
  // Filled polygon (even-odd), 4x4 supersampled.
  void Polygon(const std::vector<std::pair<float, float>>& pts, const Color& c);
  // Thick anti-aliased line segment.
  void Line(float x0, float y0, float x1, float y1, float width, const Color& c);
  // Source-over composite of src at (x, y).
  void Draw(const Image& src, int x, int y, float alpha = 1.0f);
  // Box-filtered copy at a new size (used for the contact sheet and downsampling).
  Image Resized(int w, int h) const;
  // Pixels whose colour is exactly black get (1, 1, 1): pictures without alpha
  // treat pure black as transparent when drawn by the show.
  void AvoidPureBlack();
  void SetOpaque();

 private:
  int w_ = 0, h_ = 0;
  std::vector<std::uint8_t> px_;
};

// A pixel rectangle [x0, x1) x [y0, y1).
struct Box {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  bool empty() const { return x1 <= x0 || y1 <= y0; }
  bool Overlaps(const Box& o) const {
    return !empty() && !o.empty() && x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1;
  }
};
// The smallest box holding every pixel with alpha above 0 (empty if none).
Box InkBox(const Image& img);

// Writers. Each returns false after printing a message naming the file.
bool WritePng(const std::string& path, const Image& img, bool with_alpha);
bool WriteJpeg(const std::string& path, const Image& img, int quality);
bool WriteBmp(const std::string& path, const Image& img);  // 24-bit, bottom-up

}  // namespace assetgen
