// Pictures through SDL2_image. TGA against a PNG of the same pixels: raw and
// run-length, 8-bit colour-mapped, 24 and 32 bits, bottom-up and top-down
// rows; GIF refused; size limits. The bytes are written here by hand from the
// published layouts.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

#include "platform/pixmap.h"
#include "support/error_capture.h"
#include "support/test_support.h"

using platform::Pixmap;
using platform::PixmapRef;

namespace {

using Bytes = std::vector<std::uint8_t>;

constexpr int kW = 4, kH = 3;

// The picture: RGBA per pixel, rows top to bottom; the first row has a run
// of three equal pixels, so run-length packets of both kinds are written.
std::uint32_t Pixel(int x, int y, bool alpha) {
  if (y == 0 && x < 3) return alpha ? 0x80FF2010u : 0xFFFF2010u;  // A R G B
  const std::uint32_t a = alpha ? static_cast<std::uint32_t>(40 + 50 * x) : 255u;
  return (a << 24) | (static_cast<std::uint32_t>(30 * x + 5) << 16) |
         (static_cast<std::uint32_t>(60 * y + 7) << 8) | static_cast<std::uint32_t>(11 * (x + y));
}

void Put16(Bytes& b, int v) {
  b.push_back(static_cast<std::uint8_t>(v));
  b.push_back(static_cast<std::uint8_t>(v >> 8));
}

struct Tga {
  const char* name;
  int type;  // 1 colour-mapped, 2 true colour, 9 / 10 the same run-length
  int depth;
  bool top_down;
};

// The TGA of the picture: pixels as B, G, R (, A), or palette indices into a
// palette of the picture's own colours.
Bytes MakeTga(const Tga& t) {
  const bool mapped = t.type == 1 || t.type == 9, rle = t.type >= 9, alpha = t.depth == 32;
  std::vector<std::uint32_t> palette;
  Bytes b = {0, static_cast<std::uint8_t>(mapped ? 1 : 0), static_cast<std::uint8_t>(t.type)};
  std::vector<Bytes> pixels;  // in file order
  for (int row = 0; row < kH; ++row) {
    const int y = t.top_down ? row : kH - 1 - row;
    for (int x = 0; x < kW; ++x) {
      const std::uint32_t p = Pixel(x, y, alpha);
      if (mapped) {
        std::size_t i = 0;
        while (i < palette.size() && palette[i] != p) ++i;
        if (i == palette.size()) palette.push_back(p);
        pixels.push_back({static_cast<std::uint8_t>(i)});
      } else {
        Bytes px = {static_cast<std::uint8_t>(p), static_cast<std::uint8_t>(p >> 8),
                    static_cast<std::uint8_t>(p >> 16)};
        if (alpha) px.push_back(static_cast<std::uint8_t>(p >> 24));
        pixels.push_back(px);
      }
    }
  }
  Put16(b, 0);  // colour map: first entry, length, entry bits
  Put16(b, mapped ? static_cast<int>(palette.size()) : 0);
  b.push_back(mapped ? 24 : 0);
  Put16(b, 0);  // origin
  Put16(b, 0);
  Put16(b, kW);
  Put16(b, kH);
  b.push_back(static_cast<std::uint8_t>(t.depth));
  b.push_back(static_cast<std::uint8_t>((alpha ? 8 : 0) | (t.top_down ? 0x20 : 0)));
  for (std::uint32_t p : palette)
    b.insert(b.end(), {static_cast<std::uint8_t>(p), static_cast<std::uint8_t>(p >> 8),
                       static_cast<std::uint8_t>(p >> 16)});
  for (std::size_t i = 0; i < pixels.size();) {
    std::size_t run = 1;  // equal pixels from i (runs do not cross rows)
    while (rle && i + run < pixels.size() && (i + run) % kW != 0 && pixels[i + run] == pixels[i])
      ++run;
    if (rle) b.push_back(static_cast<std::uint8_t>(run > 1 ? 0x80 | (run - 1) : 0));
    b.insert(b.end(), pixels[i].begin(), pixels[i].end());
    i += rle ? run : 1;
  }
  return b;
}

}  // namespace

TEST(TgaDecode, EveryLayoutDecodesToThePixelsOfThePng) {
  const Tga cases[] = {
      {"raw 24-bit, bottom-up", 2, 24, false}, {"raw 32-bit, top-down", 2, 32, true},
      {"rle 24-bit, top-down", 10, 24, true},  {"rle 32-bit, bottom-up", 10, 32, false},
      {"raw 8-bit mapped", 1, 8, false},       {"rle 8-bit mapped, top-down", 9, 8, true},
  };
  const std::string dir = testsupport::MakeTempDir("tga");
  for (const Tga& c : cases) {
    SCOPED_TRACE(c.name);
    const bool alpha = c.depth == 32;
    // The PNG of the same pixels, through the platform's own encoder and decoder.
    PixmapRef want = Pixmap::Create(kW, kH, alpha ? platform::PF_RGBA8888 : platform::PF_RGB888);
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x) want->WritePixel(x, y, Pixel(x, y, alpha));
    const std::string png = dir + "/want.png";
    ASSERT_TRUE(want->SavePNG(png));
    PixmapRef from_png = Pixmap::Load(png);
    ASSERT_NE(from_png, nullptr);
    PixmapRef from_tga = Pixmap::LoadFromMemory(MakeTga(c), "picture.tga");
    ASSERT_NE(from_tga, nullptr);
    EXPECT_EQ(from_tga->format(), from_png->format());
    ASSERT_EQ(from_tga->width(), kW);
    ASSERT_EQ(from_tga->height(), kH);
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x)
        EXPECT_EQ(from_tga->ReadPixel(x, y), from_png->ReadPixel(x, y)) << x << "," << y;
  }
}

TEST(TgaDecode, DamagedTgaGivesNullAndOneLine) {
  const Bytes whole = MakeTga({"", 2, 24, false});
  const Bytes cut(whole.begin(), whole.end() - 5);  // the last pixels are cut off
  Bytes huge = MakeTga({"", 2, 32, false});
  huge[12] = huge[13] = huge[14] = huge[15] = 0xFF;  // 65535 x 65535
  Bytes bad_depth = MakeTga({"", 2, 24, false});
  bad_depth[16] = 13;
  for (const auto& [name, bytes] : {std::pair<const char*, Bytes>{"cut.tga", cut},
                                    {"huge.tga", huge},
                                    {"depth.tga", bad_depth}}) {
    ErrorCapture errors;
    EXPECT_EQ(Pixmap::LoadFromMemory(bytes, name), nullptr) << name;
    EXPECT_TRUE(errors.OneLineNaming(name)) << testing::PrintToString(errors.lines);
  }
}

// A PCX decodes; GIF is refused by name (SDL2_image's GIF decoder corrupts
// memory on some damaged files), as is a PCX whose line length is damaged; a header that claims a
// picture larger than 8192 a side or 64 MiB is refused before anything is allocated for it (a size
// seen only after decoding would be reported as "decoded picture size").
TEST(SdlImageDecode, PcxDecodesGifAndDamagedOrOversizedHeadersAreRefused) {
  // A sound 1 x 1 GIF89a, and the damaged one that made SDL2_image free a
  // pointer it had overwritten (LZW code size 6 over a two-colour palette).
  const Bytes gif = {'G',  'I', 'F', '8', '9',  'a',  1, 0, 1, 0,    0x80, 0, 0,    0xFF, 0xFF,
                     0xFF, 0,   0,   0,   0x21, 0xF9, 4, 1, 0, 0,    0,    0, 0x2C, 0,    0,
                     0,    0,   1,   0,   1,    0,    0, 2, 2, 0x44, 0x01, 0, 0x3B};
  const Bytes damaged_gif = {
      0x47, 0x49, 0x46, 0x38, 0x39, 0x61, 0x01, 0x00, 0x01, 0x00, 0x80, 0xFF, 0xFF, 0xFF, 0x00,
      0x00, 0x00, 0x21, 0xF9, 0x3C, 0x73, 0x76, 0x67, 0x00, 0x00, 0x2C, 0x00, 0x00, 0x00, 0x06,
      0x06, 0x06, 0x26, 0x06, 0x06, 0x06, 0x06, 0x00, 0x2C, 0x00, 0x00, 0x00, 0x00, 0x01, 0x00,
      0x41, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x21, 0x00, 0x00,
      0x00, 0x00, 0x00, 0x3C, 0x73, 0x76, 0x67, 0x00, 0x00, 0x2C, 0x00, 0x00, 0x00, 0x06, 0x06,
      0x06, 0x26, 0x06, 0x06, 0x06, 0x06, 0x00, 0x2C, 0x00, 0x00, 0x00, 0x00, 0x01, 0x00, 0x41,
      0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
      0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x80, 0xFF, 0x01, 0xFB, 0x3B};
  Bytes webp = {'R', 'I', 'F', 'F', 22,  0,   0,  0, 'W', 'E',
                'B', 'P', 'V', 'P', '8', 'X', 10, 0, 0,   0};
  const Bytes vp8x = {0, 0, 0, 0, (8193 - 1) & 0xFF, (8193 - 1) >> 8, 0, 0, 0, 0};  // 8193 x 1
  webp.insert(webp.end(), vp8x.begin(), vp8x.end());
  Bytes tga_wide = MakeTga({"", 2, 24, false});  // 8193 x 1; refused before its pixels count
  tga_wide[12] = 8193 & 0xFF, tga_wide[13] = 8193 >> 8, tga_wide[14] = 1, tga_wide[15] = 0;
  Bytes tga_big = MakeTga({"", 2, 24, false});  // 4097 x 4097: 64 MiB and a bit as RGBA
  tga_big[12] = tga_big[14] = 4097 & 0xFF;
  tga_big[13] = tga_big[15] = 4097 >> 8;
  // PCX, 2 x 2, 8 bits in 3 planes, 2 bytes a line; every byte 0x10 (below 0xC0:
  // a literal under run-length coding).
  Bytes pcx(128, 0);
  pcx[0] = 0x0A, pcx[1] = 5, pcx[2] = 1, pcx[3] = 8, pcx[8] = 1, pcx[10] = 1, pcx[65] = 3;
  pcx[66] = 2;
  pcx.insert(pcx.end(), 12, 0x10);
  {
    ErrorCapture errors;
    PixmapRef grey = Pixmap::LoadFromMemory(pcx, "grey.pcx");
    ASSERT_NE(grey, nullptr);
    ASSERT_EQ(grey->width(), 2);
    ASSERT_EQ(grey->height(), 2);
    for (int y = 0; y < 2; ++y)
      for (int x = 0; x < 2; ++x) EXPECT_EQ(grey->ReadPixel(x, y), 0xFF101010u) << x << "," << y;
    EXPECT_TRUE(errors.lines.empty());
  }
  Bytes pcx_lines = pcx;  // 52137 bytes a line: SDL2_image reads a negative count
  pcx_lines[66] = 0xA9, pcx_lines[67] = 0xCB;
  for (const auto& [name, bytes, reason] :
       {std::tuple<const char*, Bytes, const char*>{"dot.gif", gif, ": GIF pictures are not read"},
        {"damaged.gif", damaged_gif, ": GIF pictures are not read"},
        {"lines.pcx", pcx_lines, ": PCX header damaged"},
        {"wide.webp", webp, ": picture size 8193 x 1 refused"},
        {"wide.tga", tga_wide, ": picture size 8193 x 1 refused"},
        {"big.tga", tga_big, ": picture size 4097 x 4097 refused"}}) {
    ErrorCapture errors;
    EXPECT_EQ(Pixmap::LoadFromMemory(bytes, name), nullptr) << name;
    EXPECT_TRUE(errors.OneLineNaming(name)) << testing::PrintToString(errors.lines);
    EXPECT_TRUE(errors.OneLineNaming(reason)) << testing::PrintToString(errors.lines);
  }
}
