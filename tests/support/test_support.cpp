#include "support/test_support.h"

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <string>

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
  static std::atomic<int> counter{0};
  std::filesystem::path p =
      std::filesystem::temp_directory_path() /
      ("corvane-" + tag + "-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
  std::filesystem::remove_all(p);
  std::filesystem::create_directories(p);
  return p.string();
}

}  // namespace testsupport
