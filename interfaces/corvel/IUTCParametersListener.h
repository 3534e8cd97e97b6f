// The receiver's GPS UTC parameters ("wyn/UO"), one record per message. Consumers take the
// reference week and the leap-second count from each record to fill the leap-second table of the
// almanac storage.
//
// Thread safety: OnMessage runs on the receiver's I/O thread, GetNextUTCParameters and Reset on
// client threads, all under the listener's own lock. Records are values.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>

#include "corvel/IListener.h"

namespace corvel {

class IUTCParametersListener : public virtual IListener {
 public:
  // The message body exactly as received (23 bytes, little-endian).
  struct UTC_PARAMETERS {
    static constexpr std::size_t kLength = 23;
    std::array<std::uint8_t, kLength> bytes{};

    // GPS week number of the parameters, as the receiver sends it.
    std::uint16_t weekNumber() const { return static_cast<std::uint16_t>(bytes[16] | (bytes[17] << 8)); }
    // GPS time minus UTC, seconds.
    std::int8_t leapSeconds() const { return static_cast<std::int8_t>(bytes[18]); }

    bool operator==(const UTC_PARAMETERS&) const = default;
  };

  ~IUTCParametersListener() override = default;

  // The oldest queued record; false, leaving the argument alone, when the queue is empty.
  virtual bool GetNextUTCParameters(UTC_PARAMETERS& out) = 0;

  // capacity: the most records queued (the oldest go first).
  static std::shared_ptr<IUTCParametersListener> CreateInstance(unsigned capacity);
};

using IUTCParametersListenerPtr = std::shared_ptr<IUTCParametersListener>;

}  // namespace corvel
