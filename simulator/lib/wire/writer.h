// Little-endian field writers for the simulated receiver's message bodies (IEEE single and double
// precision for reals), appending to a byte vector.
//
// Header-only (see vocabulary.h).
//
// Thread safety: pure functions.
#pragma once

#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

#include "simulator/lib/wire/vocabulary.h"

namespace ferrox::sim {

using Bytes = std::vector<std::uint8_t>;

namespace body {

using wire::Id;

inline void U8(Bytes& b, unsigned v) {
  b.push_back(static_cast<std::uint8_t>(v));
}
inline void U16(Bytes& b, unsigned v) {
  U8(b, v & 0xFF);
  U8(b, (v >> 8) & 0xFF);
}
inline void U32(Bytes& b, std::uint32_t v) {
  U16(b, v & 0xFFFF);
  U16(b, v >> 16);
}
inline void U64(Bytes& b, std::uint64_t v) {
  U32(b, static_cast<std::uint32_t>(v));
  U32(b, static_cast<std::uint32_t>(v >> 32));
}
inline void I16(Bytes& b, int v) {
  U16(b, static_cast<std::uint16_t>(static_cast<std::int16_t>(v)));
}
inline void I32(Bytes& b, std::int32_t v) {
  U32(b, static_cast<std::uint32_t>(v));
}
inline void F32(Bytes& b, float f) {
  std::uint32_t bits;
  std::memcpy(&bits, &f, sizeof bits);
  U32(b, bits);
}
inline void F64(Bytes& b, double d) {
  std::uint64_t bits;
  std::memcpy(&bits, &d, sizeof bits);
  U64(b, bits);
}
inline Bytes Text(std::string_view s) {
  return Bytes(s.begin(), s.end());
}

}  // namespace body

}  // namespace ferrox::sim
