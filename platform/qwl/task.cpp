#include "qwl/task.h"

#include <pellard/exception.h>
#include <pellard/wait.h>
#include <pellard/winconst.h>

#include <QCoreApplication>

#include "qwl/uiwait.h"
#include "qwl/waitcursor.h"

namespace qwl {

namespace {

// CThread refuses a wait without limit on the UI thread: there it waits in bounded steps.
void JoinToEnd(pellard::CThread& thread) {
  if (!pellard::IsUiThread()) return thread.Join();
  while (!thread.Join(BackgroundTask::kDefaultStopBoundMs)) {
  }
}

// Waits for the thread up to timeoutMs (INFINITE: to its end); true when it has ended. The UI
// thread keeps painting meanwhile.
bool WaitForEnd(pellard::CThread& thread, std::uint32_t timeoutMs) {
  if (pellard::IsUiThread() && QCoreApplication::instance()) {
    return UiWait::WaitFor(UiWait::Mode::PaintOnly, thread, timeoutMs) == pellard::WAIT_OBJECT_0;
  }
  if (timeoutMs != pellard::INFINITE) return thread.Join(timeoutMs);
  JoinToEnd(thread);
  return true;
}

}  // namespace

BackgroundTask::~BackgroundTask() {
  // The owner stops the task in its destroy path; a task it did not stop is stopped here.
  m_stop->Set();
  if (m_thread.Exists()) JoinToEnd(m_thread);
}

void BackgroundTask::Start(Body body) {
  Stop();
  m_stop->Reset();
  m_thread.Start([body = std::move(body), stop = m_stop]() -> std::uint32_t { return body(*stop); });
}

bool BackgroundTask::Stop(std::uint32_t boundMs, const std::function<void()>& cancel) {
  m_stop->Set();
  if (!m_thread.Exists()) return true;
  if (cancel) cancel();
  if (!m_thread.IsRunning()) {
    m_thread.Release();
    return true;
  }
  CWaitCursor wait;
  const bool inTime = WaitForEnd(m_thread, boundMs);
  if (!inTime) {
    const pellard::CWinException e(PELLARD_HERE, L"BackgroundTask", 1460,
                                   L"The background task did not stop in time.");
    e.ReportError(nullptr, pellard::MB_ICONERROR);
    WaitForEnd(m_thread, pellard::INFINITE);
  }
  m_thread.Release();
  return inTime;
}

}  // namespace qwl
