// The ostrovar program run by the tests: a data folder that links the
// generated data but has a sync script of the test's own, and runs of the
// program in such a folder with its output collected.
#pragma once

#include <string>

namespace testsupport {

// Folder holding the generated "data" and the ostrovar program.
std::string ShowBinDir();

// A fresh folder whose "data" links every generated file except the sync
// script, which is `script`. Returns the folder (the one holding "data").
std::string DataWithScript(const std::string& tag, const std::string& script);

// Replaces the sync script of such a folder.
void WriteScript(const std::string& dir, const std::string& script);

struct ShowRun {
  int status = -1;
  std::string out, err;
};

// Runs the program at `path` with ARGS in `dir` with SDL's dummy audio (and
// the `env` assignments); standard output and error collected.
ShowRun RunProgram(const std::string& dir, const std::string& path, const std::string& args,
                   const std::string& env = "");

// Runs `ostrovar ARGS` in `dir` with SDL's dummy audio (and the `env`
// assignments); standard output and error collected.
ShowRun RunShow(const std::string& dir, const std::string& args, const std::string& env = "");

}  // namespace testsupport
