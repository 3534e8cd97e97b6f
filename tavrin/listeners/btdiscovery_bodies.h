// The receiver's BD report of one Bluetooth device found by an inquiry: two counters (equal on
// the last device of the reply), the address (six bytes, most significant first), the class of
// device (little-endian), a counted UTF-8 name, RSSI and signal quality. The body is exactly 15
// bytes plus the name.
//
// Thread safety: pure functions.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

#include "pellard/ustring.h"

namespace corvel::bodies {

struct BD_REPORT {
  std::uint64_t address = 0;  // 48 bits
  std::uint32_t classOfDevice = 0;
  pellard::ustring name;
  std::int32_t rssi = 0;  // dBm
  std::uint32_t signalQuality = 0;
  bool last = false;  // the counters are equal
};

// Empty for a body of the wrong length.
std::optional<BD_REPORT> ParseBD(const std::uint8_t* body, std::size_t length);

}  // namespace corvel::bodies
