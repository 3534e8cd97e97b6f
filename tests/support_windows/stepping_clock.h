// Running a window's posted messages while its worker waits on a manual clock: the clock moves a
// millisecond at a time whenever anyone sleeps on it (bounded against real time, see
// support/clock_stepper.h), so a worker that waits on the receiver and
// on pauses gets on, and no reply on its way is overtaken by its time-out (a ping swallowed by
// the end of a block transfer is only sent again after one). The test judges by data when to stop.
//
// Thread safety: UI thread; the clock may be slept on from any thread.
#pragma once

#include <chrono>
#include <functional>
#include <thread>

#include "pellard/clock.h"
#include "qwl/messages.h"
#include "qwl/modal.h"
#include "support/clock_stepper.h"

namespace tessanlib::testing {

// False when done does not hold within the guard (real time: a hang guard, not a measure).
inline bool RunSteppingUntil(pellard::ManualClock& clock, const std::function<bool()>& done,
                             unsigned guardMs = 60000) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(guardMs);
  ferrox::test::ClockStepper stepper(clock);
  while (!done()) {
    if (std::chrono::steady_clock::now() > until) return false;
    stepper.Step();
    qwl::MessageQueue::DispatchPending();
    std::this_thread::yield();
  }
  return true;
}

// Whether the window's modal loop still runs.
inline bool ModalStillRunning(const qwl::Window& window) {
  for (qwl::ModalLoop* loop : qwl::ModalLoop::Stack()) {
    if (loop->Owner() == &window) return !loop->Ended();
  }
  return false;
}

}  // namespace tessanlib::testing
