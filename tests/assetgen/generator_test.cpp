// The generator as a program: it refuses bad arguments with a usage message,
// names the path it cannot write, draws the contact sheet, and writes the
// same bytes on every run.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "data_readers.h"
#include "support/test_support.h"

namespace {

namespace fs = std::filesystem;

std::string Generator() {
  return testsupport::BinaryDir() + "/bin/assetgen";
}

std::string Slurp(const fs::path& p) {
  std::ifstream f(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

class GeneratorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(fs::exists(Generator())) << "no generator at " << Generator();
  }
};

// "" runs the generator with no arguments. Each bad call must exit with 2 and print the usage
// line.
TEST_F(GeneratorTest, BadArgumentsGetUsage) {
  for (const char* args : {"", "--nonsense", "--contact-sheet", "a b c"}) {
    std::string out;
    EXPECT_EQ(agtest::Run(Generator() + " " + args, &out), 2) << args;
    EXPECT_NE(out.find("usage: assetgen"), std::string::npos) << args;
  }
}

TEST_F(GeneratorTest, UnwritableOutputIsNamed) {
  const std::string dir = testsupport::MakeTempDir("assetgen-ro");
  const std::string blocker = dir + "/file";
  // A plain file where a folder should be makes blocker/data impossible to create. The generator
  // must exit with 1 and name that path.
  std::ofstream(blocker) << "x";  // a file where the data directory should go
  std::string out;
  EXPECT_EQ(agtest::Run(Generator() + " " + blocker + "/data", &out), 1);
  EXPECT_NE(out.find(blocker), std::string::npos) << out;
  fs::remove_all(dir);
}

TEST_F(GeneratorTest, ContactSheetShowsEveryPicture) {
  const std::string dir = testsupport::MakeTempDir("assetgen-sheet");
  std::string out;
  ASSERT_EQ(agtest::Run(Generator() + " --contact-sheet " + dir + "/sheet.png", &out), 0) << out;
  agtest::Picture p = agtest::ReadPng(dir + "/sheet.png");
  ASSERT_TRUE(p.ok);
  // 122 pictures in 8 columns of 168 x 150 cells.
  EXPECT_EQ(p.width, 8 * 168);
  // 122 pictures in 8 columns need 16 rows, rounded up.
  EXPECT_GE(p.height, 16 * 150);
  fs::remove_all(dir);
}

TEST_F(GeneratorTest, SameBytesOnEveryRun) {
  const std::string built = agtest::DataDir();
  ASSERT_TRUE(fs::exists(built + "/sincro.script")) << "no data in " << built;
  const std::string dir = testsupport::MakeTempDir("assetgen-again");
  std::string out;
  // Each file from the fresh run is compared with the built file at the same relative path. A
  // missing built file reads as empty and fails.
  ASSERT_EQ(agtest::Run(Generator() + " " + dir, &out), 0) << out;
  size_t files = 0;
  for (const auto& e : fs::recursive_directory_iterator(dir)) {
    if (!e.is_regular_file()) continue;
    ++files;
    const fs::path rel = fs::relative(e.path(), dir);
    EXPECT_TRUE(Slurp(e.path()) == Slurp(fs::path(built) / rel)) << rel;
  }
  // Guards against a run that writes nothing, which would pass the comparison loop vacuously.
  EXPECT_GT(files, 130u);
  fs::remove_all(dir);
}

}  // namespace
