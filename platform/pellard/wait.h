// Waiting for events, notices and threads.
//
// Every object a thread can wait for (CEvent, CThread, a port notice) is a Waitable: it hands out a
// WaitHandle, a shared reference to its signal state that stays valid after the object itself is
// gone (a thread's handle can be waited on after the CThread object was destroyed).
//
// WaitAny waits for the first of several objects: the result is WAIT_OBJECT_0 + the LOWEST index
// that is signalled (handle order decides when several are), WAIT_TIMEOUT, or WAIT_FAILED with
// GetLastError() set. An auto-reset object is consumed only by the wait that returns it. All
// time-outs are measured on the current Clock, so a ManualClock drives them in tests.
//
// Thread safety: every function here may be called from any thread; a handle may be waited on by
// several threads at once.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <span>

namespace pellard {

inline constexpr std::uint32_t INFINITE = 0xFFFFFFFFu;
inline constexpr std::uint32_t WAIT_OBJECT_0 = 0;
inline constexpr std::uint32_t WAIT_TIMEOUT = 258;
inline constexpr std::uint32_t WAIT_FAILED = 0xFFFFFFFFu;
inline constexpr std::size_t MAXIMUM_WAIT_OBJECTS = 64;

namespace detail {
struct SignalState;
}

class WaitHandle;

// Something a thread can wait for. Thread safety: GetWaitHandle may be called from any thread.
class Waitable {
 public:
  virtual ~Waitable() = default;
  // The object's signal state; an empty handle makes a wait on it fail.
  virtual WaitHandle GetWaitHandle() const = 0;
};

// A shared reference to a signal state, like a duplicated handle: copying it is cheap and every
// copy waits for the same object. Set and Reset are for the owner of an event; waiting on a
// thread's handle is all other holders do.
// Thread safety: Set, Reset, IsSignalled and waits may run on any threads at once; one WaitHandle
// object is a value (copy it rather than assign it while another thread reads it).
class WaitHandle final : public Waitable {
 public:
  WaitHandle() = default;
  // A new signal state: manual reset stays signalled until Reset; auto reset is cleared by the one
  // wait it releases.
  static WaitHandle Create(bool manualReset, bool initialState);

  WaitHandle GetWaitHandle() const override { return *this; }
  explicit operator bool() const { return static_cast<bool>(m_state); }
  bool operator==(const WaitHandle& other) const { return m_state == other.m_state; }

  // Signals the object and wakes its waiters. False on an empty handle.
  bool Set() const;
  // Clears the signal. False on an empty handle.
  bool Reset() const;
  // Signalled now? Does not consume an auto-reset signal.
  bool IsSignalled() const;

 private:
  friend struct WaitAccess;
  explicit WaitHandle(std::shared_ptr<detail::SignalState> s) : m_state(std::move(s)) {}
  std::shared_ptr<detail::SignalState> m_state;
};

// Waits for the first of up to MAXIMUM_WAIT_OBJECTS objects, timeoutMs on the current clock
// (INFINITE: no limit; 0: test and return). A debug build refuses a wait without limit on the UI
// thread (WAIT_FAILED, last error 1359), as it does an endless Sleep there. WAIT_FAILED when the list is empty or too long
// (last error 87) or holds a null pointer or an empty handle (last error 6).
std::uint32_t WaitAny(std::span<Waitable* const> objects, std::uint32_t timeoutMs);
std::uint32_t WaitAny(std::initializer_list<Waitable*> objects, std::uint32_t timeoutMs);
// The same with an absolute deadline in the current clock's steady milliseconds (kNeverMs: none).
std::uint32_t WaitUntil(std::span<Waitable* const> objects, std::uint64_t deadlineMs);
std::uint32_t WaitUntil(std::initializer_list<Waitable*> objects, std::uint64_t deadlineMs);
// One object.
std::uint32_t WaitFor(const Waitable& object, std::uint32_t timeoutMs);

// A pause of ms on the current clock that ends early when event (if given) is signalled.
// Returns true when the event ended it (an auto-reset event is consumed), false after the full pause.
bool Sleep(std::uint32_t ms, Waitable* event = nullptr);

// --- the UI thread and message-pumping pauses --------------------------------------------------
// The window layer marks its UI thread once at start-up (and clears the mark when its loop ends);
// until then no thread is the UI thread.
void SetUiThread();
void ClearUiThread();
bool IsUiThread();

// The pumping pause of the window layer: runs the message loop for ms or until event is
// signalled; returns true when the event ended it.
using MsgSleepHook = std::function<bool(std::uint32_t ms, Waitable* event)>;
void SetMsgSleepHook(MsgSleepHook hook);

// On the UI thread with a hook installed, the hook's pumping pause; on any other thread (drivers
// and workers never pump) Sleep(ms, event).
bool MsgSleep(std::uint32_t ms, Waitable* event = nullptr);

}  // namespace pellard
