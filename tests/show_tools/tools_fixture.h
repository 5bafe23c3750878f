// What the show-tool tests share: a data folder that links the generated
// data but has a script of the test's own, and the ostrovar program run in
// such a folder.
#pragma once

#include <string>

namespace toolstest {

// Folder holding the generated "data" and the ostrovar program.
std::string BinDir();

// A fresh folder whose "data" links every generated file except the sync
// script, which is `script`. Returns the folder (the one holding "data").
std::string DataWithScript(const std::string& tag, const std::string& script);

// Replaces the script of such a folder.
void WriteScript(const std::string& dir, const std::string& script);

struct Run {
  int status = -1;
  std::string out, err;
};

// Runs `ostrovar ARGS` in `dir` with SDL's dummy audio; output collected.
Run RunShow(const std::string& dir, const std::string& args);

}  // namespace toolstest
