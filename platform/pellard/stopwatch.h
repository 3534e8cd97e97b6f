// CStopWatch: milliseconds since the last restart, on the current Clock.
//
// A watch made or reset with type 0 is "zero": it measures from the clock's origin, so it reads as
// long expired and IsZero is true until it is restarted with type 1.
//
// Thread safety: a value; concurrent reads are safe, Reset needs outside locking.
#pragma once

#include <cstdint>
#include <memory>

#include "pellard/clock.h"
#include "pellard/systime.h"

namespace pellard {

class CStopWatch {
 public:
  enum { ZERO = 0, NOW = 1 };
  explicit CStopWatch(int type = NOW) { Reset(type); }

  void Reset(int type = NOW);
  bool IsZero() const { return m_zero; }
  CSystemTimeSpan GetElapsedTime() const { return CSystemTimeSpan(GetElapsedMs()); }
  std::int64_t GetElapsedMs() const;

 private:
  std::shared_ptr<Clock> m_clock;
  std::uint64_t m_start = 0;
  bool m_zero = true;
};

}  // namespace pellard
