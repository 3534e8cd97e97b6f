// The time source of every tick count, stop watch, wait time-out and pause.
//
// Nothing in the system reads the operating system's clocks directly: it asks the current Clock.
// A program runs on the real clock; end-to-end runs against peers may install a scaled real clock
// (time runs k times faster), and unit tests install a ManualClock whose time moves only when the
// test advances it, so time rules are tested without waiting.
//
// Steady time is a 64-bit millisecond count; GetTickCount() is its low 32 bits and wraps like the
// tick count of the platform the system was written for, so code must compare ticks by unsigned
// subtraction. UTC time is milliseconds since 1970-01-01 00:00:00 UTC.
//
// Thread safety: every Clock is safe to use from any number of threads. The current clock may be
// replaced at any time, but objects that measure time (stop watches, running waits) keep the clock
// they started with; install a clock before creating the objects that use it.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>

namespace pellard {

// A deadline that never comes (an unbounded wait).
inline constexpr std::uint64_t kNeverMs = ~std::uint64_t{0};

// Thread safety: every member may be called from any thread at once.
class Clock {
 public:
  virtual ~Clock() = default;

  // Steady milliseconds; never goes backwards.
  virtual std::uint64_t NowMs() const = 0;
  // Milliseconds since 1970-01-01 00:00:00 UTC.
  virtual std::int64_t UtcNowMs() const = 0;

  // The 32-bit view of NowMs; wraps every 49.7 days.
  std::uint32_t GetTickCount() const { return static_cast<std::uint32_t>(NowMs()); }
  // NowMs() + ms, saturating at kNeverMs.
  std::uint64_t DeadlineAfter(std::uint64_t ms) const;

  // Blocks on cv until done() is true or NowMs() reaches deadlineMs (kNeverMs: no limit).
  // `lock` holds cv's mutex on entry and on return; it is released while blocked and may be
  // released briefly at entry and exit. done() is evaluated with the lock held. Wakers must change
  // the state that done() reads under that mutex and then notify cv. Returns done().
  virtual bool WaitUntil(std::unique_lock<std::mutex>& lock, std::condition_variable& cv,
                         std::uint64_t deadlineMs, const std::function<bool()>& done) = 0;
};

// The operating system's monotonic clock (milliseconds since boot) and its UTC time.
class RealClock final : public Clock {
 public:
  std::uint64_t NowMs() const override;
  std::int64_t UtcNowMs() const override;
  bool WaitUntil(std::unique_lock<std::mutex>& lock, std::condition_variable& cv, std::uint64_t deadlineMs,
                 const std::function<bool()>& done) override;
};

// Real time running `factor` times faster (factor > 0), starting at startMs; UTC advances at the
// same rate from the real UTC time at construction. For end-to-end runs with long time-outs.
class ScaledClock final : public Clock {
 public:
  explicit ScaledClock(double factor, std::uint64_t startMs = 0);
  std::uint64_t NowMs() const override;
  std::int64_t UtcNowMs() const override;
  bool WaitUntil(std::unique_lock<std::mutex>& lock, std::condition_variable& cv, std::uint64_t deadlineMs,
                 const std::function<bool()>& done) override;

 private:
  double m_factor;
  std::uint64_t m_startMs;
  std::int64_t m_utcStartMs;
  std::int64_t m_realStartNs;
};

// Virtual time for tests: it stands still until Advance/SetNow moves it, and then wakes every
// thread blocked in WaitUntil so that deadlines fire exactly at their virtual time.
// Thread safety: as every Clock; Advance and SetNow may race with waits on any thread.
class ManualClock final : public Clock {
 public:
  // startMs: the steady reading (start just below 2^32 to exercise the tick wrap);
  // utcStartMs: the UTC reading at that moment.
  explicit ManualClock(std::uint64_t startMs = 0, std::int64_t utcStartMs = 0);
  ~ManualClock() override;

  std::uint64_t NowMs() const override;
  std::int64_t UtcNowMs() const override;
  bool WaitUntil(std::unique_lock<std::mutex>& lock, std::condition_variable& cv, std::uint64_t deadlineMs,
                 const std::function<bool()>& done) override;

  // Moves time forward by ms and wakes the sleepers.
  void Advance(std::uint64_t ms);
  // Moves time forward to nowMs (an earlier reading is ignored: steady time never goes back).
  void SetNow(std::uint64_t nowMs);

  // Threads currently blocked in WaitUntil on this clock whose deadline lies ahead (a thread
  // whose deadline has come is no longer counted, though it has not yet left).
  std::size_t SleeperCount() const;
  // Blocks until at least n threads sleep on this clock, so a test knows a waiter has taken its
  // deadline before advancing. Returns false when that does not happen within guardMs of real time
  // (a hang guard only; a passing test never reaches it).
  bool WaitForSleepers(std::size_t n, std::uint32_t guardMs = 10000) const;
  // The earliest deadline among the current sleepers (kNeverMs when none has one).
  std::uint64_t NextDeadline() const;

 private:
  struct Sleeper;
  void WakeAll();
  std::size_t WaitingCount() const;

  std::atomic<std::uint64_t> m_now;
  std::atomic<std::int64_t> m_utcOffset;
  mutable std::mutex m_mutex;  // guards m_sleepers; taken before any sleeper's own mutex
  mutable std::condition_variable m_sleepersChanged;
  Sleeper* m_sleepers = nullptr;  // intrusive list
};

// The current clock (a RealClock until another is installed). Never null.
std::shared_ptr<Clock> GetClock();
// Installs clock (null restores the real clock) and returns the previous one.
std::shared_ptr<Clock> SetClock(std::shared_ptr<Clock> clock);

// Installs a clock for the life of the object and restores the previous one after.
class ScopedClock {
 public:
  explicit ScopedClock(std::shared_ptr<Clock> clock) : m_previous(SetClock(std::move(clock))) {}
  ~ScopedClock() { SetClock(std::move(m_previous)); }
  ScopedClock(const ScopedClock&) = delete;
  ScopedClock& operator=(const ScopedClock&) = delete;

 private:
  std::shared_ptr<Clock> m_previous;
};

// Shorthands on the current clock.
std::uint64_t NowMs();
std::uint32_t GetTickCount();

}  // namespace pellard
