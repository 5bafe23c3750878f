// Pixel maps: memory layout, format conversion, windows, filtered resizing,
// colour masking and ARGB pixel access. Decoding and PNG writing live in the
// codec units (png_codec.cpp, jpeg_codec.cpp, bmp_codec.cpp).
#include "platform/pixmap.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/file_read.h"
#include "platform/log.h"
#include "platform/pixmap_codecs.h"

namespace platform {

// Returns 0 for an unknown format, and NewPixmap turns that 0 into a refusal.
int BytesPerPixel(int format) {
  switch (format) {
    case PF_I8:
    case PF_A8:
      return 1;
    case PF_BGR888:
    case PF_RGB888:
      return 3;
    case PF_BGRA8888:
    case PF_RGBA8888:
      return 4;
    default:
      return 0;
  }
}

// SavePNG uses this to decide whether a format it cannot encode directly is converted to RGBA or
// to RGB.
bool FormatHasAlpha(int format) {
  return format == PF_A8 || format == PF_BGRA8888 || format == PF_RGBA8888;
}

namespace detail {

// Validates the format and both sides before any size arithmetic. On failure it returns null with
// `why` set and reports nothing itself, which leaves the message to Create or MakeOrReport.
PixmapRef NewPixmap(std::int64_t width, std::int64_t height, int format, int align,
                    std::string& why) {
  int bpp = BytesPerPixel(format);
  if (bpp == 0) {
    why = "unknown pixel format " + std::to_string(format);
    return nullptr;
  }
  if (width < 0 || height < 0 || width > kMaxPixmapSide || height > kMaxPixmapSide) {
    why = "size " + std::to_string(width) + "x" + std::to_string(height) + " out of range";
    return nullptr;
  }
  // The alignment must be a positive power of two; any other value becomes 4.
  if (align < 1 || (align & (align - 1)) != 0) align = 4;
  // Rows are rounded up to the alignment. For example, width 3 in RGB888 is 9 bytes, and with
  // align 4 that gives (9 + 3) / 4 * 4 = 12 bytes of pitch.
  std::int64_t pitch = (width * bpp + align - 1) / align * align;
  std::int64_t bytes = pitch * height;
  // The total is checked against kMaxPixmapBytes before anything is allocated.
  if (bytes > kMaxPixmapBytes) {
    why = "size " + std::to_string(width) + "x" + std::to_string(height) + " over 256 MiB";
    return nullptr;
  }
  // One byte at least, so an empty map still has a valid pointer.
  void* mem = std::calloc(static_cast<std::size_t>(std::max<std::int64_t>(bytes, 1)), 1);
  if (!mem) {
    why = "out of memory";
    return nullptr;
  }
  // The block is freed with std::free when the last owner goes. Window shares this owner, so a
  // window keeps the memory alive after its parent map is dropped.
  std::shared_ptr<void> storage(mem, std::free);
  return std::make_shared<Pixmap>(static_cast<int>(width), static_cast<int>(height),
                                  static_cast<int>(pitch), format, static_cast<std::uint8_t*>(mem),
                                  std::move(storage));
}

}  // namespace detail

namespace {

// Reads one pixel as 0xAARRGGBB. Formats without alpha read as opaque, A8 reads as white with its
// own alpha, I8 copies its grey into r, g and b, and an unknown format reads as 0.
std::uint32_t LoadArgb(const std::uint8_t* p, int format) {
  auto argb = [](std::uint32_t a, std::uint32_t r, std::uint32_t g, std::uint32_t b) {
    return (a << 24) | (r << 16) | (g << 8) | b;
  };
  switch (format) {
    case PF_I8:
      return argb(255, p[0], p[0], p[0]);
    case PF_A8:
      return argb(p[0], 255, 255, 255);
    case PF_BGR888:
      return argb(255, p[2], p[1], p[0]);
    case PF_RGB888:
      return argb(255, p[0], p[1], p[2]);
    case PF_BGRA8888:
      return argb(p[3], p[2], p[1], p[0]);
    case PF_RGBA8888:
      return argb(p[3], p[0], p[1], p[2]);
    default:
      return 0;
  }
}

// Writes an ARGB value in the byte order of `format`, dropping whatever the format cannot hold: A8
// keeps only alpha, and the three-byte formats drop it.
void StoreArgb(std::uint8_t* p, int format, std::uint32_t argb) {
  auto a = static_cast<std::uint8_t>(argb >> 24), r = static_cast<std::uint8_t>(argb >> 16),
       g = static_cast<std::uint8_t>(argb >> 8), b = static_cast<std::uint8_t>(argb);
  switch (format) {
    case PF_I8:  // Rec. 601 luma, rounded
      // The + 500 rounds to the nearest value. For white, 255 * 1000 + 500 = 255500, and dividing
      // by 1000 gives 255.
      p[0] = static_cast<std::uint8_t>((r * 299 + g * 587 + b * 114 + 500) / 1000);
      break;
    case PF_A8:
      p[0] = a;
      break;
    case PF_BGR888:
      p[0] = b, p[1] = g, p[2] = r;
      break;
    case PF_RGB888:
      p[0] = r, p[1] = g, p[2] = b;
      break;
    case PF_BGRA8888:
      p[0] = b, p[1] = g, p[2] = r, p[3] = a;
      break;
    case PF_RGBA8888:
      p[0] = r, p[1] = g, p[2] = b, p[3] = a;
      break;
    default:
      break;
  }
}

// A new map of the given size and format, or null with a message.
PixmapRef MakeOrReport(std::int64_t w, std::int64_t h, int format, const char* what) {
  std::string why;
  PixmapRef map = detail::NewPixmap(w, h, format, 4, why);
  if (!map) ErrorMessage(std::string("Pixmap ") + what + ": " + why);
  return map;
}

// Source taps and weights of one output sample along one axis.
struct Taps {
  // Index of the first source sample; the weights apply to consecutive samples starting here.
  int first = 0;
  std::vector<float> weights;
};

// Shrinking: each output pixel averages the source span it covers (area
// weights, so an exact halving averages pairs). Growing: bilinear between the
// two nearest source centres, edges clamped.
std::vector<Taps> AxisTaps(int src, int dst) {
  // Shrinking 4 to 2 gives scale 2. Output 0 covers the span 0..2 and so gets weights 0.5 and 0.5
  // on sources 0 and 1. Growing 2 to 4 gives output 1 a position of 0.25, so its weights are 0.75
  // and 0.25.
  std::vector<Taps> taps(static_cast<std::size_t>(dst));
  double scale = static_cast<double>(src) / dst;
  for (int i = 0; i < dst; ++i) {
    Taps& t = taps[static_cast<std::size_t>(i)];
    if (src > dst) {
      double lo = i * scale, hi = (i + 1) * scale;
      int first = static_cast<int>(std::floor(lo));
      // Clamped to src - 1 so the last span never reads past the source row.
      int last = std::min(src - 1, static_cast<int>(std::ceil(hi)) - 1);
      t.first = first;
      for (int s = first; s <= last; ++s) {
        double w = std::min<double>(hi, s + 1) - std::max<double>(lo, s);
        t.weights.push_back(static_cast<float>(w / scale));
      }
    } else {
      // Pixel centres are aligned, and the clamp makes the edges repeat the border pixel. When the
      // sizes are equal, each output lands exactly on a source pixel with weight 1.
      double pos = std::clamp((i + 0.5) * scale - 0.5, 0.0, static_cast<double>(src - 1));
      int s0 = static_cast<int>(pos);
      double f = pos - s0;
      t.first = s0;
      t.weights.push_back(static_cast<float>(1.0 - f));
      // At the last source pixel only one tap is kept, which avoids reading past the row.
      if (s0 + 1 < src) t.weights.push_back(static_cast<float>(f));
    }
  }
  return taps;
}

}  // namespace

Pixmap::Pixmap(int width, int height, int pitch, int format, std::uint8_t* pixels,
               std::shared_ptr<void> keep_alive)
    : width_(width),
      height_(height),
      pitch_(pitch),
      format_(format),
      pixels_(pixels),
      storage_(std::move(keep_alive)) {}

// Failure is reported through ErrorMessage and the result is null.
PixmapRef Pixmap::Create(int width, int height, int format, int align) {
  std::string why;
  PixmapRef map = detail::NewPixmap(width, height, format, align, why);
  if (!map) ErrorMessage("Pixmap::Create: " + why);
  return map;
}

// A map prefetched for this path is taken first; otherwise the file is read and decoded.
PixmapRef Pixmap::Load(const std::string& path) {
  PixmapRef prefetched;
  if (detail::TakePrefetched(path, prefetched)) return prefetched;
  return detail::LoadFile(path);
}

PixmapRef detail::LoadFile(const std::string& path) {
  std::vector<std::uint8_t> bytes;
  std::string why;
  if (!detail::ReadWholeFile(path, bytes, why)) {
    ErrorMessage("Cannot load image \"" + path + "\": " + why);
    return nullptr;
  }
  return Pixmap::LoadFromMemory(bytes, path);
}

// Chooses a decoder by the leading bytes: the PNG signature, the JPEG start bytes, or "BM" for
// BMP. Empty input fails, and anything else goes to DecodeOther. Errors are reported under `name`.
PixmapRef Pixmap::LoadFromMemory(const std::vector<std::uint8_t>& bytes, const std::string& name) {
  static const std::uint8_t kPngSig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  const std::uint8_t* d = bytes.data();
  std::size_t n = bytes.size();
  std::string why;
  PixmapRef map;
  if (n >= 8 && std::memcmp(d, kPngSig, 8) == 0) {
    map = detail::DecodePng(d, n, why);
  } else if (n >= 3 && d[0] == 0xFF && d[1] == 0xD8 && d[2] == 0xFF) {
    map = detail::DecodeJpeg(d, n, why);
  } else if (n >= 2 && d[0] == 'B' && d[1] == 'M') {
    map = detail::DecodeBmp(d, n, why);
  } else if (n == 0) {
    why = "empty file";
  } else {
    map = detail::DecodeOther(d, n, why);
  }
  if (!map) ErrorMessage("Cannot load image \"" + name + "\": " + why);
  return map;
}

// Goes through Convert to the same format, so the copy gets fresh memory of its own even when this
// map is a window.
PixmapRef Pixmap::Copy() const {
  return Convert(format_);
}

PixmapRef Pixmap::Convert(int format) const {
  PixmapRef out = MakeOrReport(width_, height_, format, "Convert");
  if (!out) return nullptr;
  int src_bpp = BytesPerPixel(format_), dst_bpp = BytesPerPixel(format);
  for (int y = 0; y < height_; ++y) {
    const std::uint8_t* s = PixelPtr(0, y);
    std::uint8_t* d = out->PixelPtr(0, y);
    // Copies only width * bpp bytes per row because the two pitches can differ; a window, for
    // instance, keeps its parent's pitch.
    if (format == format_) {
      std::memcpy(d, s, static_cast<std::size_t>(width_) * src_bpp);
      continue;
    }
    // Different formats pass each pixel through ARGB. For example, RGB888 converted to A8 gives
    // alpha 255 everywhere.
    for (int x = 0; x < width_; ++x)
      StoreArgb(d + x * dst_bpp, format, LoadArgb(s + x * src_bpp, format_));
  }
  return out;
}

// The window shares this map's pixels and pitch, so writing through it changes the parent. For
// example, x = -5 and w = 10 on a 100-wide map give x0 = 0 and x1 = 5. The long long sum keeps x +
// w from overflowing int.
PixmapRef Pixmap::Window(int x, int y, int w, int h) {
  // Clipped to this map; the window keeps this map's memory alive.
  int x0 = std::clamp(x, 0, width_), y0 = std::clamp(y, 0, height_);
  int x1 = static_cast<int>(
      std::clamp<long long>(static_cast<long long>(x) + std::max(w, 0), x0, width_));
  int y1 = static_cast<int>(
      std::clamp<long long>(static_cast<long long>(y) + std::max(h, 0), y0, height_));
  // An empty window points at the map's start, never past its memory.
  std::uint8_t* start = (x1 > x0 && y1 > y0) ? PixelPtr(x0, y0) : pixels_;
  return std::make_shared<Pixmap>(x1 - x0, y1 - y0, pitch_, format_, start, storage_);
}

// Equal sizes return a copy, a zero target returns an empty map, and an empty source leaves the
// output zeroed.
PixmapRef Pixmap::Resize(int width, int height) const {
  if (width == width_ && height == height_) return Copy();
  PixmapRef out = MakeOrReport(width, height, format_, "Resize");
  if (!out || width == 0 || height == 0) return out;
  if (width_ == 0 || height_ == 0) return out;  // nothing to sample: stays zeroed
  const int c = BytesPerPixel(format_);
  const std::vector<Taps> tx = AxisTaps(width_, width), ty = AxisTaps(height_, height);
  // Horizontal pass into floats (source rows x output columns), then vertical.
  std::vector<float> mid(static_cast<std::size_t>(height_) * width * c);
  for (int y = 0; y < height_; ++y) {
    const std::uint8_t* row = PixelPtr(0, y);
    float* m = &mid[static_cast<std::size_t>(y) * width * c];
    for (int x = 0; x < width; ++x) {
      const Taps& t = tx[static_cast<std::size_t>(x)];
      for (int k = 0; k < c; ++k) {
        float acc = 0;
        for (std::size_t i = 0; i < t.weights.size(); ++i)
          acc += t.weights[i] * row[(t.first + static_cast<int>(i)) * c + k];
        m[x * c + k] = acc;
      }
    }
  }
  for (int y = 0; y < height; ++y) {
    const Taps& t = ty[static_cast<std::size_t>(y)];
    std::uint8_t* d = out->PixelPtr(0, y);
    for (int xk = 0; xk < width * c; ++xk) {
      float acc = 0;
      for (std::size_t i = 0; i < t.weights.size(); ++i)
        acc += t.weights[i] * mid[(static_cast<std::size_t>(t.first) + i) * width * c + xk];
      // Adding 0.5 before the cast rounds to the nearest value, and the clamp keeps any overshoot
      // within a byte.
      d[xk] = static_cast<std::uint8_t>(std::clamp(acc + 0.5f, 0.0f, 255.0f));
    }
  }
  return out;
}

// Converts to RGBA8888, then clears alpha where the colour matches exactly. Arguments outside
// 0..255 never match.
PixmapRef Pixmap::MaskColor(int r, int g, int b) const {
  PixmapRef out = Convert(PF_RGBA8888);
  if (!out) return nullptr;
  for (int y = 0; y < height_; ++y) {
    std::uint8_t* p = out->PixelPtr(0, y);
    for (int x = 0; x < width_; ++x, p += 4) {
      if (p[0] == r && p[1] == g && p[2] == b) p[3] = 0;
    }
  }
  return out;
}

// Row y goes to row height - 1 - y, copying only each row's pixel bytes.
PixmapRef Pixmap::FlipVertical() const {
  PixmapRef out = MakeOrReport(width_, height_, format_, "FlipVertical");
  if (!out) return nullptr;
  auto row_bytes = static_cast<std::size_t>(width_) * BytesPerPixel(format_);
  for (int y = 0; y < height_; ++y)
    std::memcpy(out->PixelPtr(0, height_ - 1 - y), PixelPtr(0, y), row_bytes);
  return out;
}

std::uint32_t Pixmap::ReadPixel(int x, int y) const {
  // Coordinates outside the map read as 0.
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
  return LoadArgb(PixelPtr(x, y), format_);
}

void Pixmap::WritePixel(int x, int y, std::uint32_t argb) {
  // Writes outside the map are ignored.
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  StoreArgb(PixelPtr(x, y), format_, argb);
}

// The colour is encoded once in this map's format, then copied to every pixel. Padding between
// rows is left as it is.
void Pixmap::ClearPixels(std::uint32_t argb) {
  if (width_ == 0 || height_ == 0) return;
  const int bpp = BytesPerPixel(format_);
  std::uint8_t px[4] = {};
  StoreArgb(px, format_, argb);
  for (int y = 0; y < height_; ++y) {
    std::uint8_t* d = PixelPtr(0, y);
    for (int x = 0; x < width_; ++x) std::memcpy(d + x * bpp, px, static_cast<std::size_t>(bpp));
  }
}

bool Pixmap::SavePNG(const std::string& path) const {
  std::string why;
  bool ok = false;
  // These three formats are encoded directly.
  if (format_ == PF_RGBA8888 || format_ == PF_RGB888 || format_ == PF_I8) {
    ok = detail::EncodePng(*this, path, why);
  } else if (PixmapRef conv = Convert(FormatHasAlpha(format_) ? PF_RGBA8888 : PF_RGB888)) {
    ok = detail::EncodePng(*conv, path, why);
  } else {
    why = "cannot convert pixels";
  }
  // Every failure is reported and returns false.
  if (!ok) ErrorMessage("Cannot save image \"" + path + "\": " + why);
  return ok;
}

}  // namespace platform
