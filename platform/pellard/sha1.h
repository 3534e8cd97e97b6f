// SHA-1 digests (check values of configuration files).
//
// Thread safety: pure functions.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace pellard {

// The 20 digest bytes of the buffer. Raises CWinException 1359 when the crypto library fails.
std::vector<std::uint8_t> CalculateSHA1HashValue(std::span<const std::uint8_t> bytes);
// The same over a byte string (for instance ustring::toUtf16LE()).
std::vector<std::uint8_t> CalculateSHA1HashValue(std::string_view bytes);

}  // namespace pellard
