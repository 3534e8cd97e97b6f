/*
 * Writes frames that carry just a message number, and recovers the numbers from a byte stream by
 * checking length and CRC at each possible start. Both directions share the same CRC routine.
 */
#include "simulator/lib/ntrip/rtcm3frame.h"

namespace ferrox::sim::rtcm3 {

namespace {

constexpr unsigned char kPreamble = 0xD3;
constexpr std::size_t kHeader = 3;
constexpr std::size_t kCrc = 3;

}  // namespace

std::uint32_t Crc24q(std::string_view bytes) {
  // Bit 24 is set in the polynomial, so the XOR also clears the bit just shifted out.
  constexpr std::uint32_t kPoly = 0x1864CFB;
  std::uint32_t crc = 0;
  for (const char c : bytes) {
    crc ^= static_cast<std::uint32_t>(static_cast<unsigned char>(c)) << 16;
    for (int bit = 0; bit < 8; ++bit) {
      crc <<= 1;
      if (crc & 0x1000000) crc ^= kPoly;
    }
  }
  return crc & 0xFFFFFF;
}

std::string Frame(unsigned id) {
  // The number is left-aligned in two bytes: 1005 (0x3ED) becomes 0x3E 0xD0.
  const std::string body{static_cast<char>((id >> 4) & 0xFF), static_cast<char>((id & 0xF) << 4)};
  std::string frame{static_cast<char>(kPreamble), 0, static_cast<char>(body.size())};
  frame += body;
  const std::uint32_t crc = Crc24q(frame);
  for (const int shift : {16, 8, 0}) frame += static_cast<char>((crc >> shift) & 0xFF);
  return frame;
}

std::vector<unsigned> FrameIds(std::string_view bytes) {
  std::vector<unsigned> ids;
  std::size_t at = 0;
  // The shortest readable frame is 3 + 2 + 3 = 8 bytes.
  while (at + kHeader + 2 + kCrc <= bytes.size()) {
    if (static_cast<unsigned char>(bytes[at]) != kPreamble) {
      ++at;
      continue;
    }
    const std::size_t length = ((static_cast<unsigned char>(bytes[at + 1]) & 0x03) << 8) |
                               static_cast<unsigned char>(bytes[at + 2]);
    const std::size_t whole = kHeader + length + kCrc;
    if (length < 2 || at + whole > bytes.size()) {
      // Advance one byte, not a whole frame: this preamble may be payload, with a real frame
      // starting inside the claimed length.
      ++at;
      continue;
    }
    std::uint32_t crc = 0;
    for (std::size_t i = 0; i < kCrc; ++i) crc = (crc << 8) | static_cast<unsigned char>(bytes[at + kHeader + length + i]);
    if (crc != Crc24q(bytes.substr(at, kHeader + length))) {
      ++at;
      continue;
    }
    ids.push_back((static_cast<unsigned>(static_cast<unsigned char>(bytes[at + 3])) << 4) |
                  (static_cast<unsigned char>(bytes[at + 4]) >> 4));
    at += whole;
  }
  return ids;
}

}  // namespace ferrox::sim::rtcm3
