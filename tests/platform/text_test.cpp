// Splitting, number parsing and formatting as the script reader and read-outs use them.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/text.h"

using platform::FormatFloat;
using platform::ParseFloat;
using platform::ParseInt;
using platform::SplitString;

// Splits at each occurrence of the separator, so doubled separators and ones at either end give
// empty fields; empty input gives one empty field, and an empty separator returns the input whole.
TEST(SplitString, EverySeparatorCounts) {
  struct Case {
    const char* in;
    const char* sep;
    std::vector<std::string> out;
  };
  const Case cases[] = {
      {"EVENT 30 scene 1", " ", {"EVENT", "30", "scene", "1"}},
      {"EVENT  30", " ", {"EVENT", "", "30"}},
      {"", " ", {""}},
      {" a ", " ", {"", "a", ""}},
      {"a\tb c", " ", {"a\tb", "c"}},
      {"a--b----c", "--", {"a", "b", "", "c"}},
      {"abc", "", {"abc"}},
  };
  for (const Case& c : cases) EXPECT_EQ(SplitString(c.in, c.sep), c.out) << '"' << c.in << '"';
}

// After spaces and a sign, '$' reads hex and '%' binary; reading stops at the first digit not
// valid for the base ("%102" is binary 10, that is 2), no digits give 0, and "$FFFFFFFF" wraps to
// -1.
TEST(ParseInt, PrefixesSignsAndJunk) {
  struct Case {
    const char* in;
    int out;
  };
  const Case cases[] = {
      {"42", 42},
      {"$FF", 255},
      {"$ff", 255},
      {"%101", 5},
      {"  -12abc", -12},
      {"abc", 0},
      {"", 0},
      {"+7", 7},
      {"-$10", -16},
      {"%102", 2},
      {"$", 0},
      {"1.9", 1},
      {"- 5", 0},
      {"$FFFFFFFF", -1},
      {"2147483647", 2147483647},
      {"-2147483648", -2147483647 - 1},
  };
  for (const Case& c : cases) EXPECT_EQ(ParseInt(c.in), c.out) << '"' << c.in << '"';
}

// Only decimal forms are read: inf, nan and hex read 0, an exponent without digits is ignored, too
// small a value reads 0 and too large reads infinity.
TEST(ParseFloat, DecimalFormsOnly) {
  struct Case {
    const char* in;
    float out;
  };
  const Case cases[] = {
      {"30", 30.0f},     {"  -1.5", -1.5f}, {"0.01", 0.01f}, {"2.5e2", 250.0f}, {"1E-2x", 0.01f},
      {".5", 0.5f},      {"5.", 5.0f},      {"abc", 0.0f},   {"", 0.0f},        {"1e", 1.0f},
      {"-", 0.0f},       {"inf", 0.0f},     {"nan", 0.0f},   {"0x10", 0.0f},    {"+3", 3.0f},
      {"9000", 9000.0f}, {"1e-60", 0.0f},
  };
  for (const Case& c : cases) EXPECT_EQ(ParseFloat(c.in), c.out) << '"' << c.in << '"';
  EXPECT_TRUE(std::isinf(ParseFloat("1e60")));
  EXPECT_EQ(platform::ParseDouble("0.1"), 0.1);
}

// FormatFloat prints nine significant digits, switching to exponent form for large values.
TEST(FormatNumbers, PrintfForms) {
  EXPECT_EQ(FormatFloat(2.0f), "2.00000000");
  EXPECT_EQ(FormatFloat(0.5f), "0.500000000");
  EXPECT_EQ(FormatFloat(-1.0e10f), "-1.00000000e+10");
  EXPECT_EQ(FormatFloat(1.0f / 3.0f), "0.333333343");
  EXPECT_EQ(platform::FormatInt(-42), "-42");
  EXPECT_EQ(platform::FormatInt(9000000000LL), "9000000000");
}
