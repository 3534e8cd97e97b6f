// Default time-outs and periods of the system, in milliseconds, in one place.
//
// All of them are measured on pellard's Clock, so tests drive them on a ManualClock and end-to-end
// runs shrink them with a ScaledClock; nothing here needs to change for a test.
//
// Thread safety: constants.
#pragma once

#include <cstdint>

namespace pellard::Timeouts {

// A command's reply time-out when the caller gives none: factor * (transfer time of 255 bytes
// + kReplyBaseMs).
inline constexpr std::uint32_t kReplyFactor = 5;
inline constexpr std::uint32_t kReplyBaseMs = 3000;
constexpr std::uint32_t DefaultReply(std::uint32_t transferTime255Ms, std::uint32_t factor = kReplyFactor) {
  return factor * (transferTime255Ms + kReplyBaseMs);
}
// How long a finished reply is kept for its requester.
inline constexpr std::uint32_t kReplyKeepMs = 10000;
// Each reply piece restarts a command's time-out; a command whose pieces keep coming ends all the
// same once this many of its time-outs have passed since it was sent.
inline constexpr std::uint32_t kReplyTotalFactor = 20;

// A reply wait past its time-out asks the session again after kIoPollMs (the receiver's I/O thread
// has no poll: it wakes for events and its deadlines); the sweep of kept replies; start-up wait.
inline constexpr std::uint32_t kIoPollMs = 50;
inline constexpr std::uint32_t kSessionCheckMs = 10000;
inline constexpr std::uint32_t kIoThreadStartMs = 5000;

// Connection watchdog period.
inline constexpr std::uint32_t kWatchdogPeriodMs = 3000;

// Block transfers: wait for a block answer.
inline constexpr std::uint32_t kDtpBlockMs = 10000;

// Network source tables.
inline constexpr std::uint32_t kSourceTableMs = 60000;

// Radio retries: pause between tries and the number of tries.
inline constexpr std::uint32_t kRadioRetryMs = 1000;
inline constexpr std::uint32_t kRadioRetries = 5;

// Switching to the secondary receiver; activation windows of modules.
inline constexpr std::uint32_t kSecondarySwitchMs = 15000;
inline constexpr std::uint32_t kActivationWindowMs = 60000;

// A cancel ends any wait within this bound (plus one I/O chunk).
inline constexpr std::uint32_t kCancelBoundMs = 100;
// A join of a stopped worker from the UI thread waits at most this long, then reports the thread.
inline constexpr std::uint32_t kUiJoinMs = 5000;

}  // namespace pellard::Timeouts
