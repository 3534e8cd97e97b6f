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

static_assert(std::atomic<std::thread::id>::is_always_lock_free);

bool CCriticalSection::TryAcquireLocked() {
  std::uint32_t s = m_state.load();
  while (!(s & kLocked)) {
    if (m_state.compare_exchange_weak(s, s | kLocked)) return true;
  }
  return false;
}

void CCriticalSection::SettleLocked() {
  if (m_waiters == 0) m_state.fetch_and(~kContended);
}

void CCriticalSection::Lock() {
  const std::thread::id me = std::this_thread::get_id();
  if (m_owner.load(std::memory_order_relaxed) == me) {
    ++m_depth;
    return;
  }
  std::uint32_t expected = 0;
  if (!m_state.compare_exchange_strong(expected, kLocked)) {
    std::unique_lock<std::mutex> l(m_mutex);
    ++m_waiters;
    m_state.fetch_or(kContended);
    m_released.wait(l, [&] { return TryAcquireLocked(); });
    --m_waiters;
    SettleLocked();
  }
  m_owner.store(me, std::memory_order_relaxed);
  m_depth = 1;
}

bool CCriticalSection::TryLock() {
  const std::thread::id me = std::this_thread::get_id();
  if (m_owner.load(std::memory_order_relaxed) == me) {
    ++m_depth;
    return true;
  }
  std::uint32_t expected = 0;
  if (!m_state.compare_exchange_strong(expected, kLocked)) {
    // Only a contended state can be free while the exchange failed (waiters about to wake); a
    // free lock is taken whether or not others wait for it.
    if (!(expected & kContended)) return false;
    std::lock_guard<std::mutex> l(m_mutex);
    if (!TryAcquireLocked()) return false;
    SettleLocked();
  }
  m_owner.store(me, std::memory_order_relaxed);
  m_depth = 1;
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
  if (m_owner.load(std::memory_order_relaxed) == me) {
    ++m_depth;
    return true;
  }
  std::uint32_t expected = 0;
  if (!m_state.compare_exchange_strong(expected, kLocked)) {
    std::unique_lock<std::mutex> l(m_mutex);
    ++m_waiters;
    m_state.fetch_or(kContended);
    // The clock may ask again after the lock was taken: the answer must stay true then.
    bool entered = false;
    clock->WaitUntil(l, m_released, deadline, [&] { return entered = entered || TryAcquireLocked(); });
    --m_waiters;
    // A waiter that gives up leaves kContended to the owner, which clears it under the mutex:
    // cleared here, the owner could leave and the object go while this thread still holds m_mutex.
    if (!entered) return false;
    SettleLocked();
  }
  m_owner.store(me, std::memory_order_relaxed);
  m_depth = 1;
  return true;
}

void CCriticalSection::Unlock() {
  const std::thread::id me = std::this_thread::get_id();
  assert(m_depth > 0 && m_owner.load(std::memory_order_relaxed) == me);
  if (m_depth == 0 || m_owner.load(std::memory_order_relaxed) != me) return;
  if (--m_depth > 0) return;
  m_owner.store(std::thread::id(), std::memory_order_relaxed);
  std::uint32_t expected = kLocked;
  // Nothing of the object is touched after this exchange succeeds.
  if (m_state.compare_exchange_strong(expected, 0)) return;
  ReleaseSlow();
}

void CCriticalSection::ReleaseSlow() {
  for (;;) {
    std::unique_lock<std::mutex> l(m_mutex);
    if (m_waiters > 0) {
      // Freed with kContended kept, so the next owner has to pass m_mutex, i.e. wait until this
      // thread has let go of it. All waiters: a timed waiter that gives up must not swallow the
      // only wake-up. Notified under the mutex because the next owner may destroy the object as
      // soon as it is free.
      m_state.store(kContended);
      m_released.notify_all();
      return;
    }
    // Every waiter gave up: back to the uncontended state, still owned, and then left as usual.
    m_state.store(kLocked);
    l.unlock();
    std::uint32_t expected = kLocked;
    if (m_state.compare_exchange_strong(expected, 0)) return;
  }
}

bool CCriticalSection::IsOwned() const {
  return m_owner.load(std::memory_order_relaxed) == std::this_thread::get_id();
}

}  // namespace pellard
