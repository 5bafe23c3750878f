// OGG Vorbis encoding with libvorbisenc (VBR quality 0.4). The stream serial
// number is fixed so the file's bytes are the same on every run.
#include <vorbis/vorbisenc.h>

#include <cstdio>
#include <memory>

#include "music.h"

namespace assetgen {

bool WriteOgg(const std::string& path, const StereoTrack& track) {
  // The unique_ptr closes the file with fclose on every return path, including the early ones
  // below.
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> f(std::fopen(path.c_str(), "wb"), &std::fclose);
  if (!f) {
    std::fprintf(stderr, "assetgen: cannot write \"%s\"\n", path.c_str());
    return false;
  }
  vorbis_info vi;
  vorbis_info_init(&vi);
  // On failure vi has already been initialised, so it is cleared before returning; nothing else
  // has been set up yet.
  if (vorbis_encode_init_vbr(&vi, 2, kSampleRate, 0.4f) != 0) {
    vorbis_info_clear(&vi);
    std::fprintf(stderr, "assetgen: the Vorbis encoder refused its settings for \"%s\"\n",
                 path.c_str());
    return false;
  }
  vorbis_comment vc;
  vorbis_comment_init(&vc);
  vorbis_comment_add_tag(&vc, "TITLE", "Ostrovar!!!");
  vorbis_comment_add_tag(&vc, "ARTIST", "Zavrel Studios");
  vorbis_comment_add_tag(&vc, "DATE", "2009");
  vorbis_dsp_state vd;
  vorbis_block vb;
  vorbis_analysis_init(&vd, &vi);
  vorbis_block_init(&vd, &vb);
  ogg_stream_state os;
  ogg_stream_init(&os, 0x4F535452);
  bool ok = true;
  // ok only collects write results and never stops the encoding, so a short write is reported
  // through the return value once all cleanup has run.
  auto write_page = [&](const ogg_page& og) {
    ok &= std::fwrite(og.header, 1, static_cast<size_t>(og.header_len), f.get()) ==
          static_cast<size_t>(og.header_len);
    ok &= std::fwrite(og.body, 1, static_cast<size_t>(og.body_len), f.get()) ==
          static_cast<size_t>(og.body_len);
  };
  {
    // The three header packets are flushed at once, so they fill pages of their own before any
    // audio packet enters the stream.
    ogg_packet h, hc, hcode;
    vorbis_analysis_headerout(&vd, &vc, &h, &hc, &hcode);
    ogg_stream_packetin(&os, &h);
    ogg_stream_packetin(&os, &hc);
    ogg_stream_packetin(&os, &hcode);
    ogg_page og;
    while (ogg_stream_flush(&os, &og)) write_page(og);
  }
  const size_t n = track.l.size();
  const size_t chunk = 4096;
  size_t pos = 0;
  bool eos = false;
  // The samples go in chunks of at most 4096 frames, so 10000 samples give 4096, 4096 and 1808.
  // Every later pass writes 0 to mark the end, until a page carrying the end-of-stream flag has
  // been written. r is read at the same indices as l, so it must hold at least n samples.
  while (!eos) {
    if (pos < n) {
      size_t len = std::min(chunk, n - pos);
      float** buf = vorbis_analysis_buffer(&vd, static_cast<int>(len));
      for (size_t i = 0; i < len; ++i) {
        buf[0][i] = track.l[pos + i];
        buf[1][i] = track.r[pos + i];
      }
      vorbis_analysis_wrote(&vd, static_cast<int>(len));
      pos += len;
    } else {
      vorbis_analysis_wrote(&vd, 0);  // end of stream
    }
    // blockout returns 1 while a full block is ready, so each pass drains everything the new
    // samples made available.
    while (vorbis_analysis_blockout(&vd, &vb) == 1) {
      vorbis_analysis(&vb, nullptr);
      vorbis_bitrate_addblock(&vb);
      ogg_packet op;
      while (vorbis_bitrate_flushpacket(&vd, &op)) {
        ogg_stream_packetin(&os, &op);
        ogg_page og;
        // pageout returns only complete pages. The loop stops at the flagged last page, which ends
        // the outer loop as well.
        while (!eos && ogg_stream_pageout(&os, &og)) {
          write_page(og);
          if (ogg_page_eos(&og)) eos = true;
        }
      }
    }
  }
  // The states are torn down in the reverse order of their setup.
  ogg_stream_clear(&os);
  vorbis_block_clear(&vb);
  vorbis_dsp_clear(&vd);
  vorbis_comment_clear(&vc);
  vorbis_info_clear(&vi);
  if (!ok) std::fprintf(stderr, "assetgen: short write on \"%s\"\n", path.c_str());
  return ok;
}

}  // namespace assetgen
