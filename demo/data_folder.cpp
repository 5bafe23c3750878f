// The start folder, shown paths and the search for the data.
#include "demo/data_folder.h"

#include <filesystem>

#include "platform/files.h"
#include "platform/log.h"

namespace ostrovar {

namespace {

namespace fs = std::filesystem;

#ifndef OSTROVAR_SHARE_FROM_BIN
// Relative to the program's own folder, matching an install where the program sits in PREFIX/bin.
#define OSTROVAR_SHARE_FROM_BIN "../share/ostrovar"
#endif

std::string& StartFolder() {
  static std::string folder;
  return folder;
}

std::string Start() {
  // Falls back to noting the current folder on first use. NoteStartFolder must run before FindData
  // changes folder, or the data's folder becomes the start folder.
  if (StartFolder().empty()) NoteStartFolder();
  return StartFolder();
}

}  // namespace

void NoteStartFolder() {
  StartFolder() = platform::CurrentDir();
}

std::string FromStartFolder(const std::string& path) {
  const fs::path p(path);
  // Relative paths are taken from the start folder, not from the current one, which FindData may
  // have changed.
  return (p.is_absolute() ? p : fs::path(Start()) / p).lexically_normal().string();
}

std::string ShownPath(const std::string& path) {
  fs::path p(path);
  if (p.is_relative()) p = fs::path(platform::CurrentDir()) / p;
  p = p.lexically_normal();
  // Paths outside the start folder are shown absolute. With start /home/u, "/home/u/out/a" shows
  // as "out/a", while "/tmp/a" gives "../../tmp/a" and is shown whole. An empty result means no
  // relative form exists.
  const fs::path inside = p.lexically_relative(Start());
  if (inside.empty() || *inside.begin() == "..") return p.string();
  return inside.string();
}

bool FindData() {
  if (platform::FileType("data") == platform::FILETYPE_DIR) return true;
  const std::string bin = platform::ExecutableDir();
  // The build keeps the data beside the program; an install in
  // PREFIX/share/ostrovar, with the program in PREFIX/bin.
  const std::string places[] = {bin, bin + "/" + OSTROVAR_SHARE_FROM_BIN};
  for (const std::string& place : places) {
    // Skipped when the program's folder is unknown. Changing into the place lets the relative
    // "data/..." paths resolve from there.
    if (!bin.empty() && platform::FileType(place + "/data") == platform::FILETYPE_DIR &&
        platform::ChangeDir(place))
      return true;
  }
  platform::ErrorMessage("data: the show's data folder is not in the current folder (" +
                         platform::CurrentDir() + "), beside the program (" + bin +
                         ") or where an install puts it (" +
                         fs::path(places[1]).lexically_normal().string() + ")");
  return false;
}

}  // namespace ostrovar
