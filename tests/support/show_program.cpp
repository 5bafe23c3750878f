// Data folders with a script of their own, and runs of the program in them.
#include "support/show_program.h"

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "support/test_support.h"

namespace fs = std::filesystem;

namespace testsupport {

namespace {
std::string Read(const fs::path& path) {
  // Reads the whole file as bytes; a file that cannot be opened gives an empty string.
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}
}  // namespace

std::string ShowBinDir() {
  return BinaryDir() + "/bin";
}

std::string DataWithScript(const std::string& tag, const std::string& script) {
  const fs::path root = MakeTempDir(tag);
  const fs::path from = ShowBinDir() + "/data";
  fs::create_directories(root / "data");
  // The data tree is mirrored: folders are created and files are linked. Any file named
  // sincro.script is skipped at every depth, and the test's own script is written in its place.
  for (const auto& e : fs::recursive_directory_iterator(from)) {
    const fs::path to = root / "data" / fs::relative(e.path(), from);
    if (e.is_directory())
      fs::create_directories(to);
    else if (e.path().filename() != "sincro.script")
      fs::create_symlink(e.path(), to);
  }
  WriteScript(root.string(), script);
  return root.string();
}

void WriteScript(const std::string& dir, const std::string& script) {
  fs::create_directories(fs::path(dir) / "data");
  // The file is truncated, so the new script replaces the old one completely. The data folder is
  // created first, so any folder can be given.
  std::ofstream(fs::path(dir) / "data" / "sincro.script", std::ios::binary | std::ios::trunc)
      << script;
}

ShowRun RunProgram(const std::string& dir, const std::string& path, const std::string& args,
                   const std::string& env) {
  // The folder and the program path are single-quoted, but args and env are not, so the shell
  // splits them. Each run overwrites out.txt and err.txt in the folder.
  const std::string cmd = "cd '" + dir + "' && SDL_AUDIODRIVER=dummy " + env + " '" + path + "' " +
                          args + " >out.txt 2>err.txt";
  const int rc = std::system(cmd.c_str());
  ShowRun r;
  // A run that did not exit normally, for example one killed by a signal, reports -1.
  r.status = WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
  r.out = Read(fs::path(dir) / "out.txt");
  r.err = Read(fs::path(dir) / "err.txt");
  return r;
}

ShowRun RunShow(const std::string& dir, const std::string& args, const std::string& env) {
  return RunProgram(dir, ShowBinDir() + "/ostrovar", args, env);
}

}  // namespace testsupport
