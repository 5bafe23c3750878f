// Decoding ahead (Pixmap::Prefetch): a Load after a prefetch gets the file it
// names from the current directory at that time, as the model readers load
// their textures after changing into the model's folder.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>
#include <thread>

#include "platform/files.h"
#include "platform/pixmap.h"
#include "support/test_support.h"

using platform::Pixmap;
using platform::PixmapRef;

TEST(PixmapPrefetch, LoadGetsTheFileItNamesAfterTheDirectoryChanged) {
  constexpr std::uint32_t kRed = 0xFFFF0000u, kGreen = 0xFF00FF00u;
  const std::string dir = testsupport::MakeTempDir("prefetch");
  std::filesystem::create_directory(dir + "/sub");
  for (const auto& [path, argb] : {std::pair{dir + "/a.png", kRed}, {dir + "/sub/a.png", kGreen}}) {
    PixmapRef map = Pixmap::Create(2, 2);
    map->ClearPixels(argb);
    ASSERT_TRUE(map->SavePNG(path));
  }

  const std::string saved = platform::CurrentDir();
  ASSERT_TRUE(platform::ChangeDir(dir));
  Pixmap::Prefetch({"a.png", "sub/a.png"});
  // Time for a worker to decode both, so that the loads below take its maps
  // (they must be the same pictures when a load comes first and decodes).
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  ASSERT_TRUE(platform::ChangeDir("sub"));
  const PixmapRef here = Pixmap::Load("a.png");  // sub/a.png
  const PixmapRef up = Pixmap::Load("../a.png");
  const PixmapRef again = Pixmap::Load("a.png");  // decoded anew: a map is handed out once
  platform::ChangeDir(saved);

  ASSERT_TRUE(here && up && again);
  EXPECT_EQ(here->ReadPixel(0, 0), kGreen);
  EXPECT_EQ(up->ReadPixel(0, 0), kRed);
  EXPECT_EQ(again->ReadPixel(0, 0), kGreen);
  EXPECT_NE(again, here);
}
