// Pixel maps: decoded pictures kept in memory (PNG, JPEG, BMP, TGA, PCX,
// WebP), with the
// conversions the engine and the show need. Pixels are bytes in the order
// the format names (RGBA8888 = R, G, B, A). Rows run top to bottom.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform {

enum PixelFormat : int {
  PF_I8 = 1,  // 8-bit grey
  PF_A8 = 2,  // 8-bit alpha only
  PF_BGR888 = 3,
  PF_RGB888 = 4,
  PF_BGRA8888 = 5,
  PF_RGBA8888 = 6,
};

int BytesPerPixel(int format);
bool FormatHasAlpha(int format);  // PF_A8, PF_BGRA8888, PF_RGBA8888

class Pixmap;
using PixmapRef = std::shared_ptr<Pixmap>;

class Pixmap {
 public:
  // Blank map; rows padded to `align` bytes. Pixels start zeroed.
  static PixmapRef Create(int width, int height, int format = PF_RGBA8888, int align = 4);
  // Decodes a PNG, JPEG, BMP, TGA, PCX or WebP file (chosen by content,
  // not by extension).
  // On failure: null, and one line naming the file on the error channel (log.h).
  static PixmapRef Load(const std::string& path);
  // Starts decoding `paths` on worker threads (one core fewer than the
  // machine has, at least one), in order. A later Load of one of them (the
  // same file, whatever the current directory is by then) takes the decoded
  // map, waiting for it if it is being decoded, and decodes it itself if no
  // worker has started on it yet; a failed decode is done (and reported)
  // again by Load. Each prefetched map is handed out once.
  static void Prefetch(const std::vector<std::string>& paths);
  static PixmapRef LoadFromMemory(const std::vector<std::uint8_t>& bytes, const std::string& name);

  int width() const { return width_; }
  int height() const { return height_; }
  int pitch() const { return pitch_; }  // bytes per row
  int format() const { return format_; }
  std::uint8_t* pixels() { return pixels_; }
  const std::uint8_t* pixels() const { return pixels_; }
  std::uint8_t* PixelPtr(int x, int y) { return pixels_ + y * pitch_ + x * BytesPerPixel(format_); }
  const std::uint8_t* PixelPtr(int x, int y) const {
    return pixels_ + y * pitch_ + x * BytesPerPixel(format_);
  }

  PixmapRef Copy() const;
  PixmapRef Convert(int format) const;             // new map in `format`
  PixmapRef Window(int x, int y, int w, int h);    // shares pixels, keeps this alive
  PixmapRef Resize(int width, int height) const;   // filtered (area/bilinear)
  PixmapRef MaskColor(int r, int g, int b) const;  // RGBA copy, alpha 0 where colour matches
  PixmapRef FlipVertical() const;

  std::uint32_t ReadPixel(int x, int y) const;        // 0xAARRGGBB; 0 outside
  void WritePixel(int x, int y, std::uint32_t argb);  // ignored outside
  void ClearPixels(std::uint32_t argb);

  bool SavePNG(const std::string& path) const;  // false + error line on failure

  // Internal: memory for a map that owns or views pixels.
  Pixmap(int width, int height, int pitch, int format, std::uint8_t* pixels,
         std::shared_ptr<void> keep_alive);

 private:
  int width_ = 0, height_ = 0, pitch_ = 0, format_ = PF_RGBA8888;
  std::uint8_t* pixels_ = nullptr;
  std::shared_ptr<void> storage_;  // owner of the pixel memory (this map's or a parent's)
};

}  // namespace platform
