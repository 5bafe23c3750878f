// --capture: what the path names (a folder of PNG frames, or a video file by
// its extension), refused when it would lose or mix work: an unknown
// extension, a folder that already holds frames or a video that exists
// (unless --overwrite, which removes them first), a folder that cannot be
// written. PNG frames are numbered by their place in the whole show.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/display.h"
#include "platform/video_sink.h"

namespace ostrovar {

// Numbers a PNG capture's frames by their place in the whole show, so a
// capture started --from X names each frame as a full capture does.
class NumberedFrames : public platform::FrameSink {
 public:
  explicit NumberedFrames(std::shared_ptr<platform::FrameSink> s) : sink_(std::move(s)) {}
  bool Frame(const platform::Pixmap& frame, std::uint64_t number) override {
    return sink_->Frame(frame, number + skipped);
  }
  bool Close() override { return sink_->Close(); }
  std::uint64_t skipped = 0;  // frames of the show before the first captured one

 private:
  std::shared_ptr<platform::FrameSink> sink_;
};

struct Capture {
  std::shared_ptr<platform::VideoFrameSink> video;  // a video file, or
  std::shared_ptr<NumberedFrames> frames;           // a folder of PNG frames
};

// The extensions a video capture can have, for messages: ".mp4, .mkv or .webm".
std::string VideoExtensions();

// Whether `name` is a captured frame's file name ("000123.png").
bool IsFrameFile(const std::string& name);

// Checks `path` (absolute; `shown` is how messages name it), clears what
// --overwrite allows, and adds the capture's sink to the display. False, with
// a message naming the path and the cause, when the capture cannot start.
bool StartCapture(const std::string& path, const std::string& shown, bool overwrite,
                  const std::string& soundtrack, Capture& capture);

}  // namespace ostrovar
