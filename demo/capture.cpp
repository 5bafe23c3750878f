// Starting a capture without losing or mixing earlier work.
#include "demo/capture.h"

#include <cctype>
#include <vector>

#include "platform/files.h"
#include "platform/log.h"

namespace ostrovar {

namespace {

// Returns false so that callers can report and give up in one statement.
bool Fail(const std::string& why) {
  platform::ErrorMessage(why);
  return false;
}

// Removes the files `names` of `dir`; false (with a message) at the first that stays.
bool Remove(const std::string& dir, const std::vector<std::string>& names,
            const std::string& shown) {
  // Stops at the first file that cannot be removed; the files removed before it stay removed.
  for (const std::string& name : names) {
    std::string why;
    if (!platform::DeleteFile(dir + "/" + name, why))
      return Fail(shown + "/" + name + ": cannot remove the old frame: " + why);
  }
  return true;
}

bool StartFrames(const std::string& dir, const std::string& shown, bool overwrite,
                 Capture& capture) {
  // A path that is neither a file nor a folder goes straight to making the PNG sink.
  const int type = platform::FileType(dir);
  if (type == platform::FILETYPE_FILE)
    return Fail(shown + ": is a file, not a folder for PNG frames (a video needs " +
                VideoExtensions() + ")");
  if (type == platform::FILETYPE_DIR) {
    std::vector<std::string> old;
    // Only names shaped like captured frames count, so other files in the folder neither block the
    // capture nor get removed.
    for (const std::string& name : platform::ListDir(dir))
      if (IsFrameFile(name)) old.push_back(name);
    // The message names the first and last frame files in the listing's order.
    if (!old.empty() && !overwrite)
      return Fail(shown + ": already holds " + std::to_string(old.size()) + " captured frame(s) (" +
                  old.front() + " to " + old.back() +
                  "): give --overwrite to replace them, or another folder");
    if (!Remove(dir, old, shown)) return false;
  }
  auto pngs = platform::MakePngFrameSink(dir);
  if (!pngs) return false;  // the platform has said why
  // The wrapper adds `skipped` to each frame number; it starts at 0, so numbering begins as a full
  // capture's would.
  capture.frames = std::make_shared<NumberedFrames>(pngs);
  platform::AddFrameSink(capture.frames);
  return true;
}

bool StartVideo(const std::string& path, const std::string& shown, bool overwrite,
                const std::string& soundtrack, Capture& capture) {
  const int type = platform::FileType(path);
  // An existing video file is only deleted under --overwrite; without it the capture is refused
  // before anything changes.
  if (type == platform::FILETYPE_DIR) return Fail(shown + ": is a folder, not a video file");
  if (type == platform::FILETYPE_FILE) {
    if (!overwrite) return Fail(shown + ": already exists: give --overwrite to replace it");
    std::string why;
    if (!platform::DeleteFile(path, why))
      return Fail(shown + ": cannot remove the old video: " + why);
  }
  capture.video = platform::MakeVideoFrameSink(path, soundtrack, 30);
  if (!capture.video) return false;  // the platform has said why
  std::string why;
  // A bare file name has no folder part, so the current folder "." is checked instead.
  const std::string folder = platform::ExtractDir(path);
  if (!platform::WritableDir(folder.empty() ? "." : folder, why))
    return Fail(shown + ": cannot write the video there: " + why);
  platform::AddFrameSink(capture.video);
  return true;
}

}  // namespace

std::string VideoExtensions() {
  return ".mp4, .mkv or .webm";
}

bool IsFrameFile(const std::string& name) {
  // Needs at least six characters before ".png", all digits: "000123.png" passes; "12.png" and
  // "a00123.png" fail. Names shorter than four characters give 0 here and fail.
  const std::size_t dot = name.size() >= 4 ? name.size() - 4 : 0;
  if (dot < 6 || name.compare(dot, 4, ".png") != 0) return false;
  for (std::size_t i = 0; i < dot; ++i)
    if (!std::isdigit(static_cast<unsigned char>(name[i]))) return false;
  return true;
}

bool StartCapture(const std::string& path, const std::string& shown, bool overwrite,
                  const std::string& soundtrack, Capture& capture) {
  // A video extension wins even over an existing folder of that name, which StartVideo then
  // refuses.
  if (platform::IsVideoPath(path)) return StartVideo(path, shown, overwrite, soundtrack, capture);
  // A folder has no extension (an existing one may have any name).
  const std::string ext = platform::ExtractExt(path);
  // A path with an extension is taken as a frames folder only if it already is a folder, e.g. an
  // existing "out.v2".
  if (!ext.empty() && platform::FileType(path) != platform::FILETYPE_DIR)
    return Fail(shown + ": \"." + ext + "\" is no kind of capture: give a folder (no extension) " +
                "for PNG frames, or a video file ending in " + VideoExtensions());
  return StartFrames(path, shown, overwrite, capture);
}

}  // namespace ostrovar
