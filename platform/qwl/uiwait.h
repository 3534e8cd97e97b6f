// Waiting on the UI thread, and workers asking the UI a question.
//
// UiWait runs a blocking wait (a reply, a worker, a pause) on a helper thread while the UI thread
// runs a nested event loop in one of three modes:
//  - PaintOnly: only painting, layout and Qt's own housekeeping run. Posted window messages,
//    window timers and user input are held back, never dropped, and go on in their original order
//    after the wait.
//  - Pumping: everything runs (MsgSleep, asynchronous calls), except input to the waiting window,
//    which is dropped; the caller guards its own handler against re-entry (ReentryGuard).
//  - Blocking: nothing runs; the wait happens on the UI thread under the wait cursor, bounded by
//    its time-out.
// Deadlines are measured on pellard's Clock, so a ManualClock drives them in tests.
//
// UiQuestion lets a worker ask the UI thread something and wait for the answer, or for its stop
// event: the window's destroy path sets stop first, so a worker never holds the window open.
//
// Thread safety: UiWait runs on the UI thread only. UiQuestion::Ask is for worker threads.
#pragma once

#include <qwl/messages.h>
#include <qwl/waitcursor.h>
#include <qwl/wintypes.h>

#include <pellard/clock.h>
#include <pellard/event.h>
#include <pellard/wait.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <type_traits>

namespace qwl {

class Window;

class UiWait {
 public:
  enum class Mode { PaintOnly, Pumping, Blocking };

  // Runs wait() to its end while the UI thread waits in mode; returns wait's result.
  // window: the window whose input a Pumping wait blocks (may be null); exempt: a window inside
  // it that still takes input (a tip that can be cancelled).
  static bool Run(Mode mode, const std::function<bool()>& wait, Window* window = nullptr,
                  Window* exempt = nullptr);
  // Waits for object up to timeoutMs (INFINITE: no limit); the WaitFor result.
  static std::uint32_t WaitFor(Mode mode, pellard::Waitable& object, std::uint32_t timeoutMs,
                               Window* window = nullptr);
  // Runs work() on the helper while the UI thread waits with the paint-only wait under the wait
  // cursor, so a window that asks a receiver on the UI thread's behalf keeps painting however long
  // the reply takes; work's result, or its exception raised again here.
  template <class F>
  static auto WhilePainting(F&& work) -> decltype(work());
  // The pumping pause of MsgSleep: ms, or until event; true when the event ended it.
  static bool MsgSleep(std::uint32_t ms, pellard::Waitable* event);
  // Nested waits running now.
  static int Depth();
};

template <class F>
auto UiWait::WhilePainting(F&& work) -> decltype(work()) {
  using R = decltype(work());
  CWaitCursor cursor;
  if constexpr (std::is_void_v<R>) {
    Run(Mode::PaintOnly, [&] {
      work();
      return true;
    });
  } else {
    std::optional<R> result;
    Run(Mode::PaintOnly, [&] {
      result.emplace(work());
      return true;
    });
    return std::move(*result);
  }
}

// Keeps a handler from running again while it waits: Entered() is false on a nested call.
class ReentryGuard {
 public:
  explicit ReentryGuard(bool& flag) : m_flag(flag), m_entered(!flag) {
    if (m_entered) m_flag = true;
  }
  ~ReentryGuard() {
    if (m_entered) m_flag = false;
  }
  ReentryGuard(const ReentryGuard&) = delete;
  ReentryGuard& operator=(const ReentryGuard&) = delete;
  bool Entered() const { return m_entered; }

 private:
  bool& m_flag;
  bool m_entered;
};

template <class T>
class UiQuestion {
 public:
  // Runs ask() on the UI thread for the live window hwnd and returns its answer; nothing when
  // the window is gone, stop is signalled first, or timeoutMs (INFINITE: none) passes.
  static std::optional<T> Ask(HWND hwnd, std::function<T()> ask, pellard::Waitable& stop,
                              std::uint32_t timeoutMs = pellard::INFINITE) {
    struct State {
      std::mutex mutex;
      std::optional<T> answer;
      bool abandoned = false;
      pellard::CEvent ready;
    };
    auto state = std::make_shared<State>();
    const bool posted = MessageQueue::PostInvoke(hwnd, [state, ask = std::move(ask)] {
      {
        std::lock_guard lock(state->mutex);
        if (state->abandoned) return;
      }
      T value = ask();
      std::lock_guard lock(state->mutex);
      state->answer = std::move(value);
      state->ready.Set();
    });
    if (!posted) return std::nullopt;
    const std::uint32_t r = pellard::WaitAny({&state->ready, &stop}, timeoutMs);
    std::lock_guard lock(state->mutex);
    if (r != pellard::WAIT_OBJECT_0) {
      state->abandoned = true;
      return std::nullopt;
    }
    return state->answer;
  }
};

}  // namespace qwl
