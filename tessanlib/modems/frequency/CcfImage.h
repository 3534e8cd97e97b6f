// The country configuration file (".ccf") of the Soren2 digital radio: four band slots in a fixed
// 76-byte image guarded by a CRC-32. A slot whose 16 bytes are all zero is empty; bands keep their
// slot, so deleting one leaves a gap that the next new band fills.
//
// Layout: "CCFG", 4 reserved bytes (kept), 4 slots of 16 bytes (u32 start Hz, u32 end Hz, u32
// spacing mask, 3 reserved bytes, i8 power code), then the CRC-32 of the first 72 bytes.
//
// Reading runs the checks in this order: length other than 76 (Length), magic (Magic), CRC (Crc).
// Band values are taken as they are: a loaded odd band is saved back unchanged.
//
// Thread safety: pure functions over values.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "tessanlib/modems/frequency/RadioImage.h"

namespace tessanlib::frequency {

// Spacing mask bits of a band.
inline constexpr std::uint32_t kMask25kHz = 1, kMask12_5kHz = 2, kMask20kHz = 4;

struct CCF_BAND {
  std::uint32_t start = 0;        // Hz
  std::uint32_t end = 0;          // Hz
  std::uint32_t spacingMask = 0;  // kMask25kHz | kMask12_5kHz | kMask20kHz
  std::array<std::uint8_t, 3> reserved{};
  std::int8_t maxPower = 0;  // dBm
  bool operator==(const CCF_BAND&) const = default;
  bool IsEmpty() const { return *this == CCF_BAND{}; }
};

// The editor's duplicate rule: every field but the reserved bytes.
inline bool SameBand(const CCF_BAND& a, const CCF_BAND& b) {
  return a.start == b.start && a.end == b.end && a.spacingMask == b.spacingMask && a.maxPower == b.maxPower;
}

inline constexpr std::size_t kCcfSlots = 4;
inline constexpr std::size_t kCcfBytes = 76;

struct CCF_IMAGE {
  std::array<std::uint8_t, 4> magic = {'C', 'C', 'F', 'G'};
  std::array<std::uint8_t, 4> reserved{};
  std::array<CCF_BAND, kCcfSlots> bands{};
  std::uint32_t crc = 0;
  bool operator==(const CCF_IMAGE&) const = default;

  // The first empty slot, if any.
  std::optional<std::size_t> FreeSlot() const;
};

// The file bytes with a freshly computed CRC, which is also stored in image.crc.
std::vector<std::uint8_t> SealCcfImage(CCF_IMAGE& image);
// out is written only when the result is Ok.
ImageCheck ParseCcfImage(std::span<const std::uint8_t> file, CCF_IMAGE& out);

}  // namespace tessanlib::frequency
