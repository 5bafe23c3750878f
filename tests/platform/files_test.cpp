// The read stream (lines, little-endian values, bounds), path helpers and CR LF files.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "support/error_capture.h"
#include "platform/files.h"
#include "support/test_support.h"

using platform::Stream;

namespace {
// Wraps the text's bytes in an in-memory Stream named "mem", so the line tests need no files on
// disk.
std::unique_ptr<Stream> FromText(const std::string& text) {
  return Stream::FromBytes(std::vector<std::uint8_t>(text.begin(), text.end()), "mem");
}
// Reads in binary mode so CR LF pairs come back exactly as written, letting the test compare the
// bytes WriteTextFileCRLF produced.
std::string Slurp(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}
}  // namespace

TEST(StreamReadLine, LineEnds) {
  struct Case {
    std::string text;
    std::vector<std::string> lines;
  };
  // Both CR LF and LF end a line, and a last line without one still counts. A NUL byte also ends a
  // line ("x\0y\n" gives "x" and "y"), and a lone CR is dropped ("r\rs" gives "rs"). Bytes above
  // 0x7F pass through unchanged. Empty input gives no lines, while "\n\n" gives two empty ones.
  const Case cases[] = {
      {"a b\r\nc\r\n", {"a b", "c"}},
      {"one\ntwo", {"one", "two"}},
      {std::string("x\0y\n", 4), {"x", "y"}},
      {"", {}},
      {"\n\n", {"", ""}},
      {"r\rs\n", {"rs"}},
      {"\xe9t\xe9\n", {"\xe9t\xe9"}},
  };
  for (const Case& c : cases) {
    auto s = FromText(c.text);
    std::vector<std::string> got;
    while (!s->Eof()) got.push_back(s->ReadLine());
    EXPECT_EQ(got, c.lines) << testing::PrintToString(c.text);
    EXPECT_EQ(s->ReadLine(), "");  // past the end: empty, still at the end
    EXPECT_TRUE(s->Eof());
  }
}

TEST(StreamBinary, LittleEndianAndBounded) {
  // Layout: bytes 0–1 hold the short, 2–5 the int and 6–9 the float (00 00 80 3F is 1.0f
  // little-endian). Then comes "hi" with its NUL at 10–12, then 'x' and 0xFF at 13–14, for 15
  // bytes in all. ReadCString consumes the NUL, which is why Pos() is 13 after it.
  std::vector<std::uint8_t> b = {0x34, 0x12, 0x78, 0x56, 0x34, 0x12, 0x00, 0x00,
                                 0x80, 0x3F, 'h',  'i',  0,    'x',  0xFF};
  auto s = Stream::FromBytes(b, "bin");
  EXPECT_EQ(s->ReadShort(), 0x1234);
  EXPECT_EQ(s->ReadInt(), 0x12345678);
  EXPECT_EQ(s->ReadFloat(), 1.0f);
  EXPECT_EQ(s->ReadCString(100), "hi");
  EXPECT_EQ(s->Pos(), 13);
  EXPECT_EQ(s->ReadString(10), "x\xFF");  // at most what is left
  EXPECT_TRUE(s->Eof());
  EXPECT_EQ(s->ReadInt(), 0);
  EXPECT_EQ(s->ReadByte(), 0);
  s->Seek(13);
  EXPECT_EQ(s->ReadInt(), 0);  // 2 bytes left: a short read gives 0 and ends the stream
  EXPECT_TRUE(s->Eof());
  // Seek clamps to the range 0 .. Size(), so neither a negative offset nor one past the end fails.
  s->Seek(-5);
  EXPECT_EQ(s->Pos(), 0);
  s->Seek(1000);
  EXPECT_EQ(s->Pos(), s->Size());
  s->Seek(10);
  // From offset 10 a limit of 1 stops after "h" without reaching the NUL. The next call starts at
  // 11, reads "i" and stops at the NUL at 12.
  EXPECT_EQ(s->ReadCString(1), "h");
  EXPECT_EQ(s->ReadCString(5), "i");
  std::uint8_t buf[8];
  s->Seek(12);
  // Offsets 12–14 leave 3 bytes, and ReadBytes returns how many it actually copied. A negative
  // count copies nothing.
  EXPECT_EQ(s->ReadBytes(buf, 8), 3);
  EXPECT_EQ(s->ReadBytes(buf, -1), 0);
}

TEST(StreamOpen, FilesAndFailures) {
  const std::string dir = testsupport::MakeTempDir("files");
  const std::string path = dir + "/script.txt";
  // Every line gets CR LF, the last one included, and an empty entry becomes a bare CR LF.
  ASSERT_TRUE(platform::WriteTextFileCRLF(path, {"PLAY start", "", "# start 0"}));
  EXPECT_EQ(Slurp(path), "PLAY start\r\n\r\n# start 0\r\n");
  ASSERT_TRUE(platform::WriteTextFileCRLF(path, {"x"}));  // replaces
  EXPECT_EQ(Slurp(path), "x\r\n");

  auto s = Stream::Open(path);
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->name(), path);
  EXPECT_EQ(s->ReadLine(), "x");

  ErrorCapture errors;
  EXPECT_EQ(Stream::Open(dir + "/missing.txt"), nullptr);
  EXPECT_TRUE(errors.lines.empty());  // the caller reports a missing file
  // A directory fails to open too, but unlike a missing file it logs one line naming the path.
  EXPECT_EQ(Stream::Open(dir), nullptr);
  EXPECT_TRUE(errors.OneLineNaming(dir));
  errors.lines.clear();
  EXPECT_FALSE(platform::WriteTextFileCRLF(dir + "/no/such/dir/f.txt", {"a"}));
  EXPECT_TRUE(errors.OneLineNaming("f.txt"));

  errors.lines.clear();
  const std::string big = dir + "/big.bin";  // sparse: no real disk use
  ASSERT_TRUE(platform::WriteTextFileCRLF(big, {}));
  // Makes the file one byte over 2^30, which Open refuses with one message.
  std::filesystem::resize_file(big, (std::uintmax_t{1} << 30) + 1);
  EXPECT_EQ(Stream::Open(big), nullptr);
  EXPECT_TRUE(errors.OneLineNaming("big.bin"));
  std::filesystem::remove(big);

  std::vector<std::uint8_t> bytes;
  // The file now holds "x\r\n", hence 3 bytes.
  EXPECT_TRUE(platform::ReadFileBytes(path, bytes));
  EXPECT_EQ(bytes.size(), 3u);
  EXPECT_FALSE(platform::ReadFileBytes(dir + "/missing.txt", bytes));
  // A failed read leaves the vector empty, even though it held the previous 3 bytes.
  EXPECT_TRUE(bytes.empty());
}

TEST(Paths, SplittingAndDirectories) {
  // ExtractDir drops the last slash and the name after it, but keeps "/" for a root file.
  // ExtractExt keeps its case and looks only past the last slash, so a dot in a directory name
  // gives "".
  EXPECT_EQ(platform::ExtractDir("a/b/c.png"), "a/b");
  EXPECT_EQ(platform::ExtractDir("c.png"), "");
  EXPECT_EQ(platform::ExtractDir("/c.png"), "/");
  EXPECT_EQ(platform::StripDir("a/b/c.png"), "c.png");
  EXPECT_EQ(platform::StripDir("c.png"), "c.png");
  EXPECT_EQ(platform::ExtractExt("c.PNG"), "PNG");
  EXPECT_EQ(platform::ExtractExt("a.d/c"), "");
  EXPECT_EQ(platform::ExtractExt("a/c.tar.gz"), "gz");

  const std::string dir = testsupport::MakeTempDir("paths");
  const std::string old = platform::CurrentDir();
  EXPECT_TRUE(platform::CreateDir(dir + "/x/y"));
  EXPECT_EQ(platform::FileType(dir + "/x/y"), platform::FILETYPE_DIR);
  // With false, CreateDir does not make the missing parent p and fails. The default call above
  // made x and then y.
  EXPECT_FALSE(platform::CreateDir(dir + "/p/q", false));
  ASSERT_TRUE(platform::WriteTextFileCRLF(dir + "/x/f.txt", {}));
  EXPECT_EQ(platform::FileType(dir + "/x/f.txt"), platform::FILETYPE_FILE);
  EXPECT_EQ(platform::FileType(dir + "/nothing"), platform::FILETYPE_NONE);
  ASSERT_TRUE(platform::ChangeDir(dir + "/x"));
  // Both sides go through RealPath, so they are resolved the same way. The relative path is taken
  // from the directory set just above.
  EXPECT_EQ(platform::RealPath("y/../f.txt"), platform::RealPath(dir) + "/x/f.txt");
  EXPECT_EQ(platform::FileType("f.txt"), platform::FILETYPE_FILE);
  EXPECT_TRUE(platform::ChangeDir(old));
  // A failed ChangeDir leaves the current directory as it was, which the next check confirms.
  EXPECT_FALSE(platform::ChangeDir(dir + "/nothing"));
  EXPECT_EQ(platform::CurrentDir(), old);
  EXPECT_EQ(platform::FileType(platform::ExecutableDir() + "/test_platform"),
            platform::FILETYPE_FILE);
}
