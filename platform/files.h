// Files: a read stream with line and little-endian binary reads, path tests,
// the current directory and CR LF text files.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform {

// A read-only byte stream over a whole file or a memory buffer. Reads past the
// end return 0 / empty and set Eof(); nothing ever reads outside the buffer.
class Stream {
 public:
  // Null if unreadable. A missing file is left to the caller to report; a
  // folder, a file over 1 GiB or a read error also puts a line on the error channel.
  static std::unique_ptr<Stream> Open(const std::string& path);
  static std::unique_ptr<Stream> FromBytes(std::vector<std::uint8_t> bytes, std::string name = "");

  const std::string& name() const { return name_; }
  std::int64_t Size() const { return static_cast<std::int64_t>(data_.size()); }
  std::int64_t Pos() const { return pos_; }
  void Seek(std::int64_t pos);  // clamped to 0..Size()
  bool Eof() const { return pos_ >= Size(); }

  // Bytes up to a line feed, a NUL byte or the end; carriage returns dropped;
  // each byte one 8-bit character.
  std::string ReadLine();
  std::uint8_t ReadByte();
  std::uint16_t ReadShort();                              // little-endian
  std::int32_t ReadInt();                                 // little-endian
  float ReadFloat();                                      // little-endian IEEE single
  std::string ReadString(std::int64_t length);            // at most the bytes left
  std::string ReadCString(std::int64_t max_length);       // up to NUL, at most max_length bytes
  std::int64_t ReadBytes(void* dst, std::int64_t count);  // returns bytes read
  const std::vector<std::uint8_t>& bytes() const { return data_; }

 private:
  std::vector<std::uint8_t> data_;
  std::int64_t pos_ = 0;
  std::string name_;
};

bool ReadFileBytes(const std::string& path, std::vector<std::uint8_t>& out);
// The first `n` bytes of a file (fewer when it is shorter); false when it
// cannot be opened. Says nothing: for telling what a file is before reading it.
bool ReadFileStart(const std::string& path, std::size_t n, std::vector<std::uint8_t>& out);

enum FileKind : int { FILETYPE_NONE = 0, FILETYPE_FILE = 1, FILETYPE_DIR = 2 };
int FileType(const std::string& path);
std::string CurrentDir();
bool ChangeDir(const std::string& path);
std::string ExtractDir(const std::string& path);  // "a/b/c.png" -> "a/b", "c.png" -> ""
std::string StripDir(const std::string& path);    // "a/b/c.png" -> "c.png"
std::string ExtractExt(const std::string& path);  // "c.PNG" -> "PNG"
std::string RealPath(const std::string& path);    // absolute, normalised
std::string ExecutableDir();                      // folder of the running program
bool CreateDir(const std::string& path, bool recurse = true);
// Whether files can be made in the folder `dir`; when not, `why` says so.
bool WritableDir(const std::string& dir, std::string& why);
// Names of the entries of the folder `dir` (no "." or ".."), sorted; empty
// when it cannot be read.
std::vector<std::string> ListDir(const std::string& dir);
// Removes the file `path`; false, with `why`, when it could not be.
bool DeleteFile(const std::string& path, std::string& why);

// Writes `lines`, each followed by CR LF; replaces an existing file.
bool WriteTextFileCRLF(const std::string& path, const std::vector<std::string>& lines);

}  // namespace platform
