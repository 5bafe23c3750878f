// Private to the platform layer: size limits for pixel maps and the codec
// entry points behind Pixmap::Load / SavePNG. Decoders never report; they
// return null with a short reason and the caller names the file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/pixmap.h"

namespace platform::detail {

constexpr int kMaxPixmapSide = 16384;
constexpr std::int64_t kMaxPixmapBytes = std::int64_t{256} << 20;  // 256 MiB

// Null when the size is refused (reason in `why`) or memory runs out.
// Pixels start zeroed; rows padded to `align` bytes (a power of two).
PixmapRef NewPixmap(std::int64_t width, std::int64_t height, int format, int align,
                    std::string& why);

PixmapRef DecodePng(const std::uint8_t* data, std::size_t size, std::string& why);
PixmapRef DecodeJpeg(const std::uint8_t* data, std::size_t size, std::string& why);
PixmapRef DecodeBmp(const std::uint8_t* data, std::size_t size, std::string& why);
// TGA, PCX and WebP (sdl_image_codec.cpp; GIF is refused); the reason names what the
// bytes are not when they are none of these.
PixmapRef DecodeOther(const std::uint8_t* data, std::size_t size, std::string& why);
// RGB888, RGBA8888 and I8 are written as they are; callers convert other formats.
bool EncodePng(const Pixmap& map, const std::string& path, std::string& why);

// Pixmap::Load without the prefetched maps: read and decode `path`.
PixmapRef LoadFile(const std::string& path);
// The prefetched map of `path` (pixmap_prefetch.cpp), a relative path taken
// from the current directory as Load would open it: true with it in `map`
// when a worker decoded it, after waiting for a decode in progress; false
// when it was never queued, has not been started (it leaves the queue) or
// failed.
bool TakePrefetched(const std::string& path, PixmapRef& map);

}  // namespace platform::detail
