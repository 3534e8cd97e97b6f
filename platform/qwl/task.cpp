#include "qwl/task.h"

#include <pellard/exception.h>
#include <pellard/winconst.h>

namespace qwl {

BackgroundTask::~BackgroundTask() {
  // The owner stops the task in its destroy path; here only the stop is signalled.
  m_stop.Set();
}

void BackgroundTask::Start(Body body) {
  Stop();
  m_stop.Reset();
  pellard::CEvent* stop = &m_stop;
  m_thread.Start([body = std::move(body), stop]() -> std::uint32_t { return body(*stop); });
}

bool BackgroundTask::Stop(std::uint32_t boundMs, const std::function<void()>& cancel) {
  m_stop.Set();
  if (!m_thread.Exists()) return true;
  if (cancel) cancel();
  if (m_thread.Join(boundMs)) {
    m_thread.Release();
    return true;
  }
  const pellard::CWinException e(PELLARD_HERE, L"BackgroundTask", 1460,
                                 L"The background task did not stop in time.");
  e.ReportError(nullptr, pellard::MB_ICONERROR);
  m_thread.Release();
  return false;
}

}  // namespace qwl
