// Pictures in the formats the platform's own decoders do not read, through
// SDL2_image: TGA (raw and run-length, 8/15/16/24/32 bits, either origin),
// PCX and WebP. PNG, JPEG and BMP keep their own decoders, so the
// pictures the show was made with decode exactly as before.
//
// Every header's picture size is checked before SDL2_image allocates for it: a
// damaged file that claims 65535 x 65535 is refused, not decoded into
// gigabytes. The limits are lower than the platform's own decoders' (8192 a
// side, 64 MiB of RGBA): SDL2_image holds a decoded picture three times over
// (its surface, the converted copy, the pixel map), and textures in these
// older formats are far smaller.
#include <SDL.h>
#include <SDL_image.h>

#include <climits>
#include <cstring>

#include "platform/pixmap_codecs.h"

namespace platform::detail {

namespace {

int U16At(const std::uint8_t* p) {
  return p[0] | (p[1] << 8);
}

constexpr std::int64_t kMaxSide = 8192;
constexpr std::int64_t kMaxBytes = std::int64_t{64} << 20;  // as RGBA
static_assert(kMaxSide <= kMaxPixmapSide && kMaxBytes <= kMaxPixmapBytes);

int U24At(const std::uint8_t* p) {
  return p[0] | (p[1] << 8) | (p[2] << 16);
}

bool SizeFits(std::int64_t w, std::int64_t h, std::string& why) {
  if (w > 0 && h > 0 && w <= kMaxSide && h <= kMaxSide && w * h * 4 <= kMaxBytes) return true;
  why = "picture size " + std::to_string(w) + " x " + std::to_string(h) + " refused";
  return false;
}

// TGA has no signature: a header whose colour-map, image type and pixel
// depth make sense is taken for one.
bool LooksLikeTga(const std::uint8_t* d, std::size_t n) {
  if (n < 18) return false;
  const int map_type = d[1], type = d[2], depth = d[16];
  const bool known_type =
      type == 1 || type == 2 || type == 3 || type == 9 || type == 10 || type == 11;
  const bool known_depth = depth == 8 || depth == 15 || depth == 16 || depth == 24 || depth == 32;
  return map_type <= 1 && known_type && known_depth;
}

// The TGA holds every pixel its header promises: SDL2_image decodes a cut
// file into a picture whose missing pixels are whatever memory held.
bool TgaComplete(const std::uint8_t* d, std::size_t n) {
  const std::size_t map_bytes =
      d[1] ? std::size_t{static_cast<unsigned>(U16At(d + 5))} * ((d[7] + 7u) / 8) : 0;
  std::size_t p = 18 + std::size_t{d[0]} + map_bytes;
  const std::size_t bpp = (d[16] + 7u) / 8;
  const std::size_t pixels =
      std::size_t{static_cast<unsigned>(U16At(d + 12))} * static_cast<unsigned>(U16At(d + 14));
  if (d[2] < 9) return p <= n && (n - p) / bpp >= pixels;
  for (std::size_t covered = 0; covered < pixels;) {  // run-length packets
    if (p >= n) return false;
    const std::uint8_t head = d[p++];
    const std::size_t count = (head & 0x7Fu) + 1u;
    p += (head & 0x80u) ? bpp : count * bpp;
    if (p > n) return false;
    covered += count;
  }
  return true;
}

// The canvas of a lossy (VP8), lossless (VP8L) or extended (VP8X) WebP; 0 x 0
// when the first chunk is none of these or is cut short (refused).
void WebpSize(const std::uint8_t* d, std::int64_t& w, std::int64_t& h) {
  w = h = 0;
  const std::uint8_t* c = d + 20;  // the first chunk's payload; n >= 30 holds all read here
  if (std::memcmp(d + 12, "VP8 ", 4) == 0 && c[3] == 0x9D && c[4] == 0x01 && c[5] == 0x2A) {
    w = U16At(c + 6) & 0x3FFF, h = U16At(c + 8) & 0x3FFF;
  } else if (std::memcmp(d + 12, "VP8L", 4) == 0 && c[0] == 0x2F) {
    const std::uint32_t bits = c[1] | (c[2] << 8) | (c[3] << 16) | (std::uint32_t{c[4]} << 24);
    w = (bits & 0x3FFF) + 1, h = ((bits >> 14) & 0x3FFF) + 1;
  } else if (std::memcmp(d + 12, "VP8X", 4) == 0) {
    w = std::int64_t{U24At(c + 4)} + 1, h = std::int64_t{U24At(c + 7)} + 1;
  }
}

// A PCX line's byte count fits the picture: SDL2_image reads it as a signed
// 16-bit number and allocates a line buffer of that many bytes per plane (a
// count of 52137 became a request for 2^64 - 13399 bytes).
bool PcxLinesFit(const std::uint8_t* d, std::int64_t w) {
  const int bits = d[3], planes = d[65], per_line = U16At(d + 66);
  return planes >= 1 && planes <= 4 && per_line > 0 && per_line < 0x8000 &&
         std::int64_t{per_line} * 8 >= w * bits;
}

// The picture size the header claims, or false when there is no header of a
// format read here.
bool HeaderSize(const std::uint8_t* d, std::size_t n, const char*& type, std::int64_t& w,
                std::int64_t& h) {
  if (n >= 128 && d[0] == 0x0A && d[1] <= 5 && d[2] <= 1) {
    type = "PCX";
    w = std::int64_t{U16At(d + 8)} - U16At(d + 4) + 1;
    h = std::int64_t{U16At(d + 10)} - U16At(d + 6) + 1;
    return true;
  }
  if (n >= 30 && std::memcmp(d, "RIFF", 4) == 0 && std::memcmp(d + 8, "WEBP", 4) == 0) {
    type = "WEBP";
    WebpSize(d, w, h);
    return true;
  }
  if (LooksLikeTga(d, n)) {
    type = "TGA";
    w = U16At(d + 12), h = U16At(d + 14);
    return true;
  }
  return false;
}

}  // namespace

PixmapRef DecodeOther(const std::uint8_t* data, std::size_t size, std::string& why) {
  // GIF is refused by name: SDL2_image 2.6's GIF decoder writes outside its
  // buffers on some damaged files (found by fuzzing: a heap corruption inside
  // IMG_LoadGIF_RW), and a picture file is outside input.
  if (size >= 6 && (std::memcmp(data, "GIF87a", 6) == 0 || std::memcmp(data, "GIF89a", 6) == 0)) {
    why = "GIF pictures are not read: convert it to PNG";
    return nullptr;
  }
  const char* type = nullptr;
  std::int64_t w = 0, h = 0;
  if (!HeaderSize(data, size, type, w, h)) {
    why = "not a PNG, JPEG, BMP, TGA, PCX or WebP image";
    return nullptr;
  }
  if (!SizeFits(w, h, why) || size > static_cast<std::size_t>(INT_MAX)) {
    if (why.empty()) why = "file too large";
    return nullptr;
  }
  if (std::strcmp(type, "TGA") == 0 && !TgaComplete(data, size)) {
    why = "TGA cut short: fewer pixels than its header promises";
    return nullptr;
  }
  if (std::strcmp(type, "PCX") == 0 && !PcxLinesFit(data, w)) {
    why = "PCX header damaged: its planes or bytes per line do not fit the picture's width";
    return nullptr;
  }
  SDL_RWops* rw = SDL_RWFromConstMem(data, static_cast<int>(size));
  SDL_Surface* picture = rw ? IMG_LoadTyped_RW(rw, 1, type) : nullptr;
  if (!picture) {
    why = std::string("bad ") + type + ": " + IMG_GetError();
    return nullptr;
  }
  // Transparent pixels (an alpha channel, or a colour key) keep their
  // transparency as alpha; others decode to RGB.
  const bool alpha = picture->format->Amask != 0 || SDL_HasColorKey(picture) == SDL_TRUE;
  SDL_Surface* bytes =
      SDL_ConvertSurfaceFormat(picture, alpha ? SDL_PIXELFORMAT_RGBA32 : SDL_PIXELFORMAT_RGB24, 0);
  SDL_FreeSurface(picture);
  if (!bytes) {
    why = std::string("cannot convert ") + type + ": " + SDL_GetError();
    return nullptr;
  }
  // A size the header did not show (a header check missed it): refused too,
  // but only after SDL2_image has allocated for it, so it is said apart.
  PixmapRef map = nullptr;
  if (SizeFits(bytes->w, bytes->h, why))
    map = NewPixmap(bytes->w, bytes->h, alpha ? PF_RGBA8888 : PF_RGB888, 4, why);
  else
    why = "decoded " + why;
  if (map) {
    const std::size_t row = static_cast<std::size_t>(bytes->w) * (alpha ? 4 : 3);
    for (int y = 0; y < bytes->h; ++y)
      std::memcpy(map->PixelPtr(0, y),
                  static_cast<const std::uint8_t*>(bytes->pixels) +
                      static_cast<std::size_t>(y) * static_cast<std::size_t>(bytes->pitch),
                  row);
  }
  SDL_FreeSurface(bytes);
  return map;
}

}  // namespace platform::detail
