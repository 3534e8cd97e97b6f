#include "pellard/workerthread.h"

#include <algorithm>

#include "pellard/exception.h"
#include "pellard/timeouts.h"
#include "pellard/wait.h"

namespace pellard {

namespace {

constexpr std::uint32_t kErrorTimeout = 1460;
constexpr std::uint32_t kWorkerthreadErrorInternal = 1359;

}  // namespace

void CWorkerThread::Start(std::shared_ptr<void> keep, std::function<std::uint32_t()> fn, int priority) {
  m_thread.Start(
      [keep = std::move(keep), fn = std::move(fn)]() mutable {
        std::uint32_t code = 0;
        try {
          code = fn();
        } catch (...) {
          keep.reset();
          throw;
        }
        // Let go before the thread counts as ended: a joined owner then finds itself the last
        // holder and frees what the thread used on its own thread.
        keep.reset();
        return code;
      },
      priority);
}

void CWorkerThread::StopAndJoin(CEvent& stop) {
  StopAndJoin(stop, IsUiThread() ? Timeouts::kUiJoinMs : INFINITE);
}

void CWorkerThread::StopAndJoin(CEvent& stop, std::uint32_t timeoutMs) {
  stop.Set();
  if (!m_thread.Exists()) return;
  // On the worker itself (its last owner let go there) there is nothing to wait for.
  if (m_thread.IsRunning() && !m_thread.IsCurrent()) {
    const bool ui = IsUiThread();
    if (ui && timeoutMs == INFINITE)
      throw CWinException(PELLARD_HERE, m_category, kWorkerthreadErrorInternal, L"Unbounded join on the UI thread");
    const std::uint32_t r = WaitFor(m_thread, ui ? std::min(timeoutMs, Timeouts::kUiJoinMs) : timeoutMs);
    if (r == WAIT_TIMEOUT)
      throw CWinException(PELLARD_HERE, m_category, kErrorTimeout, L"the worker thread did not stop in time");
    if (r != WAIT_OBJECT_0) throw CWinException(PELLARD_HERE, m_category, GetLastError(), L"WaitForSingleObject");
  }
  m_thread.Release();
}

}  // namespace pellard
