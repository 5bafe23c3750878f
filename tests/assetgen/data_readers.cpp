// PNG (libpng), JPEG (libjpeg), BMP and 3DS (by hand) and OGG (vorbisfile)
// readers for the data tests.
#include "data_readers.h"

#include <jpeglib.h>
#include <png.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>

#include "support/test_support.h"

namespace agtest {

// Generated data lives under the test build's binary directory.
std::string DataDir() {
  return testsupport::BinaryDir() + "/bin/data";
}

namespace {
// An unopenable file gives an empty vector, which every caller's size check then rejects.
std::vector<std::uint8_t> Slurp(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}
// Little-endian. The top byte is widened to 32 bits before the shift by 24. No bounds check:
// callers must make sure bytes at to at+3 exist.
std::uint32_t U32(const std::vector<std::uint8_t>& b, size_t at) {
  return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) |
         (static_cast<std::uint32_t>(b[at + 3]) << 24);
}
std::uint16_t U16(const std::vector<std::uint8_t>& b, size_t at) {
  return static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8));
}
}  // namespace

// has_alpha is taken from the file's own format before the format is overwritten with RGBA.
// PNG_IMAGE_SIZE then sizes the buffer for 4 bytes per pixel, so these steps must stay in this
// order.
Picture ReadPng(const std::string& path) {
  Picture p;
  png_image img;
  std::memset(&img, 0, sizeof img);
  img.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&img, path.c_str())) return p;
  p.has_alpha = (img.format & PNG_FORMAT_FLAG_ALPHA) != 0;
  img.format = PNG_FORMAT_RGBA;
  p.width = static_cast<int>(img.width);
  p.height = static_cast<int>(img.height);
  p.rgba.resize(PNG_IMAGE_SIZE(img));
  // ok is set only after the whole image decodes. A failure in begin_read returns ok false with
  // zero size.
  p.ok = png_image_finish_read(&img, nullptr, p.rgba.data(), 0, nullptr) != 0;
  png_image_free(&img);
  return p;
}

Picture ReadJpeg(const std::string& path) {
  Picture p;
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return p;
  jpeg_decompress_struct cinfo;
  jpeg_error_mgr jerr;
  cinfo.err = jpeg_std_error(&jerr);
  jpeg_create_decompress(&cinfo);
  jpeg_stdio_src(&cinfo, f);
  if (jpeg_read_header(&cinfo, TRUE) == JPEG_HEADER_OK) {
    // The output colour space must be set before start_decompress, so grayscale files also arrive
    // as 3 bytes per pixel. Each pixel is then widened with alpha 255, and has_alpha stays false.
    cinfo.out_color_space = JCS_RGB;
    jpeg_start_decompress(&cinfo);
    p.width = static_cast<int>(cinfo.output_width);
    p.height = static_cast<int>(cinfo.output_height);
    std::vector<std::uint8_t> row(static_cast<size_t>(p.width) * 3);
    p.rgba.reserve(static_cast<size_t>(p.width) * p.height * 4);
    while (cinfo.output_scanline < cinfo.output_height) {
      JSAMPROW rows[1] = {row.data()};
      jpeg_read_scanlines(&cinfo, rows, 1);
      for (int x = 0; x < p.width; ++x) {
        p.rgba.insert(p.rgba.end(), {row[x * 3], row[x * 3 + 1], row[x * 3 + 2], 255});
      }
    }
    jpeg_finish_decompress(&cinfo);
    p.ok = true;
  }
  jpeg_destroy_decompress(&cinfo);
  std::fclose(f);
  return p;
}

// Accepts only uncompressed 24-bit files with positive width and height. Rows are padded to 4
// bytes, so a width of 5 gives 15 bytes and a stride of 16. Rows are stored bottom-up in BGR
// order, so output row y reads file row h-1-y with red and blue swapped.
Picture ReadBmp(const std::string& path) {
  Picture p;
  auto b = Slurp(path);
  if (b.size() < 54 || b[0] != 'B' || b[1] != 'M') return p;
  const std::uint32_t offset = U32(b, 10);
  const int w = static_cast<int>(U32(b, 18)), h = static_cast<int>(U32(b, 22));
  if (U16(b, 28) != 24 || U32(b, 30) != 0 || w <= 0 || h <= 0) return p;
  const size_t stride = (static_cast<size_t>(w) * 3 + 3) & ~size_t{3};
  // Rejects files whose pixel rows would run past the end of the data, before any byte is read.
  if (offset + stride * h > b.size()) return p;
  p.width = w;
  p.height = h;
  p.rgba.resize(static_cast<size_t>(w) * h * 4);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const std::uint8_t* s = &b[offset + (h - 1 - y) * stride + x * 3];
      std::uint8_t* d = &p.rgba[(static_cast<size_t>(y) * w + x) * 4];
      d[0] = s[2], d[1] = s[1], d[2] = s[0], d[3] = 255;
    }
  p.ok = true;
  return p;
}

Picture ReadAny(const std::string& path) {
  // Matching is case-sensitive on the text after the last dot. Any other extension returns a
  // Picture with ok false.
  std::string ext = path.substr(path.rfind('.') + 1);
  if (ext == "png") return ReadPng(path);
  if (ext == "jpg") return ReadJpeg(path);
  if (ext == "bmp") return ReadBmp(path);
  return {};
}

namespace {
// Holds the file bytes and the mesh being filled. Each method returns false at the first fault and
// leaves its reason in m.error.
struct Walker {
  const std::vector<std::uint8_t>& b;
  Mesh3ds& m;
  bool Fail(const std::string& why) {
    m.error = why;
    return false;
  }
  // Moves at past the zero terminator. The string is stored only when out is given.
  bool CString(size_t& at, size_t end, std::string* out) {
    std::string s;
    while (at < end && b[at]) s += static_cast<char>(b[at++]);
    if (at >= end) return Fail("unterminated string");
    ++at;
    if (out) *out = s;
    return true;
  }
  // Walks the sub-chunks in [at, end).
  bool Chunks(size_t at, size_t end) {
    while (at < end) {
      // Each header is a 2-byte id and a 4-byte size that includes the header. Sizes under 6 are
      // refused so the loop always moves forward.
      if (at + 6 > end) return Fail("truncated chunk header");
      const std::uint16_t id = U16(b, at);
      const std::uint32_t size = U32(b, at + 2);
      if (size < 6 || at + size > end) return Fail("chunk runs past its parent");
      size_t body = at + 6, stop = at + size;
      switch (id) {
        case 0x3D3D:
        case 0x4100:
        case 0xAFFF:
        case 0xA200:
        case 0xA33A:
          // These ids only hold sub-chunks. 0x4000 below also starts with a name string before its
          // sub-chunks.
          if (!Chunks(body, stop)) return false;
          break;
        case 0x4000:
          if (!CString(body, stop, nullptr) || !Chunks(body, stop)) return false;
          break;
        case 0x4110: {
          int n = U16(b, body);
          // The length is checked before the memcpy, which copies the 12 bytes per vertex straight
          // into host floats.
          if (body + 2 + n * 12 > stop) return Fail("vertex list too short");
          m.vertex_counts.push_back(n);
          std::vector<float> pos(static_cast<size_t>(n) * 3);
          std::memcpy(pos.data(), &b[body + 2], pos.size() * 4);
          m.positions.push_back(std::move(pos));
          break;
        }
        case 0x4140:
          // A count that differs from the latest vertex list, or that comes before any vertex
          // list, clears uv_per_vertex without failing the read.
          if (m.vertex_counts.empty() || U16(b, body) != m.vertex_counts.back())
            m.uv_per_vertex = false;
          break;
        case 0x4120: {
          int n = U16(b, body);
          if (m.vertex_counts.empty() || body + 2 + n * 8 > stop)
            return Fail("face list before vertices or short");
          // Each face takes 8 bytes, but only its first three values are checked as vertex
          // indices. Any sub-chunks follow the face list.
          for (int f = 0; f < n; ++f)
            for (int k = 0; k < 3; ++k)
              if (U16(b, body + 2 + f * 8 + k * 2) >= m.vertex_counts.back())
                return Fail("face index out of range");
          m.face_counts.push_back(n);
          if (!Chunks(body + 2 + n * 8, stop)) return false;
          break;
        }
        case 0xA300: {
          std::string name;
          if (!CString(body, stop, &name)) return false;
          m.texture_maps.push_back(name);
          break;
        }
        default:
          break;
      }
      // Moving to stop skips unknown chunks whole.
      at = stop;
    }
    return true;
  }
};
}  // namespace

Mesh3ds Read3ds(const std::string& path) {
  Mesh3ds m;
  auto b = Slurp(path);
  // The main chunk must cover the whole file exactly.
  if (b.size() < 6 || U16(b, 0) != 0x4D4D || U32(b, 2) != b.size()) {
    m.error = "not a 3DS file, or its main chunk size differs from the file size";
    return m;
  }
  Walker w{b, m};
  // Success needs at least one vertex list and a face list for each one.
  m.ok = w.Chunks(6, b.size()) && !m.vertex_counts.empty();
  if (m.ok && m.vertex_counts.size() != m.face_counts.size()) {
    m.ok = false;
    m.error = "an object without faces";
  }
  return m;
}

Sound ReadOgg(const std::string& path) {
  Sound s;
  OggVorbis_File vf;
  if (ov_fopen(path.c_str(), &vf) != 0) return s;
  vorbis_info* vi = ov_info(&vf, -1);
  s.channels = vi->channels;
  s.rate = vi->rate;
  s.frames = static_cast<long>(ov_pcm_total(&vf, -1));
  // The tail is the last rate / 20 frames, 2205 at 44100 Hz, which is 50 ms.
  const long tail_from = s.frames - s.rate / 20;
  long pos = 0;
  int section = 0;
  float** pcm = nullptr;
  long got;
  while ((got = ov_read_float(&vf, &pcm, 4096, &section)) > 0) {
    for (long i = 0; i < got; ++i)
      for (int c = 0; c < s.channels; ++c) {
        float v = std::fabs(pcm[c][i]);
        s.peak = std::max(s.peak, v);
        if (pos + i >= tail_from) s.tail_peak = std::max(s.tail_peak, v);
      }
    pos += got;
  }
  // ok needs a normal end of stream, since ov_read_float returns a negative value on error. The
  // decoded frame count must also equal the stream's declared total.
  s.ok = got == 0 && pos == s.frames;
  ov_clear(&vf);
  return s;
}

int Run(const std::string& command, std::string* output) {
  // stderr is merged into the captured output. A run killed by a signal, or a failed popen, gives
  // -1.
  std::FILE* p = popen((command + " 2>&1").c_str(), "r");
  if (!p) return -1;
  char buf[4096];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, p)) > 0)
    if (output) output->append(buf, n);
  int status = pclose(p);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace agtest
