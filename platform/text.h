// Text and numbers as the show's script and read-outs need them.
#pragma once

#include <string>
#include <vector>

namespace platform {

// Splits at every occurrence of `sep`: "a  b" with " " gives "a", "", "b".
std::vector<std::string> SplitString(const std::string& s, const std::string& sep);

// Leading spaces, optional sign, then decimal digits up to the first other
// character; "$" reads hexadecimal and "%" binary digits. 0 when nothing parses.
int ParseInt(const std::string& s);
// Optional sign, digits, optional fraction and exponent; 0 when nothing parses.
float ParseFloat(const std::string& s);
double ParseDouble(const std::string& s);

std::string FormatInt(long long v);
std::string FormatFloat(float v);  // "%#.9g": nine significant digits, point and zeros kept

}  // namespace platform
