// Video capture: presented frames piped as raw RGBA to an ffmpeg process that
// encodes them (H.264 for .mp4/.mkv, VP9 for .webm); on Close the soundtrack
// is muxed in, delayed and trimmed so it plays in step with the frames.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/display.h"

namespace platform {

class VideoFrameSink : public FrameSink {
 public:
  // The audio file starts sounding after `frames_before` presented frames,
  // `offset_seconds` into the file. Without a call the video has no sound.
  virtual void AudioStarts(std::uint64_t frames_before, double offset_seconds) = 0;
};

// True for a path ending in .mp4, .mkv or .webm (any case).
bool IsVideoPath(const std::string& path);
// Whether an "ffmpeg" executable is on PATH.
bool FfmpegAvailable();
// A sink writing `path` at `rate` frames a second, with `audio_path` as the
// soundtrack. Null, with a message naming the file, when ffmpeg is missing.
std::shared_ptr<VideoFrameSink> MakeVideoFrameSink(const std::string& path,
                                                   const std::string& audio_path, int rate);

}  // namespace platform
