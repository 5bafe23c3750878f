// Images of the 2D layer: frames of RGBA pixels (masking applied at creation)
// uploaded as GL textures on first use (or all at once by UploadImage, after
// which a picture read from a file keeps no copy of its pixels and reads the
// file again when it needs them), loading of pictures and animation strips,
// blank images, handles and back-buffer grabs into frames.
#include <GL/glew.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstring>
#include <map>
#include <mutex>
#include <utility>
#include <string>

#include "platform/display.h"
#include "platform/files.h"
#include "platform/draw2d.h"
#include "platform/draw2d_internal.h"
#include "platform/log.h"

namespace platform {

namespace {

// Pictures whose textures may be given back when idle (UploadImage'd, with
// a file to read again), and after how many presented frames; 0 = never.
std::vector<Image*>& Idleable() {
  static auto* list = new std::vector<Image*>;
  return *list;
}
std::uint64_t idle_frames = 0;

constexpr int kMaxImageSide = 16384;
constexpr long long kMaxImagePixels = 1LL << 28;  // all frames together, 1 GiB of RGBA

// The pixels as drawn: a picture without alpha, when masked, is transparent
// exactly where it is black; everything else keeps (or gets opaque) alpha.
PixmapRef PrepareFrame(const Pixmap& src, int flags) {
  if ((flags & MASKEDIMAGE) && !FormatHasAlpha(src.format())) return src.MaskColor(0, 0, 0);
  return src.Convert(PF_RGBA8888);
}

// Whether every byte of an RGBA map is 0 (transparent black).
bool Vacio(const Pixmap& map) {
  for (int y = 0; y < map.height(); ++y) {
    const std::uint8_t* p = map.PixelPtr(0, y);
    for (int x = 0; x < map.width() * 4; ++x)
      if (p[x] != 0) return false;
  }
  return true;
}

// One transparent black map of each size for every image that has such
// frames (each text picture has dozens of them): maps are never written
// through a frame, so sharing them changes no pixel.
PixmapRef MapaVacio(int w, int h) {
  static std::mutex m;
  static auto* mapas = new std::map<std::pair<int, int>, std::weak_ptr<Pixmap>>;
  std::lock_guard<std::mutex> lock(m);
  std::weak_ptr<Pixmap>& slot = (*mapas)[{w, h}];
  PixmapRef map = slot.lock();
  if (!map) {
    map = Pixmap::Create(w, h);
    slot = map;
  }
  return map;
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
    frame.Set(cut.Copy(), 0);
    return;
  }
  PixmapRef kept = Pixmap::Create(x1 - x0, cut.height());
  if (kept) {
    for (int y = 0; y < cut.height(); ++y)
      std::memcpy(kept->PixelPtr(0, y), cut.PixelPtr(x0, y), static_cast<std::size_t>(x1 - x0) * 4);
  }
  frame.Set(kept, x0);
}

// The frames of an animation strip (or, with count 0, the single picture)
// cut from a decoded `map` of `path`; false, with a message, when the layout
// does not fit the picture.
bool CutFrames(const Pixmap& map, const std::string& path, const Image::Source& s, int flags,
               std::vector<Image::Frame>& frames) {
  PixmapRef prepared = PrepareFrame(map, flags);
  if (!prepared) return false;
  if (s.count == 0) {
    frames.resize(1);
    frames[0].Set(prepared, 0);
    return true;
  }
  const int columns = map.width() / s.cell_w;
  const long long cells = static_cast<long long>(columns) * (map.height() / s.cell_h);
  if (static_cast<long long>(s.first) + s.count > cells) {
    ErrorMessage("Cannot load animation \"" + path + "\": " + std::to_string(cells) +
                 " frames of " + std::to_string(s.cell_w) + "x" + std::to_string(s.cell_h) +
                 ", asked for " + std::to_string(s.count) + " from frame " +
                 std::to_string(s.first));
    return false;
  }
  frames.resize(static_cast<std::size_t>(s.count));
  for (int i = 0; i < s.count; ++i) {
    const int cell = s.first + i;
    PixmapRef cut = prepared->Window((cell % columns) * s.cell_w, (cell / columns) * s.cell_h,
                                     s.cell_w, s.cell_h);
    Image::Frame& frame = frames[static_cast<std::size_t>(i)];
    // Transparent black frames (most strips of a text picture) share one map;
    // any other frame, transparent ones with colour included, keeps its own.
    if (Vacio(*cut)) {
      frame.Set(MapaVacio(s.cell_w, s.cell_h), 0);
    } else {
      Recorta(*cut, frame);
    }
  }
  return true;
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
  if (listed_) {
    std::vector<Image*>& list = Idleable();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
  }
  if (!DisplayIsOpen()) return;
  for (Frame& f : frames) {
    if (f.texture && f.generation == detail::ContextGeneration()) glDeleteTextures(1, &f.texture);
  }
}

void Image::Frame::Set(PixmapRef map, int from_left) {
  pixels = std::move(map);
  left = from_left;
  width = pixels ? pixels->width() : 0;
  height = pixels ? pixels->height() : 0;
  released = false;
  dirty = true;
  ink_known = false;
}

bool Image::Bind(int frame) {
  if (frame < 0 || frame >= static_cast<int>(frames.size()) || !DisplayIsOpen()) return false;
  Frame& f = frames[static_cast<std::size_t>(frame)];
  if (!f.Present()) return false;
  if (f.generation != detail::ContextGeneration()) {  // texture of a closed context, or none
    f.texture = 0;
    f.dirty = true;
  }
  last_bound_ = FramesPresented();
  if (f.dirty && !f.pixels && !RestorePixels()) return false;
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
  if (release_) ReleaseFrame(frame);
  return true;
}

void Image::ReleaseFrame(int frame) {
  Frame& f = frames[static_cast<std::size_t>(frame)];
  if (!source || !f.pixels || f.dirty) return;
  InkOf(frame, false);  // drawing needs the ink region, measured on the pixels
  f.pixels.reset();
  f.released = true;
}

void Image::UploadAndRelease() {
  if (!DisplayIsOpen()) return;
  release_ = source != nullptr;
  if (release_ && !listed_) {
    Idleable().push_back(this);
    listed_ = true;
  }
  const bool whole = (flags_ & MIPMAPPEDIMAGE) != 0;  // drawn whole, blank or not
  // Called outside any drawing: whatever texture unit and binding the
  // caller's GL state has stay as they were. They are saved by hand, not on
  // the attribute stack: the engine keeps its 2D state there during 3D, the
  // stack may be full, and Mesa allocates a 2.6 MB record for each level the
  // first time it is used.
  GLint unit = GL_TEXTURE0, bound = 0;
  glGetIntegerv(GL_ACTIVE_TEXTURE, &unit);
  glActiveTexture(GL_TEXTURE0);
  glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
  for (int i = 0; i < static_cast<int>(frames.size()); ++i) {
    Frame& f = frames[static_cast<std::size_t>(i)];
    // A frame without ink changes the screen only in solid or multiply
    // blending; it is uploaded when such a draw comes (see DrawFrame).
    if (!f.pixels || (!whole && InkOf(i, false).empty)) continue;
    if (f.dirty || f.generation != detail::ContextGeneration()) {
      Bind(i);
    } else {
      ReleaseFrame(i);
    }
  }
  glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(bound));
  glActiveTexture(static_cast<GLenum>(unit));
}

void Image::DropTextures() {
  for (Frame& f : frames) {
    if (!f.released || f.texture == 0) continue;
    if (f.generation == detail::ContextGeneration()) glDeleteTextures(1, &f.texture);
    f.texture = 0;
    f.dirty = true;
  }
}

void Image::ReleaseIdle() {
  if (idle_frames == 0) return;
  const std::uint64_t now = FramesPresented();
  for (Image* img : Idleable())
    if (img->source && now - img->last_bound_ > idle_frames) img->DropTextures();
}

bool Image::ReadSource(std::vector<Frame>& fresh) {
  if (!source) return false;
  PixmapRef map = Pixmap::Load(source->path);  // names the file if it cannot be read
  if (map && CutFrames(*map, source->path, *source, flags_, fresh)) {
    if (fresh.size() == frames.size()) return true;
    ErrorMessage("\"" + source->path + "\": the picture no longer has the image's frames");
  }
  // Said once: the released frames stay empty rather than retrying every draw.
  source.reset();
  return false;
}

bool Image::RestorePixels() {
  std::vector<Frame> fresh;
  if (!ReadSource(fresh)) return false;
  for (std::size_t i = 0; i < frames.size(); ++i) {
    if (!frames[i].released) continue;
    const GLuint texture = frames[i].texture;
    const std::uint64_t generation = frames[i].generation;
    frames[i].Set(fresh[i].pixels, fresh[i].left);
    frames[i].texture = texture;
    frames[i].generation = generation;
  }
  return true;
}

PixmapRef Image::FramePixels(int frame, int& left) {
  const Frame& f = frames[static_cast<std::size_t>(frame)];
  left = f.left;
  if (f.pixels || !f.released) return f.pixels;
  std::vector<Frame> fresh;
  if (!ReadSource(fresh)) return nullptr;
  left = fresh[static_cast<std::size_t>(frame)].left;
  return fresh[static_cast<std::size_t>(frame)].pixels;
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
  ImageRef image = LoadImageFromPixmap(pixmap, flags);
  if (image) image->source = std::make_shared<Image::Source>(Image::Source{RealPath(path)});
  return image;
}

ImageRef LoadAnimImage(const std::string& path, int cell_w, int cell_h, int first, int count,
                       int flags) {
  if (cell_w <= 0 || cell_h <= 0 || first < 0 || count <= 0) {
    ErrorMessage("Cannot load animation \"" + path + "\": bad frame layout");
    return nullptr;
  }
  PixmapRef pixmap = Pixmap::Load(path);
  if (!pixmap) return nullptr;
  auto source =
      std::make_shared<Image::Source>(Image::Source{RealPath(path), cell_w, cell_h, first, count});
  const int f = detail::ImageFlags(flags);
  ImageRef image = MakeImage(cell_w, cell_h, f);
  if (!CutFrames(*pixmap, path, *source, f, image->frames)) return nullptr;
  image->source = std::move(source);
  return image;
}

ImageRef LoadImageFromPixmap(const PixmapRef& pixmap, int flags) {
  if (!pixmap || pixmap->width() <= 0 || pixmap->height() <= 0) return nullptr;
  const int f = detail::ImageFlags(flags);
  PixmapRef prepared = PrepareFrame(*pixmap, f);
  if (!prepared) return nullptr;
  ImageRef image = MakeImage(pixmap->width(), pixmap->height(), f);
  image->frames.resize(1);
  image->frames[0].Set(prepared, 0);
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
    frame.Set(Pixmap::Create(width, height, PF_RGBA8888, 4), 0);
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
  int left = 0;
  const PixmapRef pixels = image->FramePixels(frame, left);
  if (!pixels) return nullptr;
  if (pixels->width() == image->width()) return pixels->Copy();
  PixmapRef whole = Pixmap::Create(image->width(), image->height());  // transparent black
  if (!whole) return nullptr;
  for (int y = 0; y < pixels->height(); ++y)
    std::memcpy(whole->PixelPtr(left, y), pixels->PixelPtr(0, y),
                static_cast<std::size_t>(pixels->width()) * 4);
  return whole;
}

void UploadImage(const ImageRef& image) {
  if (image) image->UploadAndRelease();
}

void SetIdleImageRelease(std::uint64_t frames) {
  idle_frames = frames;
}

void GrabImage(const ImageRef& image, int x, int y, int frame) {
  if (!image || frame < 0 || frame >= ImageFrames(image)) return;
  PixmapRef grabbed = GrabPixmap(x, y, image->width(), image->height());
  if (!grabbed) return;
  image->frames[static_cast<std::size_t>(frame)].Set(
      image->masked() ? grabbed->MaskColor(0, 0, 0) : grabbed, 0);
}

}  // namespace platform
