#include "support/test_support.h"

#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <string>

#include <gtest/gtest.h>
#include <unistd.h>

namespace testsupport {

namespace {
std::string EnvOr(const char* name, const char* fallback) {
  const char* v = std::getenv(name);
  return (v && *v) ? std::string(v) : std::string(fallback);
}
}  // namespace

std::string SourceDir() {
  return EnvOr("CORVANE_SOURCE_DIR", CORVANE_SOURCE_DIR_DEFAULT);
}
std::string BinaryDir() {
  return EnvOr("CORVANE_BINARY_DIR", CORVANE_BINARY_DIR_DEFAULT);
}
std::string TestDataDir() {
  const char* v = std::getenv("CORVANE_TESTDATA");
  if (v && *v) return v;
  return SourceDir() + "/tests/data";
}

std::string MakeTempDir(const std::string& tag) {
  // Every scratch folder of the process sits in one folder of its own, removed
  // when the process exits normally, so a test run leaves nothing behind.
  struct Scratch {
    std::mutex mutex;
    std::filesystem::path root;
    pid_t owner = getpid();
    int counter = 0;
    ~Scratch() {
      if (root.empty() || getpid() != owner) return;  // a forked child leaves them be
      std::error_code ec;
      std::filesystem::remove_all(root, ec);
    }
  };
  static Scratch scratch;
  std::lock_guard<std::mutex> lock(scratch.mutex);
  if (scratch.root.empty()) {
    std::string pattern = (std::filesystem::temp_directory_path() / "corvane-test-XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
      ADD_FAILURE() << "cannot create a scratch folder in "
                    << std::filesystem::temp_directory_path();
      return std::string();
    }
    scratch.root = pattern;
  }
  const std::filesystem::path p = scratch.root / (tag + "-" + std::to_string(scratch.counter++));
  std::filesystem::create_directories(p);
  return p.string();
}

}  // namespace testsupport
