// The background task of a window: one worker thread with a manual-reset stop event.
//
// Start stops a running task first, resets the stop event and runs the body on a new thread. Stop
// sets the stop event, lets the caller cancel what the worker waits on (a receiver request, a
// question to the UI), then waits for the worker up to a bound on pellard's clock; a worker that
// does not end in time is reported (ReportError, 1460) and left to end on its own, so the UI
// thread never blocks without limit. Workers talk to their window only by posting.
//
// Thread safety: Start and Stop on the owner's thread (the UI thread); the stop event and the
// exit code may be read from any thread.
#pragma once

#include <pellard/event.h>
#include <pellard/thread.h>

#include <cstdint>
#include <functional>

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
  // true when the worker has ended (or none ran); false after the bound passed.
  bool Stop(std::uint32_t boundMs = kDefaultStopBoundMs, const std::function<void()>& cancel = {});
  bool IsRunning() const { return m_thread.IsRunning(); }
  pellard::CEvent& StopEvent() { return m_stop; }
  std::uint32_t ExitCode() const { return m_thread.GetExitCode(); }

 private:
  pellard::CEvent m_stop;
  pellard::CThread m_thread;
};

}  // namespace qwl
