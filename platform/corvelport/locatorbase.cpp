#include "internal/locatorbase.h"

#include <exception>

#include "pellard/wait.h"

namespace corvel::detail {

CLocatorBase::~CLocatorBase() {
  StopAndJoin();
}

void CLocatorBase::StopAndJoin() {
  std::lock_guard<std::mutex> run(m_runMutex);
  // The search uses this object, so it must have ended before the object goes: the wait goes on
  // in the bounded steps of the UI thread until it has.
  for (;;) {
    try {
      m_worker.StopAndJoin(m_stop);
      return;
    } catch (const pellard::CWinException& e) {
      if (e.GetErrorCode() != 1460) return;
    }
  }
}

void CLocatorBase::Start(int timeoutMs, unsigned options) {
  std::lock_guard<std::mutex> run(m_runMutex);
  // A search that does not end in time is reported (1460) and no new one starts.
  m_worker.StopAndJoin(m_stop);
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_queue.clear();
    m_running = true;
    m_deadline = timeoutMs < 0 ? pellard::kNeverMs
                               : pellard::GetClock()->DeadlineAfter(static_cast<std::uint64_t>(timeoutMs));
    m_options = options;
  }
  m_stop.Reset();
  m_worker.Start(nullptr, [this] { return Run(); });
}

void CLocatorBase::Stop() {
  std::lock_guard<std::mutex> run(m_runMutex);
  // Bounded on the UI thread: a search that does not see the stop in time is reported (1460).
  m_worker.StopAndJoin(m_stop);
}

bool CLocatorBase::IsRunning() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_running;
}

bool CLocatorBase::GetNext(std::shared_ptr<const IPortAddr>& out) {
  std::lock_guard<std::mutex> lock(m_mutex);
  out.reset();
  if (m_queue.empty()) return false;
  out = std::move(m_queue.front());
  m_queue.pop_front();
  return true;
}

std::uint32_t CLocatorBase::Run() {
  std::uint64_t deadline;
  unsigned options;
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    deadline = m_deadline;
    options = m_options;
  }
  try {
    Search(deadline, options);
  } catch (const std::exception&) {
    // A search that cannot go on simply ends; what it found stays queued.
  }
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_running = false;
  }
  m_notifier.Notify(EVENT_ENDED);
  return 0;
}

void CLocatorBase::Found(std::shared_ptr<const IPortAddr> address) {
  if (!address) return;
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_queue.push_back(std::move(address));
  }
  m_notifier.Notify(EVENT_FOUND);
}

bool CLocatorBase::Pause(std::uint32_t ms) {
  return !pellard::Sleep(ms, &m_stop);
}

}  // namespace corvel::detail
