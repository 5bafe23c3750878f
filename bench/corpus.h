// The model corpus for the loading and animation benchmarks: where it is
// (CORVANE_TESTDATA, default tests/data in the source tree) and its bytes.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace benchcorpus {

using Bytes = std::vector<std::uint8_t>;

inline std::string ModelsDir() {
  const char* env = std::getenv("CORVANE_TESTDATA");
  return std::string(env && *env ? env : CORVANE_TESTDATA_DEFAULT) + "/models";
}

inline Bytes ReadAll(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

}  // namespace benchcorpus
