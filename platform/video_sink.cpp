// Video capture through ffmpeg. Pass 1 pipes raw RGBA frames into an encoder
// writing a silent "<out>.part.mkv"; on Close, pass 2 copies that video into
// the requested file and adds the soundtrack, trimmed to where it started
// playing and delayed by the frames shown before it. Both processes are
// started with a fixed argument list (posix_spawnp), never through a shell.
#include "platform/video_sink.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "platform/files.h"
#include "platform/log.h"

// Declared for posix_spawnp, which takes the environment explicitly, so each ffmpeg child gets
// this process's environment.
extern char** environ;

namespace platform {

namespace {

// Lowercased, so "OUT.WEBM" picks VP9 and is accepted by IsVideoPath just as "out.webm" is.
std::string Extension(const std::string& path) {
  std::string e = ExtractExt(path);
  std::transform(e.begin(), e.end(), e.begin(), [](unsigned char c) { return std::tolower(c); });
  return e;
}

// Numbers are passed to ffmpeg with six decimals, e.g. 2.5 becomes "2.500000".
std::string Fixed(double v) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.6f", v);
  return buf;
}

// Starts `args` (args[0] looked up on PATH). With `stdin_fd` non-null the
// child's standard input is a new pipe whose write end is returned there;
// otherwise it reads /dev/null. -1 when the process cannot be started.
pid_t Spawn(const std::vector<std::string>& args, int* stdin_fd) {
  std::vector<char*> argv;
  // The argv pointers borrow the strings in `args`, which outlive the spawn; exec needs the
  // trailing nullptr.
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t acts;
  posix_spawn_file_actions_init(&acts);
  int fds[2] = {-1, -1};
  if (stdin_fd) {
    if (pipe(fds) != 0) {
      posix_spawn_file_actions_destroy(&acts);
      return -1;
    }
    // In the child, both pipe ends are closed after the dup. If the child kept the write end,
    // ffmpeg would never see end of input when the sink closes its end, and Close would wait
    // forever.
    posix_spawn_file_actions_adddup2(&acts, fds[0], 0);
    posix_spawn_file_actions_addclose(&acts, fds[0]);
    posix_spawn_file_actions_addclose(&acts, fds[1]);
  } else {
    // The mux pass reads /dev/null, so it cannot take input from the terminal.
    posix_spawn_file_actions_addopen(&acts, 0, "/dev/null", O_RDONLY, 0);
  }
  pid_t pid = -1;
  const int rc = posix_spawnp(&pid, argv[0], &acts, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&acts);
  // The parent never keeps the read end. On failure the write end is closed too and `*stdin_fd` is
  // left as it was.
  if (stdin_fd) {
    close(fds[0]);
    if (rc != 0) {
      close(fds[1]);
    } else {
      *stdin_fd = fds[1];
    }
  }
  return rc == 0 ? pid : -1;
}

// Exit status of `pid`, -1 when it did not exit normally.
int Wait(pid_t pid) {
  int status = 0;
  // A signal interrupting waitpid only restarts it.
  while (waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) return -1;
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

class FfmpegSink : public VideoFrameSink {
 public:
  // A rate of zero or below falls back to 30 frames a second. Only a .webm target selects VP9.
  FfmpegSink(std::string path, std::string audio, int rate)
      : path_(std::move(path)),
        part_(path_ + ".part.mkv"),
        audio_(std::move(audio)),
        rate_(rate > 0 ? rate : 30),
        vp9_(Extension(path_) == "webm") {}
  // The qualified call runs this class's Close, so an unclosed sink still finishes or cleans up
  // its files.
  ~FfmpegSink() override { FfmpegSink::Close(); }

  void AudioStarts(std::uint64_t frames_before, double offset_seconds) override {
    // Later calls are ignored.
    if (audio_known_) return;  // the first start is the soundtrack's
    audio_known_ = true;
    audio_frames_before_ = frames_before;
    audio_offset_ = offset_seconds;
  }

  bool Frame(const Pixmap& frame, std::uint64_t /*number*/) override {
    if (failed_ || closed_) return false;
    // The encoder starts lazily on the first frame, whose size fixes the raw stream's size.
    if (pid_ < 0 && !Start(frame.width(), frame.height())) return false;
    // Raw video carries no per-frame size, so a resized frame would shift every following pixel.
    if (frame.width() != width_ || frame.height() != height_) return Fail("the frame size changed");
    const Pixmap* rgba = &frame;
    PixmapRef converted;
    if (frame.format() != PF_RGBA8888) {
      converted = frame.Convert(PF_RGBA8888);
      // `converted` keeps the converted pixmap alive while `rgba` points into it.
      rgba = converted.get();
    }
    // Four bytes a pixel: a 640-wide frame has 2560-byte rows.
    const std::size_t row = static_cast<std::size_t>(width_) * 4;
    // When the pitch equals the row, a 640x480 frame goes out as one write of 1,228,800 bytes.
    // Otherwise each row is written alone, skipping the padding.
    if (static_cast<std::size_t>(rgba->pitch()) == row) {  // rows back to back: one write
      if (!WriteAll(rgba->PixelPtr(0, 0), row * static_cast<std::size_t>(height_))) return Ended();
    } else {
      for (int y = 0; y < height_; ++y) {
        if (!WriteAll(rgba->PixelPtr(0, y), row)) return Ended();
      }
    }
    // Counts complete frames only. The count sets the output duration and the audio delay.
    ++frames_;
    return true;
  }

  bool Close() override {
    // A repeated Close returns the first outcome.
    if (closed_) return !failed_;
    closed_ = true;
    // Without a frame no encoder started and no file was written.
    if (pid_ < 0) return !failed_;
    // Closing the pipe is ffmpeg's end of input. Waiting first would block, since the encoder
    // would still expect frames.
    if (fd_ >= 0) close(fd_);
    fd_ = -1;
    const int status = Wait(pid_);
    pid_ = -1;
    if (failed_ || status != 0) {
      Fail("ffmpeg could not encode the video (" + Status(status) +
           "; a full disk, say: its message is above)");
      std::remove(part_.c_str());
      return false;
    }
    // The soundtrack pass starts only after pass 1 has exited with status 0, reading its part
    // file.
    const int mux = Wait(Spawn(MuxArgs(), nullptr));
    if (mux != 0) {
      // The frames are whole: kept, the work is not lost.
      return Fail("ffmpeg could not add the soundtrack (" + Status(mux) +
                  "; the silent video is in " + part_ + ")");
    }
    std::remove(part_.c_str());
    return true;
  }

 private:
  bool Start(int w, int h) {
    width_ = w;
    height_ = h;
    std::signal(SIGPIPE, SIG_IGN);  // a dead encoder shows as a failed write instead
    // Raw frames have no header, so format, size and rate must be given. -an keeps pass 1 silent.
    std::vector<std::string> args = {"ffmpeg",
                                     "-hide_banner",
                                     "-loglevel",
                                     "error",
                                     "-y",
                                     "-f",
                                     "rawvideo",
                                     "-pix_fmt",
                                     "rgba",
                                     "-s",
                                     std::to_string(w) + "x" + std::to_string(h),
                                     "-framerate",
                                     std::to_string(rate_),
                                     "-i",
                                     "pipe:0",
                                     "-an"};
    if (vp9_) {
      args.insert(args.end(), {"-c:v", "libvpx-vp9", "-deadline", "realtime", "-cpu-used", "8",
                               "-row-mt", "1", "-b:v", "0", "-crf", "32"});
    } else {
      args.insert(args.end(), {"-c:v", "libx264", "-preset", "veryfast", "-crf", "18"});
    }
    // The output pixel format is converted from the rgba input.
    args.insert(args.end(), {"-pix_fmt", "yuv420p", part_});
    pid_ = Spawn(args, &fd_);
    if (pid_ < 0) return Fail("cannot start ffmpeg (is it installed?)");
    return true;
  }

  std::vector<std::string> MuxArgs() const {
    std::vector<std::string> args = {"ffmpeg",   "-hide_banner", "-loglevel", "error",
                                     "-nostdin", "-y",           "-i",        part_};
    // Sound is added only after AudioStarts and with a non-empty audio path. Otherwise the video
    // is copied silent.
    if (audio_known_ && !audio_.empty()) {
      // Rounded to the nearest millisecond: 45 frames at 30 a second give 45 * 1000 / 30 + 0.5 =
      // 1500.5, so 1500 ms.
      const long long delay_ms =
          static_cast<long long>(static_cast<double>(audio_frames_before_) * 1000.0 / rate_ + 0.5);
      // atrim skips the first offset seconds of the file, asetpts restarts its timestamps at zero,
      // and adelay shifts every channel by the delay.
      args.insert(args.end(),
                  {"-i", audio_, "-map", "0:v", "-map", "1:a", "-af",
                   "atrim=start=" + Fixed(audio_offset_) +
                       ",asetpts=PTS-STARTPTS,adelay=delays=" + std::to_string(delay_ms) + ":all=1",
                   "-c:a", vp9_ ? "libopus" : "aac", "-b:a", "192k"});
    }
    // The video is copied without re-encoding. -t caps the output at the frames' length, cutting a
    // longer soundtrack: 300 frames at 30 give "10.000000".
    args.insert(args.end(), {"-c:v", "copy", "-t",
                             Fixed(static_cast<double>(frames_) / static_cast<double>(rate_))});
    if (Extension(path_) == "mp4") args.insert(args.end(), {"-movflags", "+faststart"});
    args.push_back(path_);
    return args;
  }

  bool WriteAll(const std::uint8_t* p, std::size_t n) {
    while (n > 0) {
      // Partial writes advance the pointer. A zero write or an error ends the loop; with SIGPIPE
      // ignored, a closed pipe gives an error here.
      const ssize_t k = write(fd_, p, n);
      if (k < 0 && errno == EINTR) continue;
      if (k <= 0) return false;
      p += k;
      n -= static_cast<std::size_t>(k);
    }
    return true;
  }

  // The encoder took no more frames: it has ended (or is ending) on its own.
  bool Ended() {
    if (fd_ >= 0) close(fd_);
    fd_ = -1;
    const int status = pid_ >= 0 ? Wait(pid_) : -1;
    pid_ = -1;
    // A stream cut short is not worth keeping, so the part file goes.
    std::remove(part_.c_str());
    return Fail("ffmpeg ended before the capture did (" + Status(status) +
                "): the video is incomplete and was removed");
  }

  static std::string Status(int status) {
    return status < 0 ? "killed or not started" : "exit status " + std::to_string(status);
  }

  bool Fail(const std::string& why) {
    // Only the first failure is reported. Later ones just keep the sink failed.
    if (!failed_) ErrorMessage(path_ + ": " + why);
    failed_ = true;
    return false;
  }

  std::string path_, part_, audio_;
  int rate_;
  bool vp9_;
  pid_t pid_ = -1;
  int fd_ = -1;
  int width_ = 0, height_ = 0;
  std::uint64_t frames_ = 0;
  bool failed_ = false, closed_ = false;
  bool audio_known_ = false;
  std::uint64_t audio_frames_before_ = 0;
  double audio_offset_ = 0.0;
};

}  // namespace

bool IsVideoPath(const std::string& path) {
  const std::string e = Extension(path);
  return e == "mp4" || e == "mkv" || e == "webm";
}

bool FfmpegAvailable() {
  const char* path = std::getenv("PATH");
  // When PATH is unset, two usual directories are searched.
  std::string dirs = path ? path : "/usr/bin:/bin";
  std::size_t start = 0;
  // The test is `<=` so a trailing empty entry is still checked: "/usr/bin:" tries "/usr/bin",
  // then ".".
  while (start <= dirs.size()) {
    std::size_t end = dirs.find(':', start);
    if (end == std::string::npos) end = dirs.size();
    std::string dir = dirs.substr(start, end - start);
    // An empty PATH entry means the current directory, as in exec's own lookup.
    if (dir.empty()) dir = ".";
    if (access((dir + "/ffmpeg").c_str(), X_OK) == 0) return true;
    start = end + 1;
  }
  return false;
}

std::shared_ptr<VideoFrameSink> MakeVideoFrameSink(const std::string& path,
                                                   const std::string& audio_path, int rate) {
  if (!FfmpegAvailable()) {
    ErrorMessage(path + ": cannot write the video: ffmpeg is not installed (not found on PATH)");
    return nullptr;
  }
  const std::string dir = ExtractDir(path);
  // The folder is made now, so pass 1 does not fail later on the missing directory when writing
  // the part file.
  if (!dir.empty() && FileType(dir) != FILETYPE_DIR && !CreateDir(dir)) {
    ErrorMessage(path + ": cannot create the folder for the video");
    return nullptr;
  }
  return std::make_shared<FfmpegSink>(path, audio_path, rate);
}

}  // namespace platform
