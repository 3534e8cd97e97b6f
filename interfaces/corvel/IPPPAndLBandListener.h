// The receiver's precise-point-positioning services and its L-band receiver, epoch by epoch: the
// LB block (carried undecoded), one status entry per correction service (S1) and one entry per
// service subscription (S2). One record is queued per epoch that brought any of them.
//
// The records are plain values: copyable, assignable.
//
// Thread safety: OnMessage runs on the receiver's I/O thread, GetNextStatus and Reset on client
// threads, all under the listener's own lock.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "corvel/IListener.h"
#include "pellard/ustring.h"

namespace corvel {

class IPPPAndLBandListener : public virtual IListener {
 public:
  static constexpr std::size_t kLBandLength = 25;

  // One correction service. A field the receiver did not send keeps its "not reported" value.
  struct SERVICE_STATUS {
    std::uint8_t service = 0;
    std::uint32_t status = 0xFFFFFFFF;  // status bit mask
    std::uint16_t solutionMode = 0xFFFF;
    std::uint16_t stationId = 0xFFFF;
    std::uint16_t goodMessages = 0xFFFF;
    std::uint16_t badMessages = 0xFFFF;
    std::int16_t sourceId = 0x7FFF;
    bool operator==(const SERVICE_STATUS&) const = default;
  };

  // One service subscription.
  struct SUBSCRIPTION {
    static constexpr std::uint16_t FLAG_DISABLED = 1u << 14;
    static constexpr std::uint16_t FLAG_REMAINING = 1u << 15;  // expiration is a remaining time

    std::uint8_t service = 0;
    std::uint16_t flags = 0;
    std::uint32_t expiration = 0;  // seconds: remaining, or after 2000-01-01 00:00
    pellard::ustring identifier;
    pellard::ustring engineVersion;
    bool operator==(const SUBSCRIPTION&) const = default;
  };

  struct STATUS {
    bool lbandValid = false;
    std::array<std::uint8_t, kLBandLength> lband{};  // all zero when lbandValid is clear
    std::vector<SERVICE_STATUS> services;
    std::vector<SUBSCRIPTION> subscriptions;

    bool IsEmpty() const { return !lbandValid && services.empty() && subscriptions.empty(); }
    bool operator==(const STATUS&) const = default;
  };

  ~IPPPAndLBandListener() override = default;

  // The oldest queued record; false when the queue is empty.
  virtual bool GetNextStatus(STATUS& out) = 0;

  // capacity: the most records queued; period: seconds between the messages asked of the
  // receiver, 0 asks without a period.
  static std::shared_ptr<IPPPAndLBandListener> CreateInstance(unsigned capacity, double period);
};

using IPPPAndLBandListenerPtr = std::shared_ptr<IPPPAndLBandListener>;

}  // namespace corvel
