/*
 * Computes the CRC-16 one byte at a time through a table of 256 precomputed remainders; Fold keeps
 * no state, so a long input can be split anywhere if each result seeds the next call.
 */
#include "rcvlib/zqv/checksum.h"

#include <array>

namespace corvel {

namespace {

// Built on first use; a function-local static makes the one-time construction thread-safe.
const std::array<std::uint16_t, 256>& Crc16Table() {
  static const std::array<std::uint16_t, 256> table = [] {
    std::array<std::uint16_t, 256> t{};
    for (unsigned i = 0; i < 256; ++i) {
      unsigned r = i << 8;
      for (int bit = 0; bit < 8; ++bit) r = (r & 0x8000u) ? ((r << 1) ^ 0x1021u) : (r << 1);
      // The shifts push bits above bit 15; the cast drops them.
      t[i] = static_cast<std::uint16_t>(r);
    }
    return t;
  }();
  return table;
}

}  // namespace

std::uint16_t CChecksum16::Fold(std::uint16_t crc, const std::uint8_t* data, std::size_t length) {
  const auto& t = Crc16Table();
  for (std::size_t i = 0; i < length; ++i)
    crc = static_cast<std::uint16_t>(t[((crc >> 8) ^ data[i]) & 0xFFu] ^ (crc << 8));
  return crc;
}

}  // namespace corvel
