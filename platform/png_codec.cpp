// PNG through libpng: decoding from memory (palette, grey and RGB without
// transparency stay RGB888 or I8; anything with alpha or tRNS becomes
// RGBA8888; 16-bit channels are cut to 8) and writing RGB/RGBA/grey files.
//
// libpng reports errors by longjmp, so the functions that call it keep only
// plain C locals (no destructors may be skipped) and free by hand.
#include <png.h>

#include <csetjmp>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/pixmap_codecs.h"

namespace platform::detail {

namespace {

struct PngIo {
  const std::uint8_t* data;
  std::size_t size;
  std::size_t pos;
  char why[160];
};

// The decoded image: malloc'd rows, owned by the caller once filled.
struct PngRaw {
  std::uint8_t* pixels;
  png_bytep* rows;
  int width, height, pitch, channels;
};

void OnError(png_structp png, png_const_charp msg) {
  auto* io = static_cast<PngIo*>(png_get_error_ptr(png));
  if (io) std::snprintf(io->why, sizeof io->why, "%s", msg);
  png_longjmp(png, 1);
}

void OnWarning(png_structp, png_const_charp) {}  // e.g. unknown ancillary chunks

void OnRead(png_structp png, png_bytep out, png_size_t n) {
  auto* io = static_cast<PngIo*>(png_get_io_ptr(png));
  if (n > io->size - io->pos) png_error(png, "truncated PNG data");
  std::memcpy(out, io->data + io->pos, n);
  io->pos += n;
}

// True with `raw` filled; false with io->why set. Plain locals only (longjmp).
bool ReadPng(PngIo* io, PngRaw* raw) {
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, io, OnError, OnWarning);
  if (!png) {
    std::snprintf(io->why, sizeof io->why, "out of memory");
    return false;
  }
  png_infop info = png_create_info_struct(png);
  raw->pixels = nullptr;
  raw->rows = nullptr;
  if (!info || setjmp(png_jmpbuf(png))) {
    std::free(raw->pixels);
    std::free(raw->rows);
    raw->pixels = nullptr;
    raw->rows = nullptr;
    png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
    if (!io->why[0]) std::snprintf(io->why, sizeof io->why, "bad PNG data");
    return false;
  }
  png_set_user_limits(png, kMaxPixmapSide, kMaxPixmapSide);
  png_set_read_fn(png, io, OnRead);
  png_read_info(png, info);

  int color = png_get_color_type(png, info);
  int depth = png_get_bit_depth(png, info);
  if (color == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
  if (color == PNG_COLOR_TYPE_GRAY && depth < 8) png_set_expand_gray_1_2_4_to_8(png);
  bool trns = png_get_valid(png, info, PNG_INFO_tRNS) != 0;
  if (trns) png_set_tRNS_to_alpha(png);
  if (depth == 16) png_set_strip_16(png);
  // Grey with transparency has no map format of its own: widen to RGBA.
  if (color == PNG_COLOR_TYPE_GRAY_ALPHA || (color == PNG_COLOR_TYPE_GRAY && trns))
    png_set_gray_to_rgb(png);
  png_set_interlace_handling(png);
  png_read_update_info(png, info);

  raw->width = static_cast<int>(png_get_image_width(png, info));
  raw->height = static_cast<int>(png_get_image_height(png, info));
  raw->channels = png_get_channels(png, info);
  std::size_t rowbytes = png_get_rowbytes(png, info);
  if (raw->channels != 1 && raw->channels != 3 && raw->channels != 4)
    png_error(png, "unsupported channel layout");
  if (rowbytes != static_cast<std::size_t>(raw->width) * raw->channels)
    png_error(png, "unexpected row size");
  std::size_t pitch = (rowbytes + 3) & ~static_cast<std::size_t>(3);
  if (static_cast<std::int64_t>(pitch) * raw->height > kMaxPixmapBytes)
    png_error(png, "image over 256 MiB");
  raw->pitch = static_cast<int>(pitch);
  raw->pixels = static_cast<std::uint8_t*>(std::calloc(pitch * raw->height + 1, 1));
  raw->rows = static_cast<png_bytep*>(
      std::calloc(static_cast<std::size_t>(raw->height) + 1, sizeof(png_bytep)));
  if (!raw->pixels || !raw->rows) png_error(png, "out of memory");
  for (int y = 0; y < raw->height; ++y) raw->rows[y] = raw->pixels + pitch * y;
  png_read_image(png, raw->rows);
  png_read_end(png, nullptr);
  png_destroy_read_struct(&png, &info, nullptr);
  std::free(raw->rows);
  raw->rows = nullptr;
  return true;
}

struct PngOut {
  std::FILE* file;
  char why[160];
  int error;  // errno of a failed write, 0 if none
};

void OnWriteError(png_structp png, png_const_charp msg) {
  auto* out = static_cast<PngOut*>(png_get_error_ptr(png));
  if (out) {
    out->error = errno;
    std::snprintf(out->why, sizeof out->why, "%s", msg);
  }
  png_longjmp(png, 1);
}

// Plain locals only (longjmp). The caller closes the file.
bool WritePng(PngOut* out, const Pixmap* map) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, out, OnWriteError, OnWarning);
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  if (!info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, info ? &info : nullptr);
    return false;
  }
  int color = map->format() == PF_RGBA8888 ? PNG_COLOR_TYPE_RGBA
              : map->format() == PF_RGB888 ? PNG_COLOR_TYPE_RGB
                                           : PNG_COLOR_TYPE_GRAY;
  png_init_io(png, out->file);
  // Fast settings: frame capture writes one file per presented frame.
  png_set_compression_level(png, 3);
  png_set_IHDR(png, info, static_cast<png_uint_32>(map->width()),
               static_cast<png_uint_32>(map->height()), 8, color, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < map->height(); ++y) png_write_row(png, map->PixelPtr(0, y));
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

}  // namespace

PixmapRef DecodePng(const std::uint8_t* data, std::size_t size, std::string& why) {
  PngIo io{data, size, 0, {}};
  PngRaw raw{};
  if (!ReadPng(&io, &raw)) {
    why = std::string("bad PNG: ") + io.why;
    return nullptr;
  }
  std::shared_ptr<void> storage(raw.pixels, std::free);
  int format = raw.channels == 4 ? PF_RGBA8888 : raw.channels == 3 ? PF_RGB888 : PF_I8;
  return std::make_shared<Pixmap>(raw.width, raw.height, raw.pitch, format, raw.pixels,
                                  std::move(storage));
}

bool EncodePng(const Pixmap& map, const std::string& path, std::string& why) {
  if (map.width() <= 0 || map.height() <= 0) {
    why = "empty image";
    return false;
  }
  errno = 0;
  PngOut out{std::fopen(path.c_str(), "wb"), {}, 0};
  if (!out.file) {
    why = std::string("cannot create file: ") + std::strerror(errno);
    return false;
  }
  bool ok = WritePng(&out, &map);
  // Buffered bytes reach the disk here: a full one shows now.
  if (std::fclose(out.file) != 0 && ok) {
    ok = false;
    out.error = errno;
  }
  if (!ok) {
    // The cause the system gave (a full disk, say), else libpng's words.
    why = out.error != 0 ? std::string("write failed: ") + std::strerror(out.error)
          : out.why[0]   ? out.why
                         : "write failed";
    std::remove(path.c_str());  // no truncated picture left behind
  }
  return ok;
}

}  // namespace platform::detail
