// DirGuard: makes a model file's folder the current directory while the model
// loads, so texture names in the file resolve beside it, and restores the
// previous directory when the load ends, on every path out.
#pragma once

#include <string>

#include "platform/files.h"

namespace corvane {

class DirGuard {
 public:
  explicit DirGuard(const std::string& url) : saved_(platform::CurrentDir()) {
    const std::string dir = platform::ExtractDir(url);
    if (!dir.empty()) platform::ChangeDir(dir);
  }
  ~DirGuard() { platform::ChangeDir(saved_); }
  DirGuard(const DirGuard&) = delete;
  DirGuard& operator=(const DirGuard&) = delete;

 private:
  std::string saved_;
};

}  // namespace corvane
