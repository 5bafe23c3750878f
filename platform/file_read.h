// Private to the platform layer: reading a whole file into memory with a size
// bound, reporting why it failed so each caller can word its own message.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace platform::detail {

constexpr std::int64_t kMaxFileBytes = std::int64_t{1} << 30;  // 1 GiB

// True with the file's bytes in `out`; false with a short reason in `why`
// ("cannot open", "not a regular file", "larger than 1 GiB", "read error").
bool ReadWholeFile(const std::string& path, std::vector<std::uint8_t>& out, std::string& why);

}  // namespace platform::detail
