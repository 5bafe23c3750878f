// Captures that cannot lose or mix work: an unknown extension, a folder with
// an earlier capture's frames (refused, or replaced with --overwrite), RGB
// frames; and captures that fail on the way (a full file system, a folder
// that cannot be written, ffmpeg ending early) stop with a message naming the
// cause and status 1.
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/pixmap.h"
#include "support/show_program.h"
#include "support/test_support.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kScript = "PLAY go\n# go 0\nEVENT 0 fadein 1\nSTOP 90 0.05\n";

std::vector<std::string> Names(const fs::path& dir) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

void Touch(const fs::path& file) {
  std::ofstream(file) << "x";
}

#define EXPECT_HAS(text, part) EXPECT_NE((text).find(part), std::string::npos) << (text)

TEST(Capture, UnknownExtensionsAndEarlierFramesAreRefused) {
  const std::string dir = testsupport::DataWithScript("capture-refused", kScript);
  const testsupport::ShowRun gif = testsupport::RunShow(dir, "--window --frames 1 --capture x.gif");
  EXPECT_EQ(gif.status, 1);
  EXPECT_HAS(gif.err, "x.gif: \".gif\" is no kind of capture");
  EXPECT_HAS(gif.err, ".mp4, .mkv or .webm");
  EXPECT_FALSE(fs::exists(fs::path(dir) / "x.gif"));

  // An earlier capture of 90 frames, and a file of the user's own.
  const fs::path old = fs::path(dir) / "clip";
  fs::create_directories(old);
  Touch(old / "000001.png");
  Touch(old / "000090.png");
  Touch(old / "notes.txt");
  const testsupport::ShowRun kept = testsupport::RunShow(dir, "--window --frames 3 --capture clip");
  EXPECT_EQ(kept.status, 1);
  EXPECT_HAS(kept.err, "clip: already holds 2 captured frame(s) (000001.png to 000090.png)");
  EXPECT_HAS(kept.err, "--overwrite");
  EXPECT_EQ(Names(old), (std::vector<std::string>{"000001.png", "000090.png", "notes.txt"}));

  const testsupport::ShowRun replaced =
      testsupport::RunShow(dir, "--window --frames 3 --capture clip --overwrite");
  ASSERT_EQ(replaced.status, 0) << replaced.err;
  EXPECT_EQ(Names(old),
            (std::vector<std::string>{"000001.png", "000002.png", "000003.png", "notes.txt"}));
  // The frames are RGB, without the display's constant alpha.
  const platform::PixmapRef frame = platform::Pixmap::Load((old / "000003.png").string());
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(frame->format(), platform::PF_RGB888);

  // A video that exists is not replaced without --overwrite either.
  Touch(fs::path(dir) / "take.mp4");
  const testsupport::ShowRun video =
      testsupport::RunShow(dir, "--window --frames 1 --capture take.mp4");
  EXPECT_EQ(video.status, 1);
  EXPECT_HAS(video.err, "take.mp4: already exists: give --overwrite to replace it");
  fs::remove_all(dir);
}

// A folder on a file system of its own, as root can mount one; null when
// this process may not mount.
bool MountTmpfs(const fs::path& at, const char* options, unsigned long flags) {
  fs::create_directories(at);
  return geteuid() == 0 && mount("tmpfs", at.c_str(), "tmpfs", flags, options) == 0;
}

// A full file system: a 8 KiB tmpfs, which a 640 x 480 frame does not fit,
// or, where this process may not mount, a file-size limit of 8 KiB
// (RLIMIT_FSIZE, inherited by the show), which the show meets as "File too
// large".
TEST(Capture, AFullFileSystemStopsTheCapture) {
  const std::string dir = testsupport::DataWithScript("capture-full", kScript);
  const fs::path small = fs::path(dir) / "small";
  const bool mounted = MountTmpfs(small, "size=8k", 0);
  rlimit before{};
  getrlimit(RLIMIT_FSIZE, &before);
  if (!mounted) {
    rlimit limit = before;
    limit.rlim_cur = 8 * 1024;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
  }
  const testsupport::ShowRun r = testsupport::RunShow(dir, "--window --frames 30 --capture small");
  setrlimit(RLIMIT_FSIZE, &before);
  if (mounted) umount2(small.c_str(), MNT_DETACH);
  EXPECT_EQ(r.status, 1) << r.err;
  EXPECT_HAS(r.err, "small/000001.png");
  EXPECT_HAS(r.err, mounted ? "No space left on device" : "File too large");
  EXPECT_HAS(r.err, "the capture failed");
  fs::remove_all(dir);
}

// A read-only file system as root (who may write into any folder), a
// folder without write permission otherwise.
TEST(Capture, AFolderThatCannotBeWrittenIsRefused) {
  const std::string dir = testsupport::DataWithScript("capture-readonly", kScript);
  const fs::path ro = fs::path(dir) / "ro";
  const bool mounted = MountTmpfs(ro, "size=64k", MS_RDONLY);
  if (!mounted) fs::permissions(ro, fs::perms::owner_read | fs::perms::owner_exec);
  const testsupport::ShowRun r = testsupport::RunShow(dir, "--window --frames 3 --capture ro");
  if (mounted) umount2(ro.c_str(), MNT_DETACH);
  fs::permissions(ro, fs::perms::owner_all);
  EXPECT_EQ(r.status, 1);
  EXPECT_HAS(r.err, std::string("ro: cannot write the capture there: ") +
                        (mounted ? "Read-only file system" : "Permission denied"));
  fs::remove_all(dir);
}

// An "ffmpeg" that takes part of the first frame and ends with status 3.
TEST(Capture, FfmpegEndingEarlyStopsTheCapture) {
  const std::string dir = testsupport::DataWithScript("capture-ffmpeg", kScript);
  const fs::path bin = fs::path(dir) / "fakebin";
  fs::create_directories(bin);
  std::ofstream(bin / "ffmpeg") << "#!/bin/sh\nhead -c 100000 > /dev/null\nexit 3\n";
  fs::permissions(bin / "ffmpeg", fs::perms::owner_all);
  const testsupport::ShowRun r = testsupport::RunShow(dir, "--window --frames 60 --capture v.mp4",
                                                      "PATH='" + bin.string() + "':\"$PATH\"");
  EXPECT_EQ(r.status, 1);
  EXPECT_HAS(r.err, "v.mp4: ffmpeg ended before the capture did (exit status 3)");
  EXPECT_FALSE(fs::exists(fs::path(dir) / "v.mp4"));
  EXPECT_FALSE(fs::exists(fs::path(dir) / "v.mp4.part.mkv"));
  fs::remove_all(dir);
}

}  // namespace
