#include "pellard/wait.h"
#include "pellard/uiwaithook.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include "pellard/clock.h"
#include "pellard/exception.h"

namespace pellard {

namespace detail {

// One blocked WaitAny. Lives on the waiting thread's stack; signal states point to it only while
// it is registered, and it is unregistered under their locks before it goes.
struct Waiter {
  std::mutex mutex;
  std::condition_variable cv;
  bool woken = false;
};

// Lock order: a signal state's mutex, then a waiter's mutex. Several states are locked in
// address order.
struct SignalState {
  SignalState(bool manualReset, bool initial) : signalled(initial), manual(manualReset) {}
  std::mutex mutex;
  bool signalled;
  const bool manual;
  std::vector<Waiter*> waiters;
};

}  // namespace detail

struct WaitAccess {
  static detail::SignalState* State(const WaitHandle& h) { return h.m_state.get(); }
  static WaitHandle Make(std::shared_ptr<detail::SignalState> s) { return WaitHandle(std::move(s)); }
};

namespace {

constexpr std::uint32_t kErrorInvalidHandle = 6;
constexpr std::uint32_t kErrorInvalidParameter = 87;
constexpr std::uint32_t kWaitErrorInternal = 1359;

using detail::SignalState;
using detail::Waiter;

class StateLocks {
 public:
  StateLocks(SignalState* const* states, std::size_t n) : m_n(0) {
    for (std::size_t i = 0; i < n; ++i) m_sorted[m_n++] = states[i];
    std::sort(m_sorted.begin(), m_sorted.begin() + m_n);
    m_n = static_cast<std::size_t>(std::unique(m_sorted.begin(), m_sorted.begin() + m_n) - m_sorted.begin());
  }
  void Lock() {
    for (std::size_t i = 0; i < m_n; ++i) m_sorted[i]->mutex.lock();
  }
  void Unlock() {
    for (std::size_t i = m_n; i-- > 0;) m_sorted[i]->mutex.unlock();
  }
  // Both with the locks held.
  void Register(Waiter* w) {
    for (std::size_t i = 0; i < m_n; ++i) m_sorted[i]->waiters.push_back(w);
  }
  void Unregister(Waiter* w) {
    for (std::size_t i = 0; i < m_n; ++i) {
      auto& v = m_sorted[i]->waiters;
      v.erase(std::remove(v.begin(), v.end(), w), v.end());
    }
  }

 private:
  std::array<SignalState*, MAXIMUM_WAIT_OBJECTS> m_sorted;
  std::size_t m_n;
};

// The UI thread must never block without bound; a debug build refuses such a wait at once, so
// the caller that forgot its bound shows up in the tests (a release build waits as asked).
bool RefuseUnboundedOnUi(std::uint64_t deadlineMs) {
#ifdef NDEBUG
  (void)deadlineMs;
  return false;
#else
  if (deadlineMs != kNeverMs || !IsUiThread()) return false;
  SetLastError(kWaitErrorInternal);
  return true;
#endif
}

std::uint32_t WaitOn(Clock& clock, std::span<Waitable* const> objects, std::uint64_t deadlineMs) {
  const std::size_t n = objects.size();
  if (n == 0 || n > MAXIMUM_WAIT_OBJECTS) {
    SetLastError(kErrorInvalidParameter);
    return WAIT_FAILED;
  }
  if (RefuseUnboundedOnUi(deadlineMs)) return WAIT_FAILED;
  // The handles keep the states alive for the whole wait, whatever happens to their owners. Most
  // waits are on a few objects: their handles are held in place, not in a full table that every
  // wait would have to fill and empty.
  constexpr std::size_t kHeldInPlace = 4;
  std::array<WaitHandle, kHeldInPlace> fewHandles;
  std::vector<WaitHandle> manyHandles(n > kHeldInPlace ? n : 0);
  WaitHandle* const handles = n > kHeldInPlace ? manyHandles.data() : fewHandles.data();
  std::array<SignalState*, MAXIMUM_WAIT_OBJECTS> states;
  for (std::size_t i = 0; i < n; ++i) {
    if (!objects[i]) {
      SetLastError(kErrorInvalidHandle);
      return WAIT_FAILED;
    }
    handles[i] = objects[i]->GetWaitHandle();
    states[i] = WaitAccess::State(handles[i]);
    if (!states[i]) {
      SetLastError(kErrorInvalidHandle);
      return WAIT_FAILED;
    }
  }

  StateLocks locks(states.data(), n);
  Waiter waiter;
  bool registered = false;
  for (;;) {
    // Cleared before the scan: a Set after the scan finds us registered and wakes us.
    {
      std::lock_guard<std::mutex> g(waiter.mutex);
      waiter.woken = false;
    }
    locks.Lock();
    std::size_t found = n;
    for (std::size_t i = 0; i < n; ++i) {
      if (states[i]->signalled) {
        if (!states[i]->manual) states[i]->signalled = false;
        found = i;
        break;
      }
    }
    const bool expired = found == n && clock.NowMs() >= deadlineMs;
    if (found < n || expired) {
      if (registered) locks.Unregister(&waiter);
      locks.Unlock();
      return found < n ? WAIT_OBJECT_0 + static_cast<std::uint32_t>(found) : WAIT_TIMEOUT;
    }
    if (!registered) {
      locks.Register(&waiter);
      registered = true;
    }
    locks.Unlock();
    std::unique_lock<std::mutex> lk(waiter.mutex);
    clock.WaitUntil(lk, waiter.cv, deadlineMs, [&] { return waiter.woken; });
  }
}

std::uint64_t DeadlineFor(const Clock& clock, std::uint32_t timeoutMs) {
  return timeoutMs == INFINITE ? kNeverMs : clock.DeadlineAfter(timeoutMs);
}

std::atomic<std::thread::id> g_uiThread{};

std::mutex g_hookMutex;
std::shared_ptr<const MsgSleepHook>& Hook() {
  static auto* hook = new std::shared_ptr<const MsgSleepHook>;
  return *hook;
}

}  // namespace

// --- WaitHandle -----------------------------------------------------------------------------

WaitHandle WaitHandle::Create(bool manualReset, bool initialState) {
  return WaitHandle(std::make_shared<detail::SignalState>(manualReset, initialState));
}

bool WaitHandle::Set() const {
  if (!m_state) return false;
  std::lock_guard<std::mutex> g(m_state->mutex);
  m_state->signalled = true;
  // Every waiter is woken; for an auto-reset state the first to rescan takes the signal and the
  // others go back to sleep, so exactly one wait consumes it.
  for (detail::Waiter* w : m_state->waiters) {
    {
      std::lock_guard<std::mutex> wg(w->mutex);
      w->woken = true;
    }
    w->cv.notify_one();
  }
  return true;
}

bool WaitHandle::Reset() const {
  if (!m_state) return false;
  std::lock_guard<std::mutex> g(m_state->mutex);
  m_state->signalled = false;
  return true;
}

bool WaitHandle::IsSignalled() const {
  if (!m_state) return false;
  std::lock_guard<std::mutex> g(m_state->mutex);
  return m_state->signalled;
}

// --- waits ----------------------------------------------------------------------------------

std::uint32_t WaitAny(std::span<Waitable* const> objects, std::uint32_t timeoutMs) {
  std::shared_ptr<Clock> clock = GetClock();
  return WaitOn(*clock, objects, DeadlineFor(*clock, timeoutMs));
}

std::uint32_t WaitAny(std::initializer_list<Waitable*> objects, std::uint32_t timeoutMs) {
  return WaitAny(std::span<Waitable* const>(objects.begin(), objects.size()), timeoutMs);
}

std::uint32_t WaitUntil(std::span<Waitable* const> objects, std::uint64_t deadlineMs) {
  std::shared_ptr<Clock> clock = GetClock();
  return WaitOn(*clock, objects, deadlineMs);
}

std::uint32_t WaitUntil(std::initializer_list<Waitable*> objects, std::uint64_t deadlineMs) {
  return WaitUntil(std::span<Waitable* const>(objects.begin(), objects.size()), deadlineMs);
}

std::uint32_t WaitFor(const Waitable& object, std::uint32_t timeoutMs) {
  Waitable* one[1] = {const_cast<Waitable*>(&object)};
  return WaitAny(std::span<Waitable* const>(one, 1), timeoutMs);
}

bool Sleep(std::uint32_t ms, Waitable* event) {
  std::shared_ptr<Clock> clock = GetClock();
  const std::uint64_t deadline = DeadlineFor(*clock, ms);
  if (event && event->GetWaitHandle()) {
    Waitable* one[1] = {event};
    return WaitOn(*clock, std::span<Waitable* const>(one, 1), deadline) == WAIT_OBJECT_0;
  }
  if (RefuseUnboundedOnUi(deadline)) return false;
  std::mutex m;
  std::condition_variable cv;
  std::unique_lock<std::mutex> lk(m);
  while (clock->NowMs() < deadline) clock->WaitUntil(lk, cv, deadline, [] { return false; });
  return false;
}

// --- UI thread ------------------------------------------------------------------------------

void SetUiThread() {
  g_uiThread.store(std::this_thread::get_id());
}

void ClearUiThread() {
  g_uiThread.store(std::thread::id());
}

bool IsUiThread() {
  return g_uiThread.load() == std::this_thread::get_id();
}

void SetMsgSleepHook(MsgSleepHook hook) {
  auto p = hook ? std::make_shared<const MsgSleepHook>(std::move(hook)) : nullptr;
  std::lock_guard<std::mutex> g(g_hookMutex);
  Hook() = std::move(p);
}

bool MsgSleep(std::uint32_t ms, Waitable* event) {
  if (IsUiThread()) {
    std::shared_ptr<const MsgSleepHook> hook;
    {
      std::lock_guard<std::mutex> g(g_hookMutex);
      hook = Hook();
    }
    if (hook) return (*hook)(ms, event);
  }
  return Sleep(ms, event);
}

// --- the UI thread's reply waits -------------------------------------------------------------

namespace {

std::mutex g_uiWaitMutex;
std::shared_ptr<const UiWaitHook>& UiHook() {
  static std::shared_ptr<const UiWaitHook> h;
  return h;
}
thread_local bool t_uiHelper = false;

}  // namespace

void SetUiWaitHook(UiWaitHook hook) {
  auto p = hook ? std::make_shared<const UiWaitHook>(std::move(hook)) : nullptr;
  std::lock_guard<std::mutex> g(g_uiWaitMutex);
  UiHook() = std::move(p);
}

std::uint32_t UiWaitUntil(std::span<Waitable* const> objects, std::uint64_t deadlineMs) {
  if (!IsUiThread()) return WaitUntil(objects, deadlineMs);
  // The refusal comes before the look at the objects: a caller without a bound shows up in a
  // debug build also when its answer happened to be there already.
  if (RefuseUnboundedOnUi(deadlineMs)) return WAIT_FAILED;
  const std::uint32_t now = WaitUntil(objects, 0);
  if (now != WAIT_TIMEOUT) return now;
  std::shared_ptr<const UiWaitHook> hook;
  {
    std::lock_guard<std::mutex> g(g_uiWaitMutex);
    hook = UiHook();
  }
  return hook ? (*hook)(objects, deadlineMs) : WaitUntil(objects, deadlineMs);
}

CUiWaitHelper::CUiWaitHelper() : m_was(t_uiHelper) {
  t_uiHelper = true;
}

CUiWaitHelper::~CUiWaitHelper() {
  t_uiHelper = m_was;
}

bool ActsForUiThread() {
  return t_uiHelper || IsUiThread();
}

}  // namespace pellard
