// The byte builders, file helpers and corpus index reading of byte_fixture.h.
#include "support/byte_fixture.h"

#include <bit>
#include <fstream>
#include <iterator>
#include <sstream>

#include "support/test_support.h"

namespace bytefix {

void PutU16(Bytes& b, std::uint16_t v) {
  // Low byte first, so 0x1234 is appended as 0x34, 0x12.
  b.push_back(static_cast<std::uint8_t>(v));
  b.push_back(static_cast<std::uint8_t>(v >> 8));
}
void PutU32(Bytes& b, std::uint32_t v) {
  // Byte i is v shifted right by 8·i, so 1 gives 01 00 00 00.
  for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
void PutF32(Bytes& b, float v) {
  // bit_cast keeps the IEEE bits, so any float value written here reads back exactly.
  PutU32(b, std::bit_cast<std::uint32_t>(v));
}
void PutStr(Bytes& b, const std::string& s) {
  b.insert(b.end(), s.begin(), s.end());
  b.push_back(0);
}

Bytes Cat(std::initializer_list<Bytes> parts) {
  Bytes out;
  for (const Bytes& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

Bytes ReadBytes(const std::string& path) {
  // A file that cannot be opened yields no bytes, because the stream iterator starts at its end.
  std::ifstream f(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

void WriteBytes(const std::string& path, const Bytes& bytes) {
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
}

std::string ModelsDir() {
  return testsupport::TestDataDir() + "/models";
}

std::vector<std::vector<std::string>> ReadTsv(const std::string& path) {
  std::vector<std::vector<std::string>> rows;
  std::ifstream f(path);
  // An empty line gives a row with no columns. A trailing tab adds no empty last column, since
  // getline stops at the end of the line.
  for (std::string line; std::getline(f, line);) {
    std::vector<std::string>& cols = rows.emplace_back();
    std::stringstream ss(line);
    for (std::string c; std::getline(ss, c, '\t');) cols.push_back(c);
  }
  return rows;
}

}  // namespace bytefix
