// Captures the platform error channel for one test, so tests can check that
// bad input gets exactly one message naming the file.
#pragma once

#include <string>
#include <vector>

#include "platform/log.h"

class ErrorCapture {
 public:
  ErrorCapture() {
    platform::SetErrorHook([this](const std::string& line) { lines.push_back(line); });
  }
  ~ErrorCapture() { platform::SetErrorHook(nullptr); }
  ErrorCapture(const ErrorCapture&) = delete;
  ErrorCapture& operator=(const ErrorCapture&) = delete;

  // Exactly one line, and it names `what`.
  bool OneLineNaming(const std::string& what) const {
    return lines.size() == 1 && lines[0].find(what) != std::string::npos;
  }

  std::vector<std::string> lines;
};
