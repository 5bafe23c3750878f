// Shared by the model reader tests: little-endian byte building for hand-made
// fixtures, whole-file reads and writes, and the model corpus's folder and
// tab-separated index files.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

namespace bytefix {

using Bytes = std::vector<std::uint8_t>;

// Numbers are appended little-endian, as the model files store them.
void PutU16(Bytes& b, std::uint16_t v);
void PutU32(Bytes& b, std::uint32_t v);
void PutF32(Bytes& b, float v);
void PutStr(Bytes& b, const std::string& s);  // with its terminating zero
Bytes Cat(std::initializer_list<Bytes> parts);

Bytes ReadBytes(const std::string& path);
void WriteBytes(const std::string& path, const Bytes& bytes);

std::string ModelsDir();  // <testdata>/models
// Rows of a tab-separated file, split into columns (none when it is missing).
std::vector<std::vector<std::string>> ReadTsv(const std::string& path);

}  // namespace bytefix
