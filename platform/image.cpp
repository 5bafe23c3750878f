// Images of the 2D layer: frames of RGBA pixels (masking applied at creation)
// uploaded as GL textures on first use, loading of pictures and animation
// strips, blank images, handles and back-buffer grabs into frames.
#include <GL/glew.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstring>
#include <string>

#include "platform/display.h"
#include "platform/draw2d.h"
#include "platform/draw2d_internal.h"
#include "platform/log.h"

namespace platform {

namespace {

constexpr int kMaxImageSide = 16384;
constexpr long long kMaxImagePixels = 1LL << 28;  // all frames together, 1 GiB of RGBA

// The pixels as drawn: a picture without alpha, when masked, is transparent
// exactly where it is black; everything else keeps (or gets opaque) alpha.
PixmapRef PrepareFrame(const Pixmap& src, int flags) {
  if ((flags & MASKEDIMAGE) && !FormatHasAlpha(src.format())) return src.MaskColor(0, 0, 0);
  return src.Convert(PF_RGBA8888);
}

// Whether every pixel of an RGBA map has alpha 0.
bool Transparente(const Pixmap& map) {
  for (int y = 0; y < map.height(); ++y) {
    const std::uint8_t* p = map.PixelPtr(0, y);
    for (int x = 0; x < map.width(); ++x)
      if (p[x * 4 + 3] != 0) return false;
  }
  return true;
}

// Keeps of a frame only the columns that hold anything but transparent black
// (a strip of a text picture is mostly empty on both sides), and one empty
// column either side: drawn with clamped edges, the frame samples the same
// texels as the whole one would.
void Recorta(const Pixmap& cut, Image::Frame& frame) {
  auto blank = [&cut](int x, int y) {
    const std::uint8_t* p = cut.PixelPtr(x, y);
    return (p[0] | p[1] | p[2] | p[3]) == 0;
  };
  int x0 = cut.width(), x1 = -1;
  for (int y = 0; y < cut.height(); ++y) {
    for (int x = 0; x < x0; ++x)
      if (!blank(x, y)) x0 = x;
    for (int x = cut.width() - 1; x > x1; --x)
      if (!blank(x, y)) x1 = x;
  }
  x0 = std::max(x0 - 1, 0);
  x1 = std::min(x1 + 2, cut.width());
  if (x1 <= x0 || x1 - x0 == cut.width()) {
    frame.pixels = cut.Copy();
    return;
  }
  frame.pixels = Pixmap::Create(x1 - x0, cut.height());
  for (int y = 0; y < cut.height(); ++y)
    std::memcpy(frame.pixels->PixelPtr(0, y), cut.PixelPtr(x0, y),
                static_cast<std::size_t>(x1 - x0) * 4);
  frame.left = x0;
}

ImageRef MakeImage(int w, int h, int flags) {
  return std::make_shared<Image>(w, h, detail::ImageFlags(flags));
}

}  // namespace

namespace detail {

int ImageFlags(int flags) {
  return flags == DEFAULT_IMAGE_FLAGS ? MASKEDIMAGE | FILTEREDIMAGE : flags;
}

}  // namespace detail

Image::~Image() {
  if (!DisplayIsOpen()) return;
  for (Frame& f : frames) {
    if (f.texture && f.generation == detail::ContextGeneration()) glDeleteTextures(1, &f.texture);
  }
}

bool Image::Bind(int frame) {
  if (frame < 0 || frame >= static_cast<int>(frames.size()) || !DisplayIsOpen()) return false;
  Frame& f = frames[static_cast<std::size_t>(frame)];
  if (!f.pixels) return false;
  if (f.generation != detail::ContextGeneration()) {  // texture of a closed context, or none
    f.texture = 0;
    f.dirty = true;
  }
  if (f.texture == 0) {
    glGenTextures(1, &f.texture);
    f.generation = detail::ContextGeneration();
  }
  glBindTexture(GL_TEXTURE_2D, f.texture);
  if (!f.dirty) return true;
  const bool mipmapped = (flags_ & MIPMAPPEDIMAGE) != 0;
  const GLint mag = filtered() ? GL_LINEAR : GL_NEAREST;
  const GLint min =
      mipmapped ? (filtered() ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_NEAREST) : mag;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, min);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, mag);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_GENERATE_MIPMAP, mipmapped ? GL_TRUE : GL_FALSE);
  glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  glPixelStorei(GL_UNPACK_ROW_LENGTH, f.pixels->pitch() / 4);
  glPixelStorei(GL_UNPACK_SKIP_ROWS, 0);
  glPixelStorei(GL_UNPACK_SKIP_PIXELS, 0);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, f.pixels->width(), f.pixels->height(), 0, GL_RGBA,
               GL_UNSIGNED_BYTE, f.pixels->pixels());
  glPopClientAttrib();
  f.dirty = false;
  return true;
}

namespace {

// Running bounds of ink texels: box and diagonals, by texel index.
struct InkBounds {
  int x0 = INT_MAX, y0 = INT_MAX, x1 = INT_MIN, y1 = INT_MIN;
  int s0 = INT_MAX, s1 = INT_MIN, d0 = INT_MAX, d1 = INT_MIN;
  void Add(int x, int y) {
    x0 = std::min(x0, x);
    x1 = std::max(x1, x);
    y0 = std::min(y0, y);
    y1 = std::max(y1, y);
    s0 = std::min(s0, x + y);
    s1 = std::max(s1, x + y);
    d0 = std::min(d0, x - y);
    d1 = std::max(d1, x - y);
  }
  // A bilinear sample reaches texel (i, j) from less than one texel away in
  // x and in y: from x in (i - 0.5, i + 1.5), x + y in (i + j - 1, i + j + 3)
  // and x - y in (i - j - 2, i - j + 2). Half a texel more keeps rounding out.
  Ink Region(int w, int h) const {
    Ink ink;
    if (x1 < x0) return ink;
    ink.empty = false;
    ink.x0 = std::max(static_cast<float>(x0) - 1.0f, 0.0f);
    ink.y0 = std::max(static_cast<float>(y0) - 1.0f, 0.0f);
    ink.x1 = std::min(static_cast<float>(x1) + 2.0f, static_cast<float>(w));
    ink.y1 = std::min(static_cast<float>(y1) + 2.0f, static_cast<float>(h));
    ink.s0 = static_cast<float>(s0) - 1.5f;
    ink.s1 = static_cast<float>(s1) + 3.5f;
    ink.d0 = static_cast<float>(d0) - 2.5f;
    ink.d1 = static_cast<float>(d1) + 2.5f;
    return ink;
  }
};

}  // namespace

const Ink& Image::InkOf(int frame, bool additive) {
  Frame& f = frames[static_cast<std::size_t>(frame)];
  if (!f.ink_known) {
    InkBounds alpha, light;
    for (int y = 0; y < f.pixels->height(); ++y) {
      const std::uint8_t* row = f.pixels->PixelPtr(0, y);
      for (int x = 0; x < f.pixels->width(); ++x) {
        const std::uint8_t* p = row + x * 4;
        if (p[3] == 0) continue;
        alpha.Add(f.left + x, y);
        if (p[0] != 0 || p[1] != 0 || p[2] != 0) light.Add(f.left + x, y);
      }
    }
    f.ink[0] = alpha.Region(width_, height_);
    f.ink[1] = light.Region(width_, height_);
    f.ink_known = true;
  }
  return f.ink[additive ? 1 : 0];
}

ImageRef LoadImage(const std::string& path, int flags) {
  PixmapRef pixmap = Pixmap::Load(path);  // reports a missing or bad file itself
  if (!pixmap) return nullptr;
  return LoadImageFromPixmap(pixmap, flags);
}

ImageRef LoadAnimImage(const std::string& path, int cell_w, int cell_h, int first, int count,
                       int flags) {
  if (cell_w <= 0 || cell_h <= 0 || first < 0 || count <= 0) {
    ErrorMessage("Cannot load animation \"" + path + "\": bad frame layout");
    return nullptr;
  }
  PixmapRef pixmap = Pixmap::Load(path);
  if (!pixmap) return nullptr;
  const int columns = pixmap->width() / cell_w;
  const long long cells = static_cast<long long>(columns) * (pixmap->height() / cell_h);
  if (static_cast<long long>(first) + count > cells) {
    ErrorMessage("Cannot load animation \"" + path + "\": " + std::to_string(cells) +
                 " frames of " + std::to_string(cell_w) + "x" + std::to_string(cell_h) +
                 ", asked for " + std::to_string(count) + " from frame " + std::to_string(first));
    return nullptr;
  }
  const int f = detail::ImageFlags(flags);
  PixmapRef prepared = PrepareFrame(*pixmap, f);
  if (!prepared) return nullptr;
  ImageRef image = MakeImage(cell_w, cell_h, f);
  image->frames.resize(static_cast<std::size_t>(count));
  // Fully transparent frames (most strips of a text picture) share one map:
  // frames never write into their pixels, so they draw exactly the same.
  PixmapRef vacio;
  for (int i = 0; i < count; ++i) {
    const int cell = first + i;
    PixmapRef cut =
        prepared->Window((cell % columns) * cell_w, (cell / columns) * cell_h, cell_w, cell_h);
    Image::Frame& frame = image->frames[static_cast<std::size_t>(i)];
    if (Transparente(*cut)) {
      if (!vacio) vacio = cut->Copy();
      frame.pixels = vacio;
    } else {
      Recorta(*cut, frame);
    }
  }
  return image;
}

ImageRef LoadImageFromPixmap(const PixmapRef& pixmap, int flags) {
  if (!pixmap || pixmap->width() <= 0 || pixmap->height() <= 0) return nullptr;
  const int f = detail::ImageFlags(flags);
  PixmapRef prepared = PrepareFrame(*pixmap, f);
  if (!prepared) return nullptr;
  ImageRef image = MakeImage(pixmap->width(), pixmap->height(), f);
  image->frames.resize(1);
  image->frames[0].pixels = prepared;
  return image;
}

ImageRef CreateImage(int width, int height, int frames, int flags) {
  if (width <= 0 || height <= 0 || frames <= 0 || width > kMaxImageSide || height > kMaxImageSide ||
      static_cast<long long>(width) * height * frames > kMaxImagePixels) {
    ErrorMessage("CreateImage: unsupported size " + std::to_string(width) + "x" +
                 std::to_string(height) + " with " + std::to_string(frames) + " frames");
    return nullptr;
  }
  ImageRef image = MakeImage(width, height, flags);
  image->frames.resize(static_cast<std::size_t>(frames));
  for (auto& frame : image->frames) {
    frame.pixels = Pixmap::Create(width, height, PF_RGBA8888, 4);
    if (!frame.pixels) return nullptr;
  }
  return image;
}

int ImageWidth(const ImageRef& image) {
  return image ? image->width() : 0;
}
int ImageHeight(const ImageRef& image) {
  return image ? image->height() : 0;
}
int ImageFrames(const ImageRef& image) {
  return image ? static_cast<int>(image->frames.size()) : 0;
}

void SetImageHandle(const ImageRef& image, float x, float y) {
  if (!image) return;
  image->handle_x = x;
  image->handle_y = y;
}

void MidHandleImage(const ImageRef& image) {
  if (image) SetImageHandle(image, image->width() / 2.0f, image->height() / 2.0f);
}

PixmapRef LockImage(const ImageRef& image, int frame) {
  if (!image || frame < 0 || frame >= ImageFrames(image)) return nullptr;
  const Image::Frame& f = image->frames[static_cast<std::size_t>(frame)];
  if (!f.pixels) return nullptr;
  if (f.pixels->width() == image->width()) return f.pixels->Copy();
  PixmapRef whole = Pixmap::Create(image->width(), image->height());  // transparent black
  if (!whole) return nullptr;
  for (int y = 0; y < f.pixels->height(); ++y)
    std::memcpy(whole->PixelPtr(f.left, y), f.pixels->PixelPtr(0, y),
                static_cast<std::size_t>(f.pixels->width()) * 4);
  return whole;
}

void GrabImage(const ImageRef& image, int x, int y, int frame) {
  if (!image || frame < 0 || frame >= ImageFrames(image)) return;
  PixmapRef grabbed = GrabPixmap(x, y, image->width(), image->height());
  if (!grabbed) return;
  Image::Frame& f = image->frames[static_cast<std::size_t>(frame)];
  f.pixels = image->masked() ? grabbed->MaskColor(0, 0, 0) : grabbed;
  f.left = 0;
  f.dirty = true;
  f.ink_known = false;
}

}  // namespace platform
