// The dealer configuration file (".dcf") of the Soren2 digital radio: a callsign and at most 64
// channels in fixed-width little-endian fields guarded by a CRC-32.
//
// Layout: "DCFG", u16 reserved (0), u16 count n, 32 bytes callsign (UTF-8, zero-padded), n
// channels of 8 bytes (u32 Hz, u16 reserved, i8 spacing code, i8 power code), then the CRC-32 of
// everything before it; 44 + 8n bytes.
//
// Reading runs the checks in this order: longer than 556 bytes (Length), magic (Magic), count
// above 64 (Count), CRC (Crc). A file shorter than its count needs reads as zero bytes where its
// data is missing, and the CRC then decides.
//
// Thread safety: pure functions.
#pragma once

#include <pellard/ustring.h>

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "tessanlib/modems/frequency/RadioImage.h"

namespace tessanlib::frequency {

struct DCF_CHANNEL {
  std::uint32_t frequency = 0;  // Hz
  std::uint16_t reserved = 0;   // kept as loaded
  std::int8_t spacing = 0;      // 0 = 25 kHz, 1 = 12.5 kHz, 2 = 20 kHz
  std::int8_t power = 0;        // dBm
  bool operator==(const DCF_CHANNEL&) const = default;
};

// One radio channel is one frequency at one spacing; the power does not make another channel.
inline bool SameChannel(const DCF_CHANNEL& a, const DCF_CHANNEL& b) {
  return a.frequency == b.frequency && a.spacing == b.spacing;
}

inline constexpr std::size_t kDcfMaxChannels = 64;
inline constexpr std::size_t kDcfCallsignBytes = 32;
inline constexpr std::size_t kDcfHeaderBytes = 40;
inline constexpr std::size_t kDcfMaxBytes = kDcfHeaderBytes + 8 * kDcfMaxChannels + 4;  // 556

struct DcfContent {
  pellard::ustring callsign;
  std::vector<DCF_CHANNEL> channels;
};

// Raises pellard::CWinException 87 for more than 64 channels, which no file can hold.
std::vector<std::uint8_t> BuildDcfImage(std::wstring_view callsign, std::span<const DCF_CHANNEL> channels);
// out is written only when the result is Ok.
ImageCheck ParseDcfImage(std::span<const std::uint8_t> file, DcfContent& out);

}  // namespace tessanlib::frequency
