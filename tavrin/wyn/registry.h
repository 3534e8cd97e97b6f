// The WYN message registry: every known message id with the checksum kind its frames carry, whether
// it is binary, and its output order key.
//
// A message id is 16 bits: the first id character in the low byte, the second in the high byte
// (RE is 0x4552). Lookups go through a flat table indexed by the id, so the stream scanner pays one
// load per candidate position.
//
// Thread safety: the registry is built once (thread-safe one-time initialisation) and is read-only
// afterwards; every member may be called from any thread.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "pellard/ustring.h"

namespace corvel {

// Thread safety: read-only after construction; Instance() builds the shared one exactly once.
class CZqvMessageRegistry {
 public:
  struct MESSAGE_INFO {
    std::uint16_t id = 0;
    int checksum = 0;       // checksum kind 0-4 (see the framing in dispatcher.h)
    int binary = 0;         // 1 for kinds 1, 3 and 4
    std::int8_t order = 0;  // output order key: lower switches on first
  };

  // The shared registry filled from the fixed table.
  static const CZqvMessageRegistry& Instance();

  CZqvMessageRegistry();

  const MESSAGE_INFO* Find(std::uint16_t id) const {
    const std::uint8_t i = m_index[id];
    return i == kNone ? nullptr : &m_entries[i];
  }
  // The checksum kind of the id, or -1 when the id is not registered.
  int KindOf(std::uint16_t id) const {
    const std::uint8_t i = m_index[id];
    return i == kNone ? -1 : m_entries[i].checksum;
  }
  std::size_t Size() const { return m_entries.size(); }
  const std::vector<MESSAGE_INFO>& Entries() const { return m_entries; }

  static constexpr std::uint16_t MakeId(unsigned char first, unsigned char second) {
    return static_cast<std::uint16_t>(first | (second << 8));
  }

  // The id of a message name "wyn/XX" (also "/msg/wyn/XX", spaces around ignored); "RT", "ET" and
  // "EE" name the epoch markers ~~, :: and ||. 0 for a name of any other form.
  static std::uint16_t GetIdByName(std::wstring_view name);
  // Strict order by the order key; an unregistered id counts as key 0.
  static bool LessByOrder(std::uint16_t first, std::uint16_t second);
  static bool LessByOrder(const pellard::ustring& first, const pellard::ustring& second);

 private:
  static constexpr std::uint8_t kNone = 0xFF;
  std::vector<MESSAGE_INFO> m_entries;
  std::array<std::uint8_t, 65536> m_index;
};

}  // namespace corvel
