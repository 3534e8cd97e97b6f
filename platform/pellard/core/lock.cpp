#include "pellard/lock.h"

#include <cassert>

#include "pellard/clock.h"
#include "pellard/wait.h"

namespace pellard {

namespace detail {
void ThrowLockFailure() {
  throw CWinException(PELLARD_HERE, L"Lock", 5);
}
}  // namespace detail

void CCriticalSection::Lock() {
  const std::thread::id me = std::this_thread::get_id();
  std::unique_lock<std::mutex> l(m_mutex);
  if (m_depth > 0 && m_owner == me) {
    ++m_depth;
    return;
  }
  m_released.wait(l, [&] { return m_depth == 0; });
  m_owner = me;
  m_depth = 1;
}

bool CCriticalSection::TryLock() {
  const std::thread::id me = std::this_thread::get_id();
  std::lock_guard<std::mutex> l(m_mutex);
  if (m_depth > 0 && m_owner != me) return false;
  m_owner = me;
  ++m_depth;
  return true;
}

bool CCriticalSection::TryLock(std::uint32_t timeoutMs) {
  if (timeoutMs == 0) return TryLock();
  if (timeoutMs == INFINITE) {
    Lock();
    return true;
  }
  const std::thread::id me = std::this_thread::get_id();
  std::shared_ptr<Clock> clock = GetClock();
  const std::uint64_t deadline = clock->DeadlineAfter(timeoutMs);
  std::unique_lock<std::mutex> l(m_mutex);
  if (m_depth > 0 && m_owner == me) {
    ++m_depth;
    return true;
  }
  if (!clock->WaitUntil(l, m_released, deadline, [&] { return m_depth == 0; })) return false;
  m_owner = me;
  m_depth = 1;
  return true;
}

void CCriticalSection::Unlock() {
  std::unique_lock<std::mutex> l(m_mutex);
  assert(m_depth > 0 && m_owner == std::this_thread::get_id());
  if (m_depth == 0 || m_owner != std::this_thread::get_id()) return;
  if (--m_depth == 0) {
    m_owner = std::thread::id();
    // All waiters: a timed waiter that gives up must not swallow the only wake-up. Notified under
    // the mutex because the next owner may destroy the object as soon as it is free.
    m_released.notify_all();
  }
}

bool CCriticalSection::IsOwned() const {
  std::lock_guard<std::mutex> l(m_mutex);
  return m_depth > 0 && m_owner == std::this_thread::get_id();
}

}  // namespace pellard
