// CThread: a function on a new thread, with an exit code and a waitable handle.
//
// The thread runs detached; its state (completion signal, exit code) is shared, so destroying the
// CThread object neither stops nor joins the thread, and a handle taken before keeps working.
// Threads are stopped through events by their owner and joined by their owner. GetExitCode is
// STILL_ACTIVE (259) while the thread runs; a zero-time wait on the handle is the "is running" test.
// An exception that escapes the thread function ends the thread with exit code 1359; the captured
// error is kept for the owner (GetUnhandledError).
//
// Thread safety: all members may be called from any thread, but one CThread object must not be
// started, released or destroyed while another thread uses it.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "pellard/exception.h"
#include "pellard/wait.h"

namespace pellard {

inline constexpr std::uint32_t STILL_ACTIVE = 259;

// Priorities as the platform numbered them: smaller is more urgent.
inline constexpr int THREAD_PRIORITY_TIME_CRITICAL = 0;
inline constexpr int THREAD_PRIORITY_HIGHEST = 1;
inline constexpr int THREAD_PRIORITY_ABOVE_NORMAL = 2;
inline constexpr int THREAD_PRIORITY_NORMAL = 3;
inline constexpr int THREAD_PRIORITY_BELOW_NORMAL = 4;
inline constexpr int THREAD_PRIORITY_LOWEST = 5;
inline constexpr int THREAD_PRIORITY_ABOVE_IDLE = 6;
inline constexpr int THREAD_PRIORITY_IDLE = 7;

class CThread final : public Waitable {
 public:
  using Procedure = std::uint32_t (*)(void* argument);

  CThread();
  ~CThread() override;  // releases the handle only
  CThread(const CThread&) = delete;
  CThread& operator=(const CThread&) = delete;

  // Runs procedure(argument) (or fn()) on a new thread and keeps its handle. Throws CWinException
  // 170 when this object still holds a running thread, or the system's code when no thread can be
  // created. A held handle of an ended thread is released first.
  void Start(Procedure procedure, void* argument, int priority = THREAD_PRIORITY_NORMAL);
  void Start(std::function<std::uint32_t()> fn, int priority = THREAD_PRIORITY_NORMAL);
  // The same as Start.
  void Create(Procedure procedure, void* argument, int priority = THREAD_PRIORITY_NORMAL) {
    Start(procedure, argument, priority);
  }

  // True while the object holds a handle (started and not released).
  bool Exists() const { return static_cast<bool>(m_state); }
  // True while the held thread runs.
  bool IsRunning() const;
  // True when called on the held thread.
  bool IsCurrent() const;
  // STILL_ACTIVE while running, then the function's result; 0 without a handle.
  std::uint32_t GetExitCode() const;
  // The error that escaped the thread function, if one did.
  ExceptionPtr GetUnhandledError() const;

  // Waits up to timeoutMs (current clock) for the thread to end; true when it has ended or there
  // is no thread.
  bool Join(std::uint32_t timeoutMs);
  // Waits without limit. Refused on the UI thread (CWinException 1359), which must never block
  // without bound: there, use Join(timeout).
  void Join();

  // Drops the handle; the thread goes on.
  void Release();

  // Best effort: lowering works through the thread's nice value; raising above normal is accepted
  // and ignored (an unprivileged process cannot), so no code may depend on priorities.
  void SetPriority(int priority);
  int GetPriority() const;

  // A handle that stays waitable for the life of the thread and after; empty without a thread.
  WaitHandle GetHandle() const;
  WaitHandle GetWaitHandle() const override { return GetHandle(); }

  struct State;

 private:
  std::shared_ptr<State> m_state;
};

}  // namespace pellard
