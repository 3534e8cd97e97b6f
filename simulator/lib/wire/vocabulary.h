// The simulated receiver's own wire vocabulary: the two-character ids it speaks with the checksum
// kind each id's frames carry, the message names that "em" takes for them, and the channel codes
// its compact forms give each signal slot. Written for the receiver's side alone, so the encoders
// never borrow the client library's tables and a wrong entry on either side shows in the bytes.
//
// Header-only and constexpr so that benchmarks, which do not link the simulator, frame the same.
//
// Thread safety: constant tables and pure functions.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace ferrox::sim::wire {

// Id characters as the receiver puts them on the wire: first character in the low byte.
constexpr std::uint16_t Id(char first, char second) {
  return static_cast<std::uint16_t>(static_cast<unsigned char>(first) |
                                    (static_cast<unsigned char>(second) << 8));
}

// What closes a frame after its body.
enum class Checksum : std::int8_t {
  kNone = 0,    // replies and a few text messages: nothing
  kBinary = 1,  // one byte of the 8-bit checksum
  kText = 2,    // "," and the 8-bit checksum in two hexadecimal digits
  kHex = 3,     // the 8-bit checksum in two hexadecimal digits
  kCrc16 = 4,   // the 16-bit CRC, low byte first
};

// The bytes a checksum kind adds after the body.
constexpr std::size_t ChecksumSize(Checksum c) {
  switch (c) {
    case Checksum::kBinary:
      return 1;
    case Checksum::kText:
      return 3;
    case Checksum::kHex:
      return 2;
    case Checksum::kCrc16:
      return 2;
    default:
      return 0;
  }
}

struct MessageRow {
  char first, second;
  Checksum checksum;
};

namespace detail {
using C = Checksum;
// clang-format off
inline constexpr MessageRow kMessages[] = {
    // Replies and the tagless frames.
    {'R', 'E', C::kNone}, {'E', 'R', C::kNone}, {'J', 'P', C::kNone},
    // Epoch markers: start (RT), end of data (ET), epoch end (EE).
    {'~', '~', C::kBinary}, {':', ':', C::kBinary}, {'|', '|', C::kBinary},
    // Time, position and quality.
    {'R', 'D', C::kBinary}, {'P', 'O', C::kBinary}, {'P', 'V', C::kBinary}, {'P', 'G', C::kBinary},
    {'D', 'P', C::kBinary}, {'S', 'G', C::kBinary}, {'P', 'I', C::kBinary}, {'T', 'T', C::kBinary},
    {'O', 'O', C::kBinary}, {'T', 'O', C::kBinary}, {'D', 'O', C::kBinary}, {'h', 'a', C::kBinary},
    {'B', 'L', C::kBinary}, {'A', 'V', C::kBinary}, {'X', 'S', C::kBinary}, {'V', '3', C::kBinary},
    {'V', '5', C::kBinary},
    // Satellites, classic form.
    {'S', 'I', C::kBinary}, {'N', 'N', C::kBinary}, {'S', 'S', C::kBinary}, {'E', 'C', C::kBinary},
    {'E', '1', C::kBinary}, {'E', '2', C::kBinary}, {'E', '3', C::kBinary}, {'E', 'L', C::kBinary},
    {'A', 'Z', C::kBinary}, {'T', 'C', C::kBinary},
    // Satellites, compact forms.
    {'r', 'd', C::kCrc16}, {'r', 'D', C::kCrc16}, {'r', 'L', C::kCrc16}, {'r', 'S', C::kCrc16},
    // Almanacs.
    {'G', 'A', C::kBinary}, {'N', 'A', C::kBinary}, {'L', 'A', C::kBinary}, {'B', 'A', C::kBinary},
    {'W', 'A', C::kBinary}, {'Q', 'A', C::kBinary}, {'I', 'A', C::kBinary},
    // UTC parameters.
    {'U', 'O', C::kBinary},
    // Links, services and devices.
    {'B', 's', C::kBinary}, {'L', 'B', C::kBinary}, {'S', '1', C::kBinary}, {'S', '2', C::kBinary},
    {'B', 'D', C::kBinary}, {'L', 'C', C::kBinary},
    // Text messages.
    {'X', 'X', C::kText}, {'R', 'K', C::kText}, {'A', 'B', C::kText}, {'D', 'L', C::kText},
    {'C', 'L', C::kText}, {'M', 'S', C::kText},
    // The receiver's hexadecimal-checked text.
    {'>', '>', C::kHex},
};
// clang-format on

struct Index {
  std::array<std::int8_t, 65536> kind{};
  constexpr Index() {
    for (auto& k : kind) k = -1;
    for (const MessageRow& r : kMessages) kind[Id(r.first, r.second)] = static_cast<std::int8_t>(r.checksum);
  }
};
}  // namespace detail

// Every id of the vocabulary.
constexpr const auto& Messages() {
  return detail::kMessages;
}

// The checksum kind of the id, or -1 for an id outside the vocabulary.
inline int ChecksumKindOf(std::uint16_t id) {
  static constexpr detail::Index kIndex;
  return kIndex.kind[id];
}

inline bool Knows(std::uint16_t id) {
  return ChecksumKindOf(id) >= 0;
}

// The id of a message name "wyn/XX" or "/msg/wyn/XX" (spaces around ignored); RT, ET and EE name
// the epoch markers. 0 for any other form.
inline std::uint16_t IdByName(std::wstring_view name) {
  while (!name.empty() && name.front() == L' ') name.remove_prefix(1);
  while (!name.empty() && name.back() == L' ') name.remove_suffix(1);
  if (name.starts_with(L"/msg/")) name.remove_prefix(5);
  if (!name.starts_with(L"wyn/")) return 0;
  name.remove_prefix(4);
  if (name.size() != 2 || name[0] > 0x7F || name[1] > 0x7F) return 0;
  if (name == L"RT") return Id('~', '~');
  if (name == L"ET") return Id(':', ':');
  if (name == L"EE") return Id('|', '|');
  return Id(static_cast<char>(name[0]), static_cast<char>(name[1]));
}

}  // namespace ferrox::sim::wire
