// Text and numbers for the script reader and read-outs: splitting at every
// separator, lenient integer/float parsing (0 when nothing parses, never an
// error) and printf-style formatting. Parsing is locale-independent.
#include "platform/text.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>

namespace platform {

std::vector<std::string> SplitString(const std::string& s, const std::string& sep) {
  std::vector<std::string> out;
  if (sep.empty()) {
    out.push_back(s);
    return out;
  }
  std::size_t start = 0;
  for (;;) {
    std::size_t hit = s.find(sep, start);
    if (hit == std::string::npos) break;
    out.push_back(s.substr(start, hit - start));
    start = hit + sep.size();
  }
  out.push_back(s.substr(start));
  return out;
}

namespace {

bool IsSpace(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

int DigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return 99;
}

// The longest prefix of s (from i) that reads as a decimal floating-point
// number: digits, optional fraction, optional exponent. Returns the end index,
// or `i` when there is no mantissa digit.
std::size_t ScanDecimal(const std::string& s, std::size_t i) {
  std::size_t p = i;
  std::size_t digits = 0;
  while (p < s.size() && s[p] >= '0' && s[p] <= '9') ++p, ++digits;
  if (p < s.size() && s[p] == '.') {
    ++p;
    while (p < s.size() && s[p] >= '0' && s[p] <= '9') ++p, ++digits;
  }
  if (digits == 0) return i;
  if (p < s.size() && (s[p] == 'e' || s[p] == 'E')) {
    std::size_t q = p + 1;
    if (q < s.size() && (s[q] == '+' || s[q] == '-')) ++q;
    std::size_t exp_start = q;
    while (q < s.size() && s[q] >= '0' && s[q] <= '9') ++q;
    if (q > exp_start) p = q;
  }
  return p;
}

template <typename T>
T ParseReal(const std::string& s) {
  std::size_t i = 0;
  while (i < s.size() && IsSpace(s[i])) ++i;
  bool negative = false;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
  std::size_t end = ScanDecimal(s, i);
  if (end == i) return T(0);
  T value = 0;
  auto res = std::from_chars(s.data() + i, s.data() + end, value, std::chars_format::general);
  if (res.ec == std::errc::result_out_of_range) {
    // Too large overflows to infinity, too small underflows to zero.
    std::size_t e = s.find_first_of("eE", i);
    bool tiny = e < end && s[e + 1] == '-';
    value = tiny ? T(0) : std::numeric_limits<T>::infinity();
  } else if (res.ec != std::errc()) {
    return T(0);
  }
  return negative ? -value : value;
}

}  // namespace

int ParseInt(const std::string& s) {
  std::size_t i = 0;
  while (i < s.size() && IsSpace(s[i])) ++i;
  bool negative = false;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
  int base = 10;
  if (i < s.size() && s[i] == '$') {
    base = 16;
    ++i;
  } else if (i < s.size() && s[i] == '%') {
    base = 2;
    ++i;
  }
  // 32-bit wrap-around on overflow ("$FFFFFFFF" is -1), computed unsigned.
  std::uint32_t v = 0;
  for (; i < s.size(); ++i) {
    int d = DigitValue(s[i]);
    if (d >= base) break;
    v = v * static_cast<std::uint32_t>(base) + static_cast<std::uint32_t>(d);
  }
  if (negative) v = 0u - v;
  return static_cast<int>(v);
}

float ParseFloat(const std::string& s) {
  return ParseReal<float>(s);
}
double ParseDouble(const std::string& s) {
  return ParseReal<double>(s);
}

std::string FormatInt(long long v) {
  return std::to_string(v);
}

std::string FormatFloat(float v) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%#.9g", static_cast<double>(v));
  return buf;
}

}  // namespace platform
