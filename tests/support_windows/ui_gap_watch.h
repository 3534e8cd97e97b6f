// UiGapWatch: while it lives, watches how the UI thread waits and how long it goes without a turn
// of its event loop, so a test can tell a window that freezes from one that waits as it should.
//
// Two things are watched:
//  - waits the UI thread does itself on pellard's clock (a blocking wait, not one of the window
//    layer's paint-only or pumping waits, which wait on a helper): the watch puts itself in front
//    of the current clock, so every such wait during which test-clock time moved is counted with
//    the time it took. A window that waits for a reply that way does not repaint meanwhile.
//  - a heartbeat timer of the UI thread's loop: it also fires inside the nested loops of the
//    paint-only and pumping waits, and notes each beat inside such a wait with the wait cursor
//    down, and the longest real time between two beats (a bench figure, never asserted: it
//    depends on the machine).
// Install it before the window opens (the clock it fronts is the one current then) and keep it
// until the window has closed.
//
// Thread safety: made and destroyed on the UI thread; the clock part is called from any thread.
#pragma once

#include <QTimer>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>

#include "pellard/clock.h"
#include "pellard/wait.h"
#include "qwl/uiwait.h"

namespace tessanlib::testing {

class UiGapWatch {
 public:
  struct Figures {
    int blockingWaits = 0;                   // UI-thread waits on the clock during which time moved
    std::uint64_t longestBlockingMs = 0;     // test-clock time the longest of them took
    int beatsWithoutCursor = 0;              // heartbeats inside a UI wait with the wait cursor down
    std::chrono::microseconds longestGap{};  // real time between two beats, or since the last (bench figure)
  };

  // cursorUp: whether the wait cursor is up now (the test environment's cursor service).
  explicit UiGapWatch(std::function<bool()> cursorUp, std::chrono::milliseconds beat = std::chrono::milliseconds(5))
      : m_state(std::make_shared<State>()),
        m_cursorUp(std::move(cursorUp)),
        m_front(std::make_shared<FrontClock>(pellard::GetClock(), m_state)),
        m_scope(m_front) {
    m_last = std::chrono::steady_clock::now();
    m_timer.setTimerType(Qt::PreciseTimer);
    m_timer.setInterval(static_cast<int>(beat.count()));
    QObject::connect(&m_timer, &QTimer::timeout, [this] { Beat(); });
    m_timer.start();
  }
  UiGapWatch(const UiGapWatch&) = delete;
  UiGapWatch& operator=(const UiGapWatch&) = delete;

  Figures Get() const {
    std::lock_guard lock(m_state->mutex);
    Figures f = m_state->figures;
    // The gap still running counts too: a UI thread that has not turned its loop since the last
    // beat has gone that long without one.
    const auto running = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - m_last);
    f.longestGap = std::max(m_longestGap, running);
    f.beatsWithoutCursor = m_beatsWithoutCursor;
    return f;
  }

 private:
  struct State {
    mutable std::mutex mutex;
    Figures figures;  // the clock part, under mutex
  };

  // The current clock with the UI thread's own waits on it counted.
  class FrontClock final : public pellard::Clock {
   public:
    FrontClock(std::shared_ptr<pellard::Clock> inner, std::shared_ptr<State> state)
        : m_inner(std::move(inner)), m_state(std::move(state)) {}
    std::uint64_t NowMs() const override { return m_inner->NowMs(); }
    std::int64_t UtcNowMs() const override { return m_inner->UtcNowMs(); }
    bool WaitUntil(std::unique_lock<std::mutex>& lock, std::condition_variable& cv, std::uint64_t deadlineMs,
                   const std::function<bool()>& done) override {
      if (!pellard::IsUiThread()) return m_inner->WaitUntil(lock, cv, deadlineMs, done);
      const std::uint64_t before = m_inner->NowMs();
      const bool result = m_inner->WaitUntil(lock, cv, deadlineMs, done);
      const std::uint64_t moved = m_inner->NowMs() - before;
      if (moved > 0) {
        std::lock_guard guard(m_state->mutex);
        ++m_state->figures.blockingWaits;
        m_state->figures.longestBlockingMs = std::max(m_state->figures.longestBlockingMs, moved);
      }
      return result;
    }

   private:
    std::shared_ptr<pellard::Clock> m_inner;
    std::shared_ptr<State> m_state;
  };

  void Beat() {
    const auto now = std::chrono::steady_clock::now();
    m_longestGap = std::max(m_longestGap, std::chrono::duration_cast<std::chrono::microseconds>(now - m_last));
    m_last = now;
    if (qwl::UiWait::Depth() > 0 && m_cursorUp && !m_cursorUp()) ++m_beatsWithoutCursor;
  }

  std::shared_ptr<State> m_state;
  std::function<bool()> m_cursorUp;
  std::shared_ptr<FrontClock> m_front;
  pellard::ScopedClock m_scope;
  QTimer m_timer;
  std::chrono::steady_clock::time_point m_last;
  std::chrono::microseconds m_longestGap{};
  int m_beatsWithoutCursor = 0;
};

}  // namespace tessanlib::testing
