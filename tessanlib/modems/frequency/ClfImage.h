// The channel-list files of the Vimbra light UHF radio: the band file (".rclf": up to six bands
// and a default channel) and the channel file (".dclf": callsign, serial and channels). Both are
// little-endian images closed by a CRC-32 and stored as hexadecimal text (pellard::Bin2Hex,
// upper-case pairs, no separators, no line end: the radio driver sends the text as one command
// line). The reader takes either letter case and one trailing CR LF.
//
// RCLF: "RCLF", version (1, or 3 when a band edge is above 470 MHz), band count, 16 bytes serial,
// the default channel, the bands (16 bytes each), CRC. DCLF: "DCLF", version (1, or 3 when a
// channel is above 470 MHz), channel count, 16 bytes serial, 32 bytes callsign, the channels
// (8 bytes each), CRC. A DCLF written with an empty serial carries kDefaultModemSerial, and a file
// carrying it reads back with an empty serial.
//
// Read checks in order: the text is hexadecimal (NotHex), the image has its header (Length), the
// version is at most 3 (Version), the magic (Magic), the length matches the count (Count), the CRC
// (Crc). A file longer than the largest text of its kind fails on Length before anything else.
//
// Thread safety: constant tables and pure functions.
#pragma once

#include <pellard/ustring.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "sendrel/radiofiles/ClfSpacing.h"
#include "tessanlib/modems/frequency/RadioImage.h"

namespace tessanlib::frequency {

// The spacings (codes, widths, texts) are the radio files' own, shared with the radio drivers.
using sendrel::ClfSpacing;
using sendrel::ClfSpacingText;
using sendrel::FindClfSpacing;
using sendrel::kClfSpacings;
// Lists and check boxes show the spacings in this order; the channel drop-down in the second.
inline constexpr std::array<int, 5> kClfListOrder = {0, 1, 4, 2, 3};
inline constexpr std::array<int, 5> kClfComboOrder = {0, 2, 1, 3, 4};

// The typed frequency lies on the spacing's grid (a code outside the table has none).
bool OnClfGrid(std::uint32_t hz, int code);
// A channel the radio may refuse: above 470 MHz, or off the whole spacing.
bool ClfChannelNeedsWarning(std::uint32_t hz, int code);

inline constexpr std::uint16_t kClfFreeChannelScan = 0x8000;
inline constexpr std::uint32_t kClfVersionLimitHz = 470000000;
// What the channel and band dialogs accept.
inline constexpr double kClfLowestMHz = 400.0, kClfHighestMHz = 473.0;

struct CLF_CHANNEL {
  std::uint32_t frequency = 0;  // Hz
  std::uint16_t flags = 0;      // kClfFreeChannelScan; any non-zero value reads as on
  std::uint8_t spacing = 0;     // code
  std::uint8_t power = 0;       // dBm
  bool operator==(const CLF_CHANNEL&) const = default;
};

inline bool SameChannel(const CLF_CHANNEL& a, const CLF_CHANNEL& b) {
  return a.frequency == b.frequency && a.spacing == b.spacing;
}

struct RCLF_BAND {
  std::uint32_t start = 0;  // Hz
  std::uint32_t end = 0;    // Hz
  std::uint32_t spacingMask = 0;
  std::array<std::uint8_t, 3> reserved{};
  std::uint8_t maxPower = 0;  // dBm
  bool operator==(const RCLF_BAND&) const = default;
};

// The duplicate rule of the band editor: every field but the reserved bytes.
inline bool SameBand(const RCLF_BAND& a, const RCLF_BAND& b) {
  return a.start == b.start && a.end == b.end && a.spacingMask == b.spacingMask && a.maxPower == b.maxPower;
}
// The default channel lies in the band, within its power and at one of its spacings.
bool ChannelFitsBand(const CLF_CHANNEL& channel, const RCLF_BAND& band);

inline constexpr std::size_t kRclfMaxBands = 6;
inline constexpr std::size_t kDclfMaxChannels = 255;
inline constexpr std::size_t kClfSerialBytes = 16;
inline constexpr std::size_t kDclfCallsignBytes = 32;
inline constexpr std::size_t kRclfHeaderBytes = 30;
inline constexpr std::size_t kDclfHeaderBytes = 54;
// The longest text of each kind, a trailing CR LF included.
inline constexpr std::size_t kRclfMaxText = 2 * (kRclfHeaderBytes + 16 * kRclfMaxBands + 4) + 2;
inline constexpr std::size_t kDclfMaxText = 2 * (kDclfHeaderBytes + 8 * kDclfMaxChannels + 4) + 2;

inline constexpr std::wstring_view kDefaultModemSerial = L"FXR0000000001";

struct RclfContent {
  std::uint8_t version = 1;  // as read; the writer decides it from the bands
  pellard::ustring serial;
  CLF_CHANNEL defaultChannel;
  std::vector<RCLF_BAND> bands;
};

struct DclfContent {
  std::uint8_t version = 1;
  pellard::ustring serial;  // empty for the default serial
  pellard::ustring callsign;
  std::vector<CLF_CHANNEL> channels;
};

// The images (raising pellard::CWinException 87 past the count limit) and their text form.
std::vector<std::uint8_t> BuildRclfImage(const RclfContent& content);
std::vector<std::uint8_t> BuildDclfImage(const DclfContent& content);
std::string ClfText(std::span<const std::uint8_t> image);

// The file's bytes (its text) to content; out is written only when the result is Ok.
ImageCheck ParseRclfFile(std::span<const std::uint8_t> file, RclfContent& out);
ImageCheck ParseDclfFile(std::span<const std::uint8_t> file, DclfContent& out);

}  // namespace tessanlib::frequency
