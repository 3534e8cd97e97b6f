// Decoders of the receiver's baseline messages: the BL vector (three doubles) and the AB text
// (comma-separated; field 4 "V" marks a vector whose components are fields 6, 7 and 8).
//
// Thread safety: pure functions.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

namespace corvel::bodies {

inline constexpr std::size_t kBLLength = 33;

// The length of the baseline vector a BL (exactly 33 bytes) or AB message carries; empty for any
// other message, a BL of another length, an AB without a vector, or a length that is not a number.
std::optional<double> BaselineLength(std::uint16_t id, const std::uint8_t* body, std::size_t length);

}  // namespace corvel::bodies
