// Files: the in-memory read stream (whole file read at open, every read
// bounds-checked), path tests and manipulation, the current directory, and
// CR LF text files. Paths use forward slashes.
#include "platform/files.h"

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/file_read.h"
#include "platform/log.h"

namespace fs = std::filesystem;

namespace platform {

namespace detail {

// The size comes from fstat on the descriptor already opened, so the size check and the reads
// concern the same file. On every false return `out` ends empty and the descriptor is closed
// exactly once.
bool ReadWholeFile(const std::string& path, std::vector<std::uint8_t>& out, std::string& why) {
  out.clear();
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    why = "cannot open";
    return false;
  }
  struct stat st {};
  bool ok = false;
  // A failing fstat is reported as "not a regular file" too. Folders and devices are refused here,
  // before any byte is read.
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    why = "not a regular file";
  } else if (st.st_size > kMaxFileBytes) {
    why = "larger than 1 GiB";
  } else {
    // Sized from fstat up front. The loop below then fills it over as many read calls as the
    // kernel needs, each asking only for the bytes still missing.
    out.resize(static_cast<std::size_t>(st.st_size));
    std::size_t got = 0;
    ok = true;
    while (got < out.size()) {
      ssize_t n = ::read(fd, out.data() + got, out.size() - got);
      // A read interrupted by a signal is not an error, so the same read is retried.
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) {
        why = "read error";
        ok = false;
      }
      if (n <= 0) break;  // end of file early: the file shrank, keep what was there
      got += static_cast<std::size_t>(n);
    }
    out.resize(got);
  }
  ::close(fd);
  // After a read error any partial bytes are thrown away, so a caller never gets a truncated file
  // together with success.
  if (!ok) out.clear();
  return ok;
}

}  // namespace detail

// Turns ReadWholeFile's reason into this layer's reporting rule. The reason strings are compared
// literally, so a change of wording in ReadWholeFile must be matched here and in ReadFileBytes.
std::unique_ptr<Stream> Stream::Open(const std::string& path) {
  std::vector<std::uint8_t> bytes;
  std::string why;
  if (!detail::ReadWholeFile(path, bytes, why)) {
    // A missing file is the caller's to report; anything odd about an existing one is ours.
    if (why != "cannot open") ErrorMessage(path + ": " + why);
    return nullptr;
  }
  return FromBytes(std::move(bytes), path);
}

// The buffer is moved into the stream, and the position starts at 0.
std::unique_ptr<Stream> Stream::FromBytes(std::vector<std::uint8_t> bytes, std::string name) {
  auto s = std::make_unique<Stream>();
  s->data_ = std::move(bytes);
  s->name_ = std::move(name);
  return s;
}

void Stream::Seek(std::int64_t pos) {
  // With Size() 10, Seek(-3) gives 0 and Seek(25) gives 10, which is the end, where Eof() is true.
  pos_ = pos < 0 ? 0 : (pos > Size() ? Size() : pos);
}

// For "ab\r\n" this returns "ab" and leaves the position after the LF. At the end of the stream it
// returns empty, the same as an empty line, so callers check Eof().
std::string Stream::ReadLine() {
  std::string line;
  while (pos_ < Size()) {
    std::uint8_t c = data_[static_cast<std::size_t>(pos_++)];
    if (c == '\n' || c == 0) break;
    if (c != '\r') line.push_back(static_cast<char>(c));
  }
  return line;
}

// Returns 0 at the end of the stream; only Eof() tells that apart from a real zero byte.
std::uint8_t Stream::ReadByte() {
  std::uint8_t b = 0;
  ReadBytes(&b, 1);
  return b;
}

namespace {
// Little-endian value of `n` bytes; 0 (and the stream at its end) when short.
std::uint32_t ReadLE(Stream& s, int n) {
  std::uint8_t b[4] = {};
  if (s.ReadBytes(b, n) != n) return 0;
  std::uint32_t v = 0;
  // Builds the value from the highest-addressed byte down: bytes 34 12 with n 2 give 0x1234.
  for (int i = n - 1; i >= 0; --i) v = (v << 8) | b[i];
  return v;
}
}  // namespace

std::uint16_t Stream::ReadShort() {
  return static_cast<std::uint16_t>(ReadLE(*this, 2));
}
std::int32_t Stream::ReadInt() {
  return static_cast<std::int32_t>(ReadLE(*this, 4));
}
// bit_cast reuses the four bytes as an IEEE single without numeric conversion, so a short read
// gives 0.0f.
float Stream::ReadFloat() {
  return std::bit_cast<float>(ReadLE(*this, 4));
}

// With 3 bytes left, ReadString(10) returns those 3 and leaves the stream at its end. A length of
// 0 or less reads nothing.
std::string Stream::ReadString(std::int64_t length) {
  std::int64_t n = length <= 0 ? 0 : std::min(length, Size() - pos_);
  if (n == 0) return {};
  std::string s(reinterpret_cast<const char*>(data_.data()) + pos_, static_cast<std::size_t>(n));
  pos_ += n;
  return s;
}

// The ending NUL is consumed but not returned. When max_length is reached first, the position
// stops right after the last byte kept, before any NUL.
std::string Stream::ReadCString(std::int64_t max_length) {
  std::string s;
  while (pos_ < Size() && static_cast<std::int64_t>(s.size()) < max_length) {
    std::uint8_t c = data_[static_cast<std::size_t>(pos_++)];
    if (c == 0) break;
    s.push_back(static_cast<char>(c));
  }
  return s;
}

std::int64_t Stream::ReadBytes(void* dst, std::int64_t count) {
  std::int64_t left = Size() - pos_;
  if (count > left) {
    // A short read consumes what is there; the caller sees fewer bytes and Eof().
    count = left;
  }
  // This also covers a negative count and a stream already at its end, so memcpy never gets a size
  // of 0 or less.
  if (count <= 0) return 0;
  std::memcpy(dst, data_.data() + pos_, static_cast<std::size_t>(count));
  pos_ += count;
  return count;
}

// Same reporting rule as Stream::Open: nothing is said about a missing file, and anything else
// gets a message.
bool ReadFileBytes(const std::string& path, std::vector<std::uint8_t>& out) {
  std::string why;
  if (detail::ReadWholeFile(path, out, why)) return true;
  if (why != "cannot open") ErrorMessage(path + ": " + why);
  return false;
}

// Uses open and read directly, so no size bound, regular-file test or message applies. A read
// error just ends the bytes early.
bool ReadFileStart(const std::string& path, std::size_t n, std::vector<std::uint8_t>& out) {
  out.assign(n, 0);
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  std::size_t got = 0;
  while (got < n) {
    const ssize_t r = ::read(fd, out.data() + got, n - got);
    if (r < 0 && errno == EINTR) continue;
    if (r <= 0) break;
    got += static_cast<std::size_t>(r);
  }
  ::close(fd);
  out.resize(got);
  return true;
}

int FileType(const std::string& path) {
  std::error_code ec;
  // The error_code form turns a missing path into FILETYPE_NONE instead of throwing. status
  // follows symlinks, so a link to a folder counts as FILETYPE_DIR.
  fs::file_status st = fs::status(path, ec);
  if (ec) return FILETYPE_NONE;
  if (fs::is_regular_file(st)) return FILETYPE_FILE;
  if (fs::is_directory(st)) return FILETYPE_DIR;
  return FILETYPE_NONE;
}

std::string CurrentDir() {
  std::error_code ec;
  fs::path p = fs::current_path(ec);
  // generic_string gives forward slashes, like the other path helpers. An error gives the empty
  // string.
  return ec ? std::string() : p.generic_string();
}

bool ChangeDir(const std::string& path) {
  std::error_code ec;
  fs::current_path(path, ec);
  return !ec;
}

std::string ExtractDir(const std::string& path) {
  std::size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return "";
  // Only '/' separates: "/c.png" gives "/" so the root is kept, and "a/b/" gives "a/b".
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

std::string StripDir(const std::string& path) {
  std::size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string ExtractExt(const std::string& path) {
  std::size_t dot = path.find_last_of('.');
  std::size_t slash = path.find_last_of('/');
  // The dot must come after the last slash, so "a.d/file" gives "" rather than "d/file".
  // "c.tar.gz" gives "gz".
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return "";
  return path.substr(dot + 1);
}

std::string RealPath(const std::string& path) {
  std::error_code ec;
  fs::path abs = fs::absolute(path, ec);
  if (ec) return path;
  // weakly_canonical resolves the part that exists and normalises the rest, so paths not yet made
  // still work. If it fails, a purely lexical cleanup is used.
  fs::path norm = fs::weakly_canonical(abs, ec);
  if (ec) norm = abs.lexically_normal();
  return norm.generic_string();
}

std::string ExecutableDir() {
  std::error_code ec;
  // /proc/self/exe is the Linux link to the running binary. When it cannot be read, the current
  // directory is returned.
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (ec) return CurrentDir();
  return exe.parent_path().generic_string();
}

bool CreateDir(const std::string& path, bool recurse) {
  std::error_code ec;
  if (recurse) {
    fs::create_directories(path, ec);
  } else {
    fs::create_directory(path, ec);
  }
  // Success is judged by what exists afterwards, not by the error code. A folder that was already
  // there counts, while a plain file of that name does not.
  return FileType(path) == FILETYPE_DIR;
}

bool WritableDir(const std::string& dir, std::string& why) {
  // Making a file inside a folder needs both write and search permission. access checks them with
  // the real user and group IDs.
  if (access(dir.c_str(), W_OK | X_OK) == 0) return true;
  why = std::strerror(errno);
  return false;
}

std::vector<std::string> ListDir(const std::string& dir) {
  std::vector<std::string> names;
  std::error_code ec;
  // An error at open or during the iteration ends the listing, keeping the names gathered so far.
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec))
    names.push_back(it->path().filename().string());
  // Sorted by std::string's bytewise order, so "B" comes before "a".
  std::sort(names.begin(), names.end());
  return names;
}

bool DeleteFile(const std::string& path, std::string& why) {
  if (std::remove(path.c_str()) == 0) return true;
  why = std::strerror(errno);
  return false;
}

bool WriteTextFileCRLF(const std::string& path, const std::vector<std::string>& lines) {
  // Binary mode, so the "\r\n" written below reaches the file unchanged.
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) {
    ErrorMessage(path + ": cannot create (" + std::strerror(errno) + ")");
    return false;
  }
  bool ok = true;
  for (const std::string& line : lines) {
    // Once one write fails, the && skips every later write, though the loop still runs to its end.
    ok = ok && std::fwrite(line.data(), 1, line.size(), f) == line.size();
    ok = ok && std::fwrite("\r\n", 1, 2, f) == 2;
  }
  // fclose runs even after a failed write, so the handle is always released. Its result counts,
  // because buffered data may fail only when it is flushed here.
  ok = (std::fclose(f) == 0) && ok;
  if (!ok) ErrorMessage(path + ": write failed");
  return ok;
}

}  // namespace platform
