// Decoding PNG, JPEG and BMP files written here (libpng, libjpeg, bytes by
// hand), PNG saving, and the refusal of corrupt, truncated and oversized files.
#include <gtest/gtest.h>

#include <png.h>

#include <array>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <fstream>

#include <jpeglib.h>
#include <zlib.h>

#include "support/error_capture.h"
#include "platform/pixmap.h"
#include "support/test_support.h"

using platform::Pixmap;
using platform::PixmapRef;

namespace {

using Bytes = std::vector<std::uint8_t>;

// Writes raw bytes to a file. It is used to give BMP content a .png name.
void WriteFile(const std::string& path, const Bytes& b) {
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
}

Bytes ReadFile(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

// A PNG of one row per entry of `rows` (already packed for the colour type).
Bytes MakePng(int w, int color_type, int depth, const std::vector<Bytes>& rows,
              const std::vector<png_color>& palette = {}, const Bytes& trns = {}) {
  // libpng writes through a stdio FILE here, so the PNG goes to a fresh temporary file and its
  // bytes are read back.
  const std::string path = testsupport::MakeTempDir("png") + "/t.png";
  std::FILE* f = std::fopen(path.c_str(), "wb");
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  // libpng reports errors by jumping back here. A failed encode aborts the test binary instead of
  // returning a partial file.
  if (setjmp(png_jmpbuf(png))) std::abort();
  png_init_io(png, f);
  png_set_IHDR(png, info, static_cast<png_uint_32>(w), static_cast<png_uint_32>(rows.size()), depth,
               color_type, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  if (!palette.empty()) png_set_PLTE(png, info, palette.data(), static_cast<int>(palette.size()));
  // A one-entry tRNS gives palette index 0 alpha 0, and the other indices stay opaque.
  if (!trns.empty()) png_set_tRNS(png, info, trns.data(), static_cast<int>(trns.size()), nullptr);
  png_write_info(png, info);
  for (const Bytes& r : rows) png_write_row(png, r.data());
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  std::fclose(f);
  return ReadFile(path);
}

// Encodes w×h identical rows of one colour into a buffer that libjpeg allocates. Because every
// pixel is the same, any decoded pixel should land near that colour despite the lossy compression.
Bytes MakeJpeg(int w, int h, bool grey) {
  jpeg_compress_struct c;
  jpeg_error_mgr err;
  c.err = jpeg_std_error(&err);
  jpeg_create_compress(&c);
  unsigned char* mem = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&c, &mem, &size);
  c.image_width = static_cast<JDIMENSION>(w);
  c.image_height = static_cast<JDIMENSION>(h);
  c.input_components = grey ? 1 : 3;
  c.in_color_space = grey ? JCS_GRAYSCALE : JCS_RGB;
  jpeg_set_defaults(&c);
  jpeg_set_quality(&c, 95, TRUE);
  jpeg_start_compress(&c, TRUE);
  Bytes row(static_cast<std::size_t>(w) * c.input_components);
  for (int i = 0; i < w; ++i) {
    if (grey) {
      row[static_cast<std::size_t>(i)] = 120;
    } else {
      row[3 * i] = 200, row[3 * i + 1] = 100, row[3 * i + 2] = 50;
    }
  }
  // next_scanline advances once per written row, so this loop writes the same row h times.
  while (c.next_scanline < c.image_height) {
    JSAMPROW r = row.data();
    jpeg_write_scanlines(&c, &r, 1);
  }
  jpeg_finish_compress(&c);
  // Copies the bytes out before the compressor is destroyed. The buffer from jpeg_mem_dest is then
  // released with free.
  Bytes out(mem, mem + size);
  jpeg_destroy_compress(&c);
  std::free(mem);
  return out;
}

// PNG fields are big-endian (Put32BE), while BMP fields are little-endian (Put32 below).
void Put32BE(Bytes& b, std::size_t at, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + i] = static_cast<std::uint8_t>(v >> (24 - 8 * i));
}

void Put32(Bytes& b, std::size_t at, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
}

// A BMP with the given header size (40 or 108), rows as stored (padded), and
// optional palette (0x00RRGGBB) and bit-field masks (r, g, b, a).
Bytes MakeBmp(int w, int h, int bpp, const Bytes& pixels, std::uint32_t header = 40,
              std::uint32_t compression = 0, const std::vector<std::uint32_t>& palette = {},
              std::array<std::uint32_t, 4> masks = {}) {
  // A 40-byte header with compression 3 (bit fields) is followed by three mask dwords, 12 bytes.
  // The 108-byte header holds its masks inside itself.
  const std::size_t extra_masks = (header == 40 && compression == 3) ? 12 : 0;
  // 14-byte file header, then the info header, the masks and 4 bytes per palette entry. A 24-bit
  // file with a 40-byte header gets 54.
  const std::size_t offset = 14 + header + extra_masks + palette.size() * 4;
  Bytes b(offset, 0);
  b[0] = 'B', b[1] = 'M';
  // File size goes at 2 and the pixel offset at 10. The header size goes at 14, width at 18 and
  // height at 22, where a negative h wraps to its two's-complement value and means top-down.
  // Planes go at 26, bits per pixel at 28, compression at 30 and colours used at 46.
  Put32(b, 2, static_cast<std::uint32_t>(offset + pixels.size()));
  Put32(b, 10, static_cast<std::uint32_t>(offset));
  Put32(b, 14, header);
  Put32(b, 18, static_cast<std::uint32_t>(w));
  Put32(b, 22, static_cast<std::uint32_t>(h));
  b[26] = 1;
  b[28] = static_cast<std::uint8_t>(bpp);
  Put32(b, 30, compression);
  Put32(b, 46, static_cast<std::uint32_t>(palette.size()));
  // Masks start at 54, just past the 40-byte part. There are four of them, alpha included, inside
  // a 108-byte header, and three of them in the extra 12 bytes otherwise.
  if (compression == 3 || header >= 56)
    for (std::size_t i = 0; i < (header >= 56 ? 4u : 3u); ++i) Put32(b, 54 + 4 * i, masks[i]);
  // Each entry is written little-endian, so 0x00RRGGBB is stored as the bytes B, G, R, 0.
  for (std::size_t i = 0; i < palette.size(); ++i)
    Put32(b, 14 + header + extra_masks + 4 * i, palette[i]);
  b.insert(b.end(), pixels.begin(), pixels.end());
  return b;
}

struct Expect {
  int format;
  int w, h;
  std::vector<std::array<std::uint32_t, 3>> pixels;  // x, y, ARGB
};

// An ASSERT failure only leaves this helper, so a null map skips that case's field checks while
// the caller's loop moves on.
void CheckMap(const PixmapRef& p, const Expect& e, const std::string& what) {
  ASSERT_NE(p, nullptr) << what;
  EXPECT_EQ(p->format(), e.format) << what;
  EXPECT_EQ(p->width(), e.w) << what;
  EXPECT_EQ(p->height(), e.h) << what;
  for (auto [x, y, argb] : e.pixels)
    EXPECT_EQ(p->ReadPixel(static_cast<int>(x), static_cast<int>(y)), argb)
        << what << " at " << x << "," << y;
}

// A file decoded from memory and what it must give.
struct DecodeCase {
  const char* name;
  Bytes file;
  Expect expect;
};

// The array size is a template parameter, so each test's aggregate array of cases can be passed
// straight in.
template <std::size_t N>
void CheckDecodes(const DecodeCase (&cases)[N]) {
  for (const DecodeCase& c : cases)
    CheckMap(Pixmap::LoadFromMemory(c.file, c.name), c.expect, c.name);
}

}  // namespace

TEST(ImageDecode, PngKeepsItsAlpha) {
  const std::vector<png_color> pal = {{255, 0, 0}, {0, 0, 255}};
  // RGB reads back with alpha 0xFF, and RGBA keeps its alpha in the top byte. 8-bit grey stays
  // PF_I8, and 1-bit 0xA0 (1010…) gives white, black. Grey+alpha 200, 50 becomes 0x32C8C8C8 in
  // RGBA. A palette expands to RGB888 (index 1 is blue), and becomes RGBA once tRNS is present. At
  // 16 bits only the high byte of each channel survives: AB, 12, FF.
  const DecodeCase cases[] = {
      {"rgb",
       MakePng(2, PNG_COLOR_TYPE_RGB, 8, {{1, 2, 3, 4, 5, 6}}),
       {platform::PF_RGB888, 2, 1, {{0, 0, 0xFF010203}, {1, 0, 0xFF040506}}}},
      {"rgba",
       MakePng(1, PNG_COLOR_TYPE_RGBA, 8, {{1, 2, 3, 4}, {5, 6, 7, 8}}),
       {platform::PF_RGBA8888, 1, 2, {{0, 0, 0x04010203}, {0, 1, 0x08050607}}}},
      {"grey",
       MakePng(3, PNG_COLOR_TYPE_GRAY, 8, {{0, 128, 255}}),
       {platform::PF_I8, 3, 1, {{1, 0, 0xFF808080}}}},
      {"grey 1-bit",
       MakePng(3, PNG_COLOR_TYPE_GRAY, 1, {{0xA0}}),
       {platform::PF_I8, 3, 1, {{0, 0, 0xFFFFFFFF}, {1, 0, 0xFF000000}}}},
      {"grey+alpha",
       MakePng(1, PNG_COLOR_TYPE_GRAY_ALPHA, 8, {{200, 50}}),
       {platform::PF_RGBA8888, 1, 1, {{0, 0, 0x32C8C8C8}}}},
      {"palette",
       MakePng(2, PNG_COLOR_TYPE_PALETTE, 8, {{1, 0}}, pal),
       {platform::PF_RGB888, 2, 1, {{0, 0, 0xFF0000FF}, {1, 0, 0xFFFF0000}}}},
      {"palette+tRNS",
       MakePng(2, PNG_COLOR_TYPE_PALETTE, 8, {{1, 0}}, pal, {0}),
       {platform::PF_RGBA8888, 2, 1, {{0, 0, 0xFF0000FF}, {1, 0, 0x00FF0000}}}},
      {"rgb 16-bit",
       MakePng(1, PNG_COLOR_TYPE_RGB, 16, {{0xAB, 0xCD, 0x12, 0x34, 0xFF, 0xFF}}),
       {platform::PF_RGB888, 1, 1, {{0, 0, 0xFFAB12FF}}}},
  };
  CheckDecodes(cases);
}

TEST(ImageDecode, JpegIsRgb) {
  for (bool grey : {false, true}) {
    // Colour and grey JPEGs both decode to PF_RGB888. Each channel is allowed 4 levels of error
    // from the lossy compression.
    PixmapRef p = Pixmap::LoadFromMemory(MakeJpeg(16, 8, grey), "t.jpg");
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->format(), platform::PF_RGB888);
    EXPECT_EQ(p->width(), 16);
    EXPECT_EQ(p->height(), 8);
    const std::uint8_t* px = p->PixelPtr(5, 3);
    const int want[3] = {grey ? 120 : 200, grey ? 120 : 100, grey ? 120 : 50};
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(px[k], want[k], 4) << "grey " << grey;
  }
}

TEST(ImageDecode, BmpLayouts) {
  // Rows are stored bottom-up unless the height is negative, so the first stored row is y = 1.
  // Pixels are stored B, G, R, so 1, 2, 3 read back as 0xFF030201. Two pixels make 6 bytes, padded
  // to 8.
  const Bytes two_by_two_24 = {
      1, 2, 3, 4,  5,  6,  0, 0,  // first stored row (B, G, R), padded to 8
      7, 8, 9, 10, 11, 12, 0, 0,
  };
  // Without an alpha mask the fourth byte of each pixel is ignored and the map is opaque RGB888.
  // With the V4 alpha mask it becomes the alpha, as 0x80 and 0x00 below show.
  const Bytes one_by_two_32 = {1, 2, 3, 0x80, 4, 5, 6, 0x00};
  const Bytes palette_rows = {2, 0, 1, 0, 1, 2, 0, 0};  // 3 wide, 2 rows, padded to 4
  // Colours 0x000000, 0xFF8000 and 0x00FF00 go to indices 0–2. Top-down, row 0 is 2, 0, 1 and row
  // 1 is 1, 2, 0.
  const std::vector<std::uint32_t> pal = {0x000000, 0xFF8000, 0x00FF00};
  // A V4 file whose every alpha byte is 0 falls back to opaque RGB888. With red mask 0xFF the
  // first byte is red, so 11 22 33 gives 0xFF112233. In 555, 0x7C1F holds 31 red and 31 blue, each
  // scaled to 0xFF. At 4 bits, 0x12 reads the high nibble first, giving indices 1, 2, 0.
  const DecodeCase cases[] = {
      {"24 bottom-up",
       MakeBmp(2, 2, 24, two_by_two_24),
       {platform::PF_RGB888, 2, 2, {{0, 1, 0xFF030201}, {1, 1, 0xFF060504}, {0, 0, 0xFF090807}}}},
      {"24 top-down",
       MakeBmp(2, -2, 24, two_by_two_24),
       {platform::PF_RGB888, 2, 2, {{0, 0, 0xFF030201}, {1, 1, 0xFF0C0B0A}}}},
      {"32 no alpha mask",
       MakeBmp(1, 2, 32, one_by_two_32),
       {platform::PF_RGB888, 1, 2, {{0, 1, 0xFF030201}, {0, 0, 0xFF060504}}}},
      {"32 V4 alpha",
       MakeBmp(1, 2, 32, one_by_two_32, 108, 3, {}, {0xFF0000, 0xFF00, 0xFF, 0xFF000000}),
       {platform::PF_RGBA8888, 1, 2, {{0, 1, 0x80030201}, {0, 0, 0x00060504}}}},
      {"32 V4 zero alpha",
       MakeBmp(1, 1, 32, {1, 2, 3, 0}, 108, 3, {}, {0xFF0000, 0xFF00, 0xFF, 0xFF000000}),
       {platform::PF_RGB888, 1, 1, {{0, 0, 0xFF030201}}}},
      {"32 bitfields",
       MakeBmp(1, 1, 32, {0x11, 0x22, 0x33, 0x00}, 40, 3, {}, {0xFF, 0xFF00, 0xFF0000}),
       {platform::PF_RGB888, 1, 1, {{0, 0, 0xFF112233}}}},
      {"16 555",
       MakeBmp(1, 1, 16, {0x1F, 0x7C, 0, 0}),
       {platform::PF_RGB888, 1, 1, {{0, 0, 0xFFFF00FF}}}},
      {"8 palette top-down",
       MakeBmp(3, -2, 8, palette_rows, 40, 0, pal),
       {platform::PF_RGB888,
        3,
        2,
        {{0, 0, 0xFF00FF00},
         {2, 0, 0xFFFF8000},
         {0, 1, 0xFFFF8000},
         {1, 1, 0xFF00FF00},
         {2, 1, 0xFF000000}}}},
      {"4 palette",
       MakeBmp(3, 1, 4, {0x12, 0x00, 0, 0}, 40, 0, pal),
       {platform::PF_RGB888, 3, 1, {{0, 0, 0xFFFF8000}, {1, 0, 0xFF00FF00}, {2, 0, 0xFF000000}}}},
  };
  CheckDecodes(cases);
}

TEST(ImageDecode, BadFilesGiveNullAndOneMessage) {
  // An 8×8 RGB image, 24 bytes per row.
  const Bytes png = MakePng(8, PNG_COLOR_TYPE_RGB, 8, std::vector<Bytes>(8, Bytes(24, 77)));
  const Bytes jpeg = MakeJpeg(32, 32, false);
  const Bytes bmp = MakeBmp(2, 2, 24, Bytes(16, 9));
  Bytes png_bad_crc = png;
  // The last 12 bytes are IEND and the 4 before them are IDAT's CRC, so size − 20 lies in IDAT's
  // data and its CRC no longer matches.
  png_bad_crc[png.size() - 20] ^= 0x55;  // inside IDAT
  Bytes huge_png = png;
  // IHDR data starts at 16 (8-byte signature, 4-byte length, 4-byte type), and its CRC sits at 29,
  // after 13 bytes of data. The CRC covers the 17 bytes of type and data from 12. It is recomputed
  // so that only the size limit can reject the file.
  Put32BE(huge_png, 16, 20000);  // IHDR width, with a valid chunk CRC
  Put32BE(huge_png, 29, static_cast<std::uint32_t>(crc32(0, huge_png.data() + 12, 17)));
  Bytes huge_bmp = bmp;
  // Width 100000 is oversized. The copies below get height 0, RLE8 compression (1) and an unknown
  // header size of 7.
  Put32(huge_bmp, 18, 100000);
  Bytes zero_bmp = bmp;
  Put32(zero_bmp, 22, 0);
  Bytes rle_bmp = MakeBmp(2, 2, 8, Bytes(8, 0), 40, 1, {0, 0});
  Bytes odd_header = bmp;
  Put32(odd_header, 14, 7);
  struct Case {
    const char* name;
    Bytes file;
  };
  const Case cases[] = {
      {"empty.png", {}},
      {"text.png", Bytes{'h', 'e', 'l', 'l', 'o'}},
      {"cut.png", Bytes(png.begin(), png.begin() + static_cast<long>(png.size() / 2))},
      {"sig-only.png", Bytes(png.begin(), png.begin() + 8)},
      {"crc.png", png_bad_crc},
      {"huge.png", huge_png},
      {"cut.jpg", Bytes(jpeg.begin(), jpeg.begin() + static_cast<long>(jpeg.size() * 2 / 3))},
      {"head.jpg", Bytes(jpeg.begin(), jpeg.begin() + 40)},
      {"cut.bmp", Bytes(bmp.begin(), bmp.end() - 3)},
      {"header.bmp", Bytes(bmp.begin(), bmp.begin() + 20)},
      {"huge.bmp", huge_bmp},
      {"zero.bmp", zero_bmp},
      {"rle.bmp", rle_bmp},
      {"odd.bmp", odd_header},
  };
  for (const Case& c : cases) {
    ErrorCapture errors;
    EXPECT_EQ(Pixmap::LoadFromMemory(c.file, c.name), nullptr) << c.name;
    EXPECT_TRUE(errors.OneLineNaming(c.name))
        << c.name << ": " << testing::PrintToString(errors.lines);
  }
  ErrorCapture errors;
  const std::string dir = testsupport::MakeTempDir("img");
  // Unlike Stream::Open, Load logs a missing file itself, with one line naming it.
  EXPECT_EQ(Pixmap::Load(dir + "/missing.png"), nullptr);
  EXPECT_TRUE(errors.OneLineNaming("missing.png"));
}

TEST(ImageDecode, SavePngRoundTrip) {
  const std::string dir = testsupport::MakeTempDir("save");
  for (int f :
       {platform::PF_RGBA8888, platform::PF_RGB888, platform::PF_I8, platform::PF_BGRA8888}) {
    PixmapRef p = Pixmap::Create(5, 3, f);
    for (int y = 0; y < 3; ++y)
      for (int x = 0; x < 5; ++x)
        p->WritePixel(x, y,
                      0x40000000u * static_cast<std::uint32_t>(x % 4) +
                          0x10305u * static_cast<std::uint32_t>(x + 7 * y));
    const std::string path = dir + "/p" + std::to_string(f) + ".png";
    ASSERT_TRUE(p->SavePNG(path));
    // Also through a window: rows with a pitch wider than the picture.
    ASSERT_TRUE(p->Window(1, 1, 3, 2)->SavePNG(path + ".win.png"));
    PixmapRef back = Pixmap::Load(path);
    ASSERT_NE(back, nullptr);
    // BGRA comes back as RGBA, and the other formats keep their own.
    const int want = f == platform::PF_BGRA8888 ? platform::PF_RGBA8888 : f;
    EXPECT_EQ(back->format(), want);
    PixmapRef win = Pixmap::Load(path + ".win.png");
    ASSERT_NE(win, nullptr);
    EXPECT_EQ(win->ReadPixel(2, 1), p->ReadPixel(3, 2));
    for (int y = 0; y < 3; ++y)
      for (int x = 0; x < 5; ++x) EXPECT_EQ(back->ReadPixel(x, y), p->ReadPixel(x, y)) << f;
  }
  ErrorCapture errors;
  // Saving into a directory that does not exist fails and logs one line naming the file.
  EXPECT_FALSE(Pixmap::Create(2, 2)->SavePNG(dir + "/no/dir/x.png"));
  EXPECT_TRUE(errors.OneLineNaming("x.png"));
  // BMP bytes under a .png name. The pixel stored as 1, 2, 3 must read back as 0xFF030201.
  WriteFile(dir + "/bmp-named.png", MakeBmp(1, 1, 24, {1, 2, 3, 0}));
  PixmapRef by_content = Pixmap::Load(dir + "/bmp-named.png");  // content decides, not the name
  ASSERT_NE(by_content, nullptr);
  EXPECT_EQ(by_content->ReadPixel(0, 0), 0xFF030201u);
}
