// Installs a pellard::ManualClock for the life of the object, so a test drives time itself.
// By default the clock starts just below the 32-bit tick wrap, so tick arithmetic that is not
// wrap-safe fails in every test that uses it.
#pragma once

#include <cstdint>
#include <memory>

#include "pellard/clock.h"

namespace ferrox::test {

inline constexpr std::uint64_t kTickWrapStartMs = 0xFFFF0000ull;

class ManualClockScope {
 public:
  explicit ManualClockScope(std::uint64_t startMs = kTickWrapStartMs, std::int64_t utcStartMs = 0)
      : m_clock(std::make_shared<pellard::ManualClock>(startMs, utcStartMs)), m_scope(m_clock) {}

  pellard::ManualClock& clock() { return *m_clock; }
  pellard::ManualClock* operator->() { return m_clock.get(); }

 private:
  std::shared_ptr<pellard::ManualClock> m_clock;
  pellard::ScopedClock m_scope;
};

}  // namespace ferrox::test
