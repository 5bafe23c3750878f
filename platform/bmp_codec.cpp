// BMP decoding: uncompressed 1/4/8-bit palette, 16, 24 and 32-bit files, with
// BITMAPINFOHEADER and later headers (bit-field masks) or the old 12-byte core
// header; rows bottom-up or top-down. Output is RGB888, or RGBA8888 when the
// file carries a real alpha mask with some non-zero alpha (many writers fill
// the fourth byte with zeros and mean an opaque picture).
#include <bit>
#include <cstring>

#include "platform/pixmap_codecs.h"

namespace platform::detail {

namespace {

std::uint32_t U16(const std::uint8_t* p) {
  return p[0] | (p[1] << 8);
}
std::uint32_t U32(const std::uint8_t* p) {
  return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

// One colour channel from a bit-field mask, scaled to 0..255.
std::uint8_t Channel(std::uint32_t px, std::uint32_t mask) {
  if (mask == 0) return 0;
  int shift = std::countr_zero(mask);
  int bits = std::popcount(mask >> shift);
  std::uint32_t v = (px & mask) >> shift;
  if (bits >= 8) return static_cast<std::uint8_t>(v >> (bits - 8));
  return static_cast<std::uint8_t>(v * 255 / ((1u << bits) - 1));
}

constexpr std::uint32_t kBiRgb = 0, kBiBitfields = 3, kBiAlphaBitfields = 6;

}  // namespace

PixmapRef DecodeBmp(const std::uint8_t* d, std::size_t size, std::string& why) {
  if (size < 26) {
    why = "truncated BMP header";
    return nullptr;
  }
  const std::uint32_t data_offset = U32(d + 10);
  const std::uint32_t header = U32(d + 14);
  std::int64_t width = 0, height = 0;
  std::uint32_t bpp = 0, compression = kBiRgb, colours_used = 0;
  std::uint32_t masks[4] = {0, 0, 0, 0};  // r, g, b, a
  std::size_t palette_at = 14 + static_cast<std::size_t>(header);
  std::size_t palette_entry = 4;
  if (header == 12) {  // OS/2 core header: 16-bit sizes, 3-byte palette entries
    width = U16(d + 18);
    height = static_cast<std::int16_t>(U16(d + 20));
    bpp = U16(d + 24);
    palette_entry = 3;
  } else if (header >= 40 && header <= 256 && size >= 14 + static_cast<std::size_t>(header)) {
    width = static_cast<std::int32_t>(U32(d + 18));
    height = static_cast<std::int32_t>(U32(d + 22));
    bpp = U16(d + 28);
    compression = U32(d + 30);
    colours_used = U32(d + 46);
    if (compression == kBiBitfields || compression == kBiAlphaBitfields) {
      // Masks sit in the header from version 2 on, else right after it.
      std::size_t at = 54;
      std::size_t count = compression == kBiAlphaBitfields || header >= 56 ? 4 : 3;
      if (header == 40) palette_at += count * 4;
      if (size < at + count * 4) {
        why = "truncated BMP header";
        return nullptr;
      }
      for (std::size_t i = 0; i < count; ++i) masks[i] = U32(d + at + 4 * i);
    } else if (header >= 56) {
      masks[3] = U32(d + 66);  // alpha mask of a V3+ header with plain RGB data
    }
  } else {
    why = "unsupported BMP header size " + std::to_string(header);
    return nullptr;
  }

  const bool bitfields = compression == kBiBitfields || compression == kBiAlphaBitfields;
  const bool palette = bpp == 1 || bpp == 4 || bpp == 8;
  if (!(compression == kBiRgb || (bitfields && (bpp == 16 || bpp == 32))) ||
      !(palette || bpp == 16 || bpp == 24 || bpp == 32)) {
    why = "unsupported BMP encoding (" + std::to_string(bpp) + " bits, compression " +
          std::to_string(compression) + ")";
    return nullptr;
  }
  if (!bitfields) {
    if (bpp == 16) masks[0] = 0x7C00, masks[1] = 0x03E0, masks[2] = 0x001F;
    if (bpp == 32) masks[0] = 0xFF0000, masks[1] = 0xFF00, masks[2] = 0xFF;
  }
  const bool top_down = height < 0;
  if (top_down) height = -height;
  if (width <= 0 || height <= 0 || width > kMaxPixmapSide || height > kMaxPixmapSide) {
    why = "size " + std::to_string(width) + "x" + std::to_string(height) + " out of range";
    return nullptr;
  }

  // Palette (entries past the end of the table read as black).
  std::uint8_t pal[256][3] = {};
  if (palette) {
    std::uint32_t max_entries = 1u << bpp;
    std::uint32_t entries =
        colours_used == 0 || colours_used > max_entries ? max_entries : colours_used;
    if (palette_at + std::size_t{entries} * palette_entry > size) {
      why = "truncated BMP palette";
      return nullptr;
    }
    for (std::uint32_t i = 0; i < entries; ++i) {
      const std::uint8_t* e = d + palette_at + i * palette_entry;
      pal[i][0] = e[2], pal[i][1] = e[1], pal[i][2] = e[0];
    }
  }

  const std::int64_t stride = (width * bpp + 31) / 32 * 4;
  if (data_offset > size || static_cast<std::int64_t>(size - data_offset) < stride * height) {
    why = "truncated BMP pixel data";
    return nullptr;
  }
  bool alpha = masks[3] != 0 && (bpp == 16 || bpp == 32);
  if (alpha) {
    // A mask over all-zero alpha means "opaque" in practice.
    alpha = false;
    for (std::int64_t y = 0; y < height && !alpha; ++y) {
      const std::uint8_t* row = d + data_offset + y * stride;
      for (std::int64_t x = 0; x < width && !alpha; ++x) {
        std::uint32_t px = bpp == 32 ? U32(row + x * 4) : U16(row + x * 2);
        alpha = (px & masks[3]) != 0;
      }
    }
  }
  PixmapRef map = NewPixmap(width, height, alpha ? PF_RGBA8888 : PF_RGB888, 4, why);
  if (!map) return nullptr;
  const int out_bpp = alpha ? 4 : 3;
  for (std::int64_t y = 0; y < height; ++y) {
    const std::uint8_t* row = d + data_offset + y * stride;
    std::uint8_t* out = map->PixelPtr(0, static_cast<int>(top_down ? y : height - 1 - y));
    for (std::int64_t x = 0; x < width; ++x, out += out_bpp) {
      if (palette) {
        std::int64_t bit = x * bpp;
        std::uint32_t index = (row[bit / 8] >> (8 - bpp - bit % 8)) & ((1u << bpp) - 1);
        std::memcpy(out, pal[index], 3);
      } else if (bpp == 24) {
        const std::uint8_t* p = row + x * 3;
        out[0] = p[2], out[1] = p[1], out[2] = p[0];
      } else {
        std::uint32_t px = bpp == 32 ? U32(row + x * 4) : U16(row + x * 2);
        out[0] = Channel(px, masks[0]);
        out[1] = Channel(px, masks[1]);
        out[2] = Channel(px, masks[2]);
        if (alpha) out[3] = Channel(px, masks[3]);
      }
    }
  }
  return map;
}

}  // namespace platform::detail
