// OGG Vorbis writer for tests, on libvorbisenc.
#include "support/ogg_writer.h"

#include <cstdio>

#include <vorbis/vorbisenc.h>

namespace testsupport {

namespace {

bool WritePages(ogg_stream_state& os, std::FILE* f, bool flush) {
  ogg_page og;
  // Flushing forces out a partly filled page; pageout only emits full pages. Either way the loop
  // drains every page that is ready, and a short write stops it with false.
  while (flush ? ogg_stream_flush(&os, &og) : ogg_stream_pageout(&os, &og)) {
    if (std::fwrite(og.header, 1, static_cast<std::size_t>(og.header_len), f) !=
            static_cast<std::size_t>(og.header_len) ||
        std::fwrite(og.body, 1, static_cast<std::size_t>(og.body_len), f) !=
            static_cast<std::size_t>(og.body_len)) {
      return false;
    }
  }
  return true;
}

}  // namespace

bool WriteOgg(const std::string& path, int channels, int hertz, long frames,
              const std::function<float(int channel, long frame)>& signal) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  vorbis_info vi;
  vorbis_info_init(&vi);
  // VBR at quality 0.4. When setup fails, the info and the open file are released before
  // returning.
  if (vorbis_encode_init_vbr(&vi, channels, hertz, 0.4f) != 0) {
    vorbis_info_clear(&vi);
    std::fclose(f);
    return false;
  }
  vorbis_comment vc;
  vorbis_comment_init(&vc);
  vorbis_dsp_state vd;
  vorbis_analysis_init(&vd, &vi);
  vorbis_block vb;
  vorbis_block_init(&vd, &vb);
  ogg_stream_state os;
  ogg_stream_init(&os, 1);

  ogg_packet header, comm, code;
  // The three header packets must go in before any audio. Flushing them right away puts them on
  // pages of their own, ahead of the audio pages.
  vorbis_analysis_headerout(&vd, &vc, &header, &comm, &code);
  ogg_stream_packetin(&os, &header);
  ogg_stream_packetin(&os, &comm);
  ogg_stream_packetin(&os, &code);
  bool ok = WritePages(os, f, true);

  long done = 0;
  while (ok) {
    // Works in steps of at most 4096 frames: 10000 frames go as 4096, 4096 and 1808, then a step
    // of 0.
    const int chunk = static_cast<int>(frames - done < 4096 ? frames - done : 4096);
    if (chunk <= 0) {
      // Writing 0 frames marks the end of the stream, so the last blocks come out in this same
      // pass before the loop stops.
      vorbis_analysis_wrote(&vd, 0);  // end of stream
    } else {
      float** buf = vorbis_analysis_buffer(&vd, chunk);
      for (int c = 0; c < channels; ++c)
        for (int i = 0; i < chunk; ++i) buf[c][i] = signal(c, done + i);
      vorbis_analysis_wrote(&vd, chunk);
      done += chunk;
    }
    while (vorbis_analysis_blockout(&vd, &vb) == 1) {
      vorbis_analysis(&vb, nullptr);
      vorbis_bitrate_addblock(&vb);
      ogg_packet op;
      while (vorbis_bitrate_flushpacket(&vd, &op)) {
        ogg_stream_packetin(&os, &op);
        // After a failed write, ok stays false, so no later pages are written and the outer loop
        // ends.
        ok = ok && WritePages(os, f, false);
      }
    }
    if (chunk <= 0) break;
  }
  // The final flush writes the last, partly filled page.
  ok = ok && WritePages(os, f, true);
  ogg_stream_clear(&os);
  vorbis_block_clear(&vb);
  vorbis_dsp_clear(&vd);
  vorbis_comment_clear(&vc);
  vorbis_info_clear(&vi);
  // The close result counts, so a buffered write that fails only on close still makes this false.
  return std::fclose(f) == 0 && ok;
}

}  // namespace testsupport
