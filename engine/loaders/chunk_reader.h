// ChunkReader: a bounded little-endian cursor over a model file held in
// memory, for the chunked binary formats (3DS, B3D). Every read checks the bytes
// left and fails instead of reading past the end; the cursor never leaves
// 0..Size().
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>

namespace corvane {

class ChunkReader {
 public:
  explicit ChunkReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

  std::size_t Size() const { return bytes_.size(); }
  std::size_t Pos() const { return pos_; }
  bool Eof() const { return pos_ >= bytes_.size(); }
  // Bytes between the cursor and `limit` (clamped to the end of the data).
  std::size_t Left(std::size_t limit) const {
    const std::size_t end = limit < bytes_.size() ? limit : bytes_.size();
    return end > pos_ ? end - pos_ : 0;
  }
  void Seek(std::size_t pos) { pos_ = pos < bytes_.size() ? pos : bytes_.size(); }

  bool ReadU16(std::uint16_t& v) {
    if (Left(Size()) < 2) return false;
    v = U16Unchecked();
    return true;
  }
  bool ReadU32(std::uint32_t& v) {
    if (Left(Size()) < 4) return false;
    v = U32At(pos_);
    pos_ += 4;
    return true;
  }
  bool ReadF32(float& v) {
    std::uint32_t bits = 0;
    if (!ReadU32(bits)) return false;
    v = std::bit_cast<float>(bits);
    return true;
  }
  // Unchecked reads for loops whose extent was checked once with Left().
  std::uint16_t U16Unchecked() {
    const auto v = static_cast<std::uint16_t>(bytes_[pos_] | (bytes_[pos_ + 1] << 8));
    pos_ += 2;
    return v;
  }
  std::int32_t I32Unchecked() {
    const auto v = static_cast<std::int32_t>(U32At(pos_));
    pos_ += 4;
    return v;
  }
  // The bytes from the cursor to the end.
  const std::uint8_t* Here() const { return bytes_.data() + pos_; }
  // The next four bytes as a little-endian number without moving; 0 when
  // fewer are left.
  std::uint32_t PeekU32() const { return Left(Size()) < 4 ? 0 : U32At(pos_); }
  float F32Unchecked() {
    const float v = std::bit_cast<float>(U32At(pos_));
    pos_ += 4;
    return v;
  }

  // The little-endian number in the 4 bytes at `p`: one 4-byte load on
  // little-endian machines (the byte-wise form is not always merged by the
  // compiler, and these reads are the readers' inner loops).
  static std::uint32_t U32Le(const std::uint8_t* p) {
    std::uint32_t v;
    std::memcpy(&v, p, 4);
    if constexpr (std::endian::native == std::endian::big)
      v = (v >> 24) | ((v >> 8) & 0xFF00u) | ((v << 8) & 0xFF0000u) | (v << 24);
    return v;
  }

  // A zero-terminated string of at most `max_length` characters that must end
  // before `limit`. The cursor moves past the terminator, or to where reading
  // stopped. `terminated` tells whether a NUL was found in range.
  std::string ReadCString(std::size_t limit, std::size_t max_length, bool& terminated) {
    const std::size_t left = Left(limit);
    const std::size_t span = left < max_length ? left : max_length;
    const std::uint8_t* start = bytes_.data() + pos_;
    std::size_t n = 0;
    while (n < span && start[n] != 0) ++n;
    terminated = n < span;
    std::string s(reinterpret_cast<const char*>(start), n);
    pos_ += terminated ? n + 1 : n;
    return s;
  }

 private:
  std::uint32_t U32At(std::size_t p) const { return U32Le(bytes_.data() + p); }

  std::span<const std::uint8_t> bytes_;
  std::size_t pos_ = 0;
};

}  // namespace corvane
