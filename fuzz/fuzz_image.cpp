// libFuzzer entry for picture decoding (Pixmap::LoadFromMemory: the PNG, JPEG
// and BMP decoders and SDL2_image for TGA, PCX and WebP): any bytes must
// give null or a picture within the size limits whose every pixel can be
// read, without a crash, an out-of-range access, a hang or a memory blow-up.
// The file reading, prefetching and error channel of the platform are
// stubbed: only the decoding is exercised.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/log.h"
#include "platform/pixmap.h"
#include "platform/pixmap_codecs.h"

namespace platform {

void ErrorMessage(const std::string&) {}

namespace detail {

bool ReadWholeFile(const std::string&, std::vector<std::uint8_t>&, std::string& why) {
  why = "not read while fuzzing";
  return false;
}

bool TakePrefetched(const std::string&, PixmapRef&) {
  return false;
}

}  // namespace detail
}  // namespace platform

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::vector<std::uint8_t> bytes(data, data + size);
  const platform::PixmapRef map = platform::Pixmap::LoadFromMemory(bytes, "fuzz");
  if (!map) return 0;
  if (map->width() <= 0 || map->height() <= 0 || map->width() > platform::detail::kMaxPixmapSide ||
      map->height() > platform::detail::kMaxPixmapSide)
    std::abort();
  std::uint32_t sum = 0;  // every pixel is readable
  for (int y = 0; y < map->height(); ++y)
    for (int x = 0; x < map->width(); ++x) sum += map->ReadPixel(x, y);
  return static_cast<int>(sum & 0);
}
