// Window timers: SetTimer/KillTimer by (window, id), delivered as WM_TIMER.
//
// A timer belongs to its window and dies with it (the destroy protocol kills them all). On the
// real clock each timer is a Qt timer whose expiry posts WM_TIMER through the message queue, at
// most one pending per timer, so paint-only waits defer timers like every other posted message.
// When the current pellard clock is a ManualClock, no Qt timer runs: the test fires a timer with
// Fire, or moves the manual clock and calls FireDue, which delivers every expiry that the virtual
// time has reached, in time order. SetRate compresses real-time intervals for runs on a scaled clock.
//
// Thread safety: UI thread only.
#pragma once

#include <qwl/wintypes.h>

#include <cstddef>
#include <cstdint>

namespace qwl {

class WindowTimers {
 public:
  // Starts or restarts the timer; returns id, or 0 when hwnd is not a live window.
  static std::uintptr_t Set(HWND hwnd, std::uintptr_t id, UINT elapseMs);
  static bool Kill(HWND hwnd, std::uintptr_t id);
  static void KillAll(HWND hwnd);
  static bool IsSet(HWND hwnd, std::uintptr_t id);
  // The timer's interval as set (0 when not set).
  static UINT Interval(HWND hwnd, std::uintptr_t id);
  static std::size_t Count();

  // Sends WM_TIMER for the timer now (as its expiry would); false when it is not set.
  static bool Fire(HWND hwnd, std::uintptr_t id);
  // With a manual clock: delivers every expiry up to the clock's present time; returns how many.
  static std::size_t FireDue();

  // Real intervals are divided by rate (a clock running rate times faster); 1 by default.
  static void SetRate(double rate);
};

}  // namespace qwl
