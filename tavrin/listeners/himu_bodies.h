// The body of the receiver's inertial-unit message LC (27 bytes, little-endian): a byte, three
// angles in radians and a word, then 12 bytes not read.
//
// Thread safety: pure functions.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace corvel::bodies {

inline constexpr std::size_t kLCLength = 27;
using LCBody = std::array<std::uint8_t, kLCLength>;

struct HIMU_SAMPLE {
  float heading = 0;  // pi minus the body's first angle, not reduced to a range
  float tilt1 = 0;    // the second angle, sign reversed
  float tilt2 = 0;    // the third angle, sign reversed
  std::int16_t word = 0;
  std::uint8_t byte = 0;
};

HIMU_SAMPLE DecodeLC(const LCBody& body);

}  // namespace corvel::bodies
