// Moves a manual clock on while a worker waits on it and a simulated peer answers on its own
// thread: a millisecond at a time, only while someone sleeps on the clock, and at most ten
// milliseconds of clock per real millisecond. Without that bound a loop of looks runs the clock
// thousands of times faster than the peer's thread may be scheduled on a loaded machine (a
// sanitizer build), and a reply on its way is overtaken by its own time-out.
//
// Thread safety: one stepping thread; the clock may be slept on from any thread.
#pragma once

#include <atomic>
#include <chrono>
#include <thread>

#include "pellard/clock.h"
#include "support/test_side_thread.h"

namespace ferrox::test {

class ClockStepper {
 public:
  // realMicrosPerStep: the real time one millisecond of clock takes at least (100: ten times real
  // time; 1000: real time, for a wait whose bound must hold in real terms on a loaded machine).
  explicit ClockStepper(pellard::ManualClock& clock, std::uint64_t realMicrosPerStep = kRealMicrosPerStep)
      : m_clock(clock), m_start(std::chrono::steady_clock::now()), m_realMicrosPerStep(realMicrosPerStep) {}

  // One look: the clock moves on by a millisecond when someone sleeps on it and the bound allows.
  void Step() {
    const auto real = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - m_start);
    // Real time in which the clock did not move (nobody slept on it, or this thread was not
    // scheduled) is not banked: spent later in one burst, it would run a wait begun afterwards to
    // its time-out before its peer had a chance to answer.
    const std::uint64_t allowed = static_cast<std::uint64_t>(real.count()) / m_realMicrosPerStep;
    if (allowed > m_steps + kMaxBurstSteps) m_steps = allowed - kMaxBurstSteps;
    if (m_clock.SleeperCount() == 0) return;
    if (m_steps * m_realMicrosPerStep > static_cast<std::uint64_t>(real.count())) return;
    m_clock.Advance(1);
    ++m_steps;
  }

 private:
  static constexpr std::uint64_t kRealMicrosPerStep = 100;
  static constexpr std::uint64_t kMaxBurstSteps = 2;
  pellard::ManualClock& m_clock;
  std::chrono::steady_clock::time_point m_start;
  std::uint64_t m_realMicrosPerStep;
  std::uint64_t m_steps = 0;
};

// Steps the clock on a thread of its own for its life: for a window that waits for its worker on
// the UI thread (a cancel), which no loop on that thread can step for meanwhile.
class ClockSteppingThread {
 public:
  explicit ClockSteppingThread(pellard::ManualClock& clock, std::uint64_t realMicrosPerStep = 100)
      : m_thread([this, &clock, realMicrosPerStep] {
          const TestSideThread side;
          ClockStepper stepper(clock, realMicrosPerStep);
          while (!m_stop) {
            stepper.Step();
            std::this_thread::yield();
          }
        }) {}
  ~ClockSteppingThread() {
    m_stop = true;
    m_thread.join();
  }
  ClockSteppingThread(const ClockSteppingThread&) = delete;
  ClockSteppingThread& operator=(const ClockSteppingThread&) = delete;

 private:
  std::atomic<bool> m_stop{false};
  std::thread m_thread;
};

}  // namespace ferrox::test
