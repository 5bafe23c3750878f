// JPEG through libjpeg(-turbo): decoded from memory to RGB888 (grey files are
// widened). A file cut short is an error, not a grey-padded picture.
//
// libjpeg reports errors through error_exit; ours longjmps back, so the
// decoding function keeps only plain C locals and frees by hand.
#include <cstdio>
#include <csetjmp>
#include <cstdlib>

#include <jpeglib.h>
#include <jerror.h>

#include "platform/pixmap_codecs.h"

namespace platform::detail {

namespace {

struct JpegErr {
  jpeg_error_mgr mgr;
  std::jmp_buf jump;
  char why[JMSG_LENGTH_MAX + 32];
};

void OnErrorExit(j_common_ptr cinfo) {
  auto* err = reinterpret_cast<JpegErr*>(cinfo->err);
  char msg[JMSG_LENGTH_MAX];
  (*cinfo->err->format_message)(cinfo, msg);
  std::snprintf(err->why, sizeof err->why, "%s", msg);
  std::longjmp(err->jump, 1);
}

// Warnings are ignored except running out of data, which libjpeg would
// otherwise paper over with grey rows.
void OnMessage(j_common_ptr cinfo, int level) {
  if (level < 0 && cinfo->err->msg_code == JWRN_JPEG_EOF) {
    auto* err = reinterpret_cast<JpegErr*>(cinfo->err);
    std::snprintf(err->why, sizeof err->why, "truncated JPEG data");
    std::longjmp(err->jump, 1);
  }
}

struct JpegRaw {
  std::uint8_t* pixels;
  int width, height, pitch;
};

// True with `raw` filled; false with err->why set. Plain locals only (longjmp).
bool ReadJpeg(const std::uint8_t* data, std::size_t size, JpegErr* err, JpegRaw* raw) {
  jpeg_decompress_struct cinfo{};
  cinfo.err = jpeg_std_error(&err->mgr);
  err->mgr.error_exit = OnErrorExit;
  err->mgr.emit_message = OnMessage;
  raw->pixels = nullptr;
  if (setjmp(err->jump)) {
    jpeg_destroy_decompress(&cinfo);
    std::free(raw->pixels);
    raw->pixels = nullptr;
    return false;
  }
  jpeg_create_decompress(&cinfo);
  jpeg_mem_src(&cinfo, data, static_cast<unsigned long>(size));
  jpeg_read_header(&cinfo, TRUE);
  // Refused before decoding starts: progressive files allocate whole-image buffers.
  if (cinfo.image_width > static_cast<unsigned>(kMaxPixmapSide) ||
      cinfo.image_height > static_cast<unsigned>(kMaxPixmapSide) ||
      std::int64_t{cinfo.image_width} * cinfo.image_height * 4 > kMaxPixmapBytes) {
    std::snprintf(err->why, sizeof err->why, "size %ux%u out of range", cinfo.image_width,
                  cinfo.image_height);
    std::longjmp(err->jump, 1);
  }
  cinfo.out_color_space = JCS_RGB;
  jpeg_start_decompress(&cinfo);
  raw->width = static_cast<int>(cinfo.output_width);
  raw->height = static_cast<int>(cinfo.output_height);
  raw->pitch = (raw->width * 3 + 3) & ~3;
  if (cinfo.output_components != 3 ||
      static_cast<std::int64_t>(raw->pitch) * raw->height > kMaxPixmapBytes) {
    std::snprintf(err->why, sizeof err->why, "unsupported JPEG layout");
    std::longjmp(err->jump, 1);
  }
  raw->pixels = static_cast<std::uint8_t*>(
      std::calloc(static_cast<std::size_t>(raw->pitch) * raw->height + 1, 1));
  if (!raw->pixels) {
    std::snprintf(err->why, sizeof err->why, "out of memory");
    std::longjmp(err->jump, 1);
  }
  while (cinfo.output_scanline < cinfo.output_height) {
    JSAMPROW row = raw->pixels + static_cast<std::size_t>(raw->pitch) * cinfo.output_scanline;
    jpeg_read_scanlines(&cinfo, &row, 1);
  }
  jpeg_finish_decompress(&cinfo);
  jpeg_destroy_decompress(&cinfo);
  return true;
}

}  // namespace

PixmapRef DecodeJpeg(const std::uint8_t* data, std::size_t size, std::string& why) {
  JpegErr err{};
  JpegRaw raw{};
  if (!ReadJpeg(data, size, &err, &raw)) {
    why = std::string("bad JPEG: ") + err.why;
    return nullptr;
  }
  std::shared_ptr<void> storage(raw.pixels, std::free);
  return std::make_shared<Pixmap>(raw.width, raw.height, raw.pitch, PF_RGB888, raw.pixels,
                                  std::move(storage));
}

}  // namespace platform::detail
