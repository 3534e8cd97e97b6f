// The background task of a window: one worker thread with a manual-reset stop event.
//
// Start stops a running task first, resets the stop event and runs the body on a new thread. Stop
// sets the stop event, lets the caller cancel what the worker waits on (a receiver request, a
// question to the UI), then waits for the worker under the wait cursor with the paint-only wait
// (the window repaints, its input and posted messages wait), up to a bound on pellard's clock. A
// worker that has not ended by then is reported (ReportError, 1460) and waited for on: a thread is
// always joined, never let go while it may still reach its window. Every wait of a worker honours
// the stop event (it is the mate's and the modem's cancel event), so it ends within one command.
//
// A worker should use of its window only a state object it co-owns (Start with a state and a
// plain function, which cannot capture the window) and talk to the window only by posting to its
// handle: a notice to a window that is gone is dropped. The stop event lives as long as the worker.
//
// Thread safety: Start and Stop on the owner's thread (the UI thread); the stop event and the
// exit code may be read from any thread.
#pragma once

#include <pellard/event.h>
#include <pellard/thread.h>

#include <cstdint>
#include <functional>
#include <memory>

namespace qwl {

class BackgroundTask {
 public:
  static constexpr std::uint32_t kDefaultStopBoundMs = 10000;
  using Body = std::function<std::uint32_t(pellard::CEvent& stop)>;

  BackgroundTask() = default;
  ~BackgroundTask();
  BackgroundTask(const BackgroundTask&) = delete;
  BackgroundTask& operator=(const BackgroundTask&) = delete;

  void Start(Body body);
  // The worker runs body(*state, stop) and keeps the state alive until it ends.
  template <class State>
  void Start(std::shared_ptr<State> state, std::uint32_t (*body)(State&, pellard::CEvent& stop)) {
    Start([state = std::move(state), body](pellard::CEvent& stop) { return body(*state, stop); });
  }
  // true when the worker ended within boundMs (or none ran); false when it took longer (it was
  // reported and has ended all the same when Stop returns).
  bool Stop(std::uint32_t boundMs = kDefaultStopBoundMs, const std::function<void()>& cancel = {});
  bool IsRunning() const { return m_thread.IsRunning(); }
  pellard::CEvent& StopEvent() { return *m_stop; }
  std::uint32_t ExitCode() const { return m_thread.GetExitCode(); }

 private:
  std::shared_ptr<pellard::CEvent> m_stop = std::make_shared<pellard::CEvent>();
  pellard::CThread m_thread;
};

}  // namespace qwl
