// Audio samples: in-memory PCM (data, length in sample frames, rate, format),
// views over another sample's bytes without copying, and decoding a whole OGG
// Vorbis file into 16-bit little-endian interleaved frames (mono stays mono,
// everything else becomes stereo). Playback lives in mixer.cpp.
#include "platform/audio.h"

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/file_read.h"
#include "platform/log.h"

namespace platform {

namespace {

// Decoded PCM is bounded like any file we read (about 1h40 of 44.1 kHz stereo).
constexpr std::int64_t kMaxDecodedBytes = std::int64_t{1} << 30;

// Read cursor over the encoded bytes, handed to libvorbisfile through the callbacks below. The
// position stays within 0..size because MemSeek refuses targets past either end and MemRead moves
// it only by bytes it really copied.
struct MemoryFile {
  const std::uint8_t* data;
  std::size_t size;
  std::size_t pos;
};

// Reads like fread: copies as many whole items of `size` bytes as remain and returns how many it
// copied, with 0 meaning end of data. For example, with 10 bytes left, size 4 and count 5, n is
// min(5, 2) = 2, so 8 bytes are copied and 2 stay for the next call.
std::size_t MemRead(void* dst, std::size_t size, std::size_t count, void* src) {
  auto* f = static_cast<MemoryFile*>(src);
  if (size == 0) return 0;
  std::size_t n = std::min(count, (f->size - f->pos) / size);
  if (n == 0) return 0;
  std::memcpy(dst, f->data + f->pos, n * size);
  f->pos += n * size;
  return n;
}

// Seeks like fseek: whence picks the base (start, cursor or end). A target before 0 or past the
// end returns -1 and leaves the cursor where it was. A target exactly at the end is allowed.
int MemSeek(void* src, ogg_int64_t offset, int whence) {
  auto* f = static_cast<MemoryFile*>(src);
  ogg_int64_t base = whence == SEEK_SET   ? 0
                     : whence == SEEK_CUR ? static_cast<ogg_int64_t>(f->pos)
                                          : static_cast<ogg_int64_t>(f->size);
  ogg_int64_t to = base + offset;
  if (to < 0 || to > static_cast<ogg_int64_t>(f->size)) return -1;
  f->pos = static_cast<std::size_t>(to);
  return 0;
}

long MemTell(void* src) {
  return static_cast<long>(static_cast<MemoryFile*>(src)->pos);
}

// Clamps before scaling so decoded values that overshoot saturate instead of wrapping. For
// example, 1.3 becomes 32767 and -1 becomes -32767.
std::int16_t ToS16(float v) {
  return static_cast<std::int16_t>(std::lrintf(std::clamp(v, -1.0f, 1.0f) * 32767.0f));
}

// Left/right gains of channel `c` of `n` for the stereo downmix, in Vorbis
// channel order (e.g. 6: front left, centre, front right, rear left, rear right, LFE).
void DownmixGains(int c, int n, float& l, float& r) {
  // Indexed by channel count, with one role letter per channel. In the switch, L, l and m go fully
  // left; R, r and n go fully right; E is dropped; any other letter goes half to each side. Past 8
  // channels, roles alternate L and R by index.
  static const char* const kLayouts[] = {"",      "C",      "LR",      "LCR",     "LRlr",
                                         "LCRlr", "LCRlrE", "LCRlrcE", "LCRlrmnE"};
  char role = n <= 8 ? kLayouts[n][c] : (c % 2 == 0 ? 'L' : 'R');
  constexpr float kHalf = 0.70710678f;
  switch (role) {
    case 'L':
    case 'l':
    case 'm':
      l = 1, r = 0;
      break;
    case 'R':
    case 'r':
    case 'n':
      l = 0, r = 1;
      break;
    case 'E':
      l = 0, r = 0;
      break;  // the LFE channel is left out
    default:
      l = kHalf, r = kHalf;
      break;  // centre, rear centre
  }
}

// Decodes through in-memory callbacks in chunks of up to 4096 frames and appends 16-bit
// little-endian frames. On open failure, bad header, corrupt data, the size cap or empty output it
// sets `why` and returns null.
AudioSampleRef DecodeVorbis(const std::vector<std::uint8_t>& bytes, std::string& why) {
  MemoryFile mem{bytes.data(), bytes.size(), 0};
  ov_callbacks io{MemRead, MemSeek, nullptr, MemTell};
  OggVorbis_File vf;
  if (ov_open_callbacks(&mem, &vf, nullptr, 0, io) < 0) {
    why = "not an OGG Vorbis file";
    return nullptr;
  }
  vorbis_info* info = ov_info(&vf, -1);
  const int hertz = info ? static_cast<int>(info->rate) : 0;
  // The output layout is fixed once from the stream info, and every later link is converted to it.
  const int out_channels = info && info->channels == 1 ? 1 : 2;
  std::vector<std::uint8_t> pcm;
  ogg_int64_t total = ov_pcm_total(&vf, -1);
  // Reserves the whole output only when the total is known and within the cap; otherwise the
  // vector grows chunk by chunk.
  if (total > 0 && total * out_channels * 2 <= kMaxDecodedBytes)
    pcm.reserve(static_cast<std::size_t>(total) * out_channels * 2);
  bool failed = hertz <= 0;
  if (failed) why = "bad stream header";
  int link = 0;
  while (!failed) {
    float** frames = nullptr;
    // `got` counts frames per channel, and `link` names the link they came from, so the channel
    // layout is read again for each chunk.
    long got = ov_read_float(&vf, &frames, 4096, &link);
    if (got == 0) break;
    if (got == OV_HOLE) continue;  // a gap in the data: keep decoding after it
    if (got < 0) {
      why = "corrupt audio data";
      failed = true;
      break;
    }
    // Checked before the resize, so the output never passes the cap. For example, 4096 stereo
    // frames add 16384 bytes.
    if (static_cast<std::int64_t>(pcm.size()) + got * out_channels * 2 > kMaxDecodedBytes) {
      why = "decoded audio over 1 GiB";
      failed = true;
      break;
    }
    vorbis_info* li = ov_info(&vf, link);
    const int in_channels = li ? li->channels : 0;
    // Gains per channel of this link, and the scale that keeps a downmix of
    // more than two channels within range (the loudest side's total gain).
    float gains[2][256] = {};
    float norm = 1.0f;
    if (in_channels > 2) {
      float sum_l = 0, sum_r = 0;
      for (int c = 0; c < std::min(in_channels, 256); ++c) {
        DownmixGains(c, in_channels, gains[0][c], gains[1][c]);
        sum_l += gains[0][c], sum_r += gains[1][c];
      }
      // For 6 channels (LCRlrE) each side sums to 1 + 0.7071 + 1 = 2.7071. Dividing by that keeps
      // a full-scale signal on all channels at exactly 1.0.
      norm = std::max(sum_l, sum_r);
    }
    const std::size_t at = pcm.size();
    pcm.resize(at + static_cast<std::size_t>(got) * out_channels * 2);
    std::uint8_t* dst = pcm.data() + at;
    for (long i = 0; i < got; ++i) {
      float l = 0, r = 0;
      if (in_channels == 1 || in_channels == 2) {
        l = frames[0][i];
        r = frames[in_channels == 2 ? 1 : 0][i];
      } else {
        for (int c = 0; c < std::min(in_channels, 256); ++c) {
          l += gains[0][c] * frames[c][i];
          r += gains[1][c] * frames[c][i];
        }
        if (in_channels > 2) l /= norm, r /= norm;
      }
      // Mono output takes channel 0 directly, and only out[0] is written.
      const std::int16_t out[2] = {ToS16(out_channels == 1 ? frames[0][i] : l), ToS16(r)};
      for (int c = 0; c < out_channels; ++c) {
        *dst++ = static_cast<std::uint8_t>(out[c] & 0xFF);
        *dst++ = static_cast<std::uint8_t>((out[c] >> 8) & 0xFF);
      }
    }
  }
  // Frees the decoder on every path after a successful open, before the result is chosen.
  ov_clear(&vf);
  if (!failed && pcm.empty()) {
    why = "no audio data";
    failed = true;
  }
  if (failed) return nullptr;
  return AudioSample::FromBytes(std::move(pcm), hertz,
                                out_channels == 1 ? SF_MONO16LE : SF_STEREO16LE);
}

}  // namespace

// Channels times bytes per sample. Unknown formats give 0, which CreateStatic and FromBytes
// reject.
int BytesPerSampleFrame(int format) {
  switch (format) {
    case SF_MONO8:
      return 1;
    case SF_MONO16LE:
    case SF_MONO16BE:
    case SF_STEREO8:
      return 2;
    case SF_STEREO16LE:
    case SF_STEREO16BE:
      return 4;
    default:
      return 0;
  }
}

// `storage_` keeps alive whatever owns the bytes `data_` points into.
AudioSample::AudioSample(const std::uint8_t* data, std::int64_t length, int hertz, int format,
                         std::shared_ptr<void> storage)
    : data_(data), length_(length), hertz_(hertz), format_(format), storage_(std::move(storage)) {}

AudioSampleRef AudioSample::Load(const std::string& path) {
  std::vector<std::uint8_t> bytes;
  std::string why;
  AudioSampleRef sample;
  // Decodes only after a successful read. `why` carries the failing step's reason into the one
  // message.
  if (detail::ReadWholeFile(path, bytes, why)) sample = DecodeVorbis(bytes, why);
  if (!sample) ErrorMessage("Cannot load sound \"" + path + "\": " + why);
  return sample;
}

AudioSampleRef AudioSample::CreateStatic(const AudioSampleRef& base, std::int64_t byte_offset,
                                         std::int64_t length, int hertz, int format) {
  const int frame_bytes = BytesPerSampleFrame(format);
  if (!base || frame_bytes == 0 || hertz <= 0) {
    ErrorMessage("AudioSample::CreateStatic: no base sample or bad rate/format");
    return nullptr;
  }
  // Cut the view to the bytes the base really has.
  const std::int64_t base_bytes = base->length() * BytesPerSampleFrame(base->format());
  // For example, with a base of 1000 stereo 16-bit frames (4000 bytes), offset 3000 and a 2-byte
  // format, `length` is capped at (4000 - 3000) / 2 = 500 frames. A negative offset becomes 0.
  const std::int64_t offset = std::clamp<std::int64_t>(byte_offset, 0, base_bytes);
  const std::int64_t frames =
      std::clamp<std::int64_t>(length, 0, (base_bytes - offset) / frame_bytes);
  // Holds the base itself as storage, so the base and its bytes outlive every view over it.
  return std::make_shared<AudioSample>(base->data() + offset, frames, hertz, format,
                                       std::shared_ptr<void>(base));
}

AudioSampleRef AudioSample::FromBytes(std::vector<std::uint8_t> bytes, int hertz, int format) {
  const int frame_bytes = BytesPerSampleFrame(format);
  if (frame_bytes == 0 || hertz <= 0) {
    ErrorMessage("AudioSample::FromBytes: bad rate or format");
    return nullptr;
  }
  auto owned = std::make_shared<std::vector<std::uint8_t>>(std::move(bytes));
  // Integer division drops a trailing partial frame. For example, 7 bytes of stereo 16-bit give 1
  // frame.
  const auto frames = static_cast<std::int64_t>(owned->size()) / frame_bytes;
  const std::uint8_t* data = owned->data();
  return std::make_shared<AudioSample>(data, frames, hertz, format, std::move(owned));
}

}  // namespace platform
