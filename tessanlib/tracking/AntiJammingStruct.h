// What the advanced tracking page reads for the anti-jamming dialog and writes back on the
// sheet's OK: the mode, whether the board offers the manual channel choice, and per channel its
// switch and whether the receiver answered it (only an answered channel is offered and written).
//
// Thread safety: a value.
#pragma once

#include <array>

#include "rcvlib/zqv/enums.h"

struct AntiJammingStruct {
  // The channels in the order they are read and written.
  enum EChannel { GPS_L1, GPS_L2, GPS_L5, GLONASS_L1, GLONASS_L2, CHANNEL_COUNT };

  corvel::zqv::AntiJamming::EAntiJamming mode = corvel::zqv::AntiJamming::AUTO;  // ajm/mode
  bool manualBoard = false;  // the board is "HZ5" or "H2Z5"
  std::array<bool, CHANNEL_COUNT> on{};       // ajm/chan/gps/l1 ... ajm/chan/gln/l2
  std::array<bool, CHANNEL_COUNT> present{};  // the receiver answered the channel

  bool AnyPresent() const {
    for (const bool p : present) {
      if (p) return true;
    }
    return false;
  }

  friend bool operator==(const AntiJammingStruct&, const AntiJammingStruct&) = default;
};
