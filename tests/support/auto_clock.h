// AutoClock: virtual time that moves by itself only when nothing else can happen.
//
// Like pellard::ManualClock, time stands still while any thread works. When every thread that has
// ever waited on this clock (and is still alive) is blocked in a wait that nothing but time can end,
// no probe reports work in flight (bytes on a link), and no other thread of the process is running
// or ready to run (a worker just started by the code under test, which the clock counts only from
// its first wait, or a port's wire thread raising an event), the clock jumps to the earliest
// deadline.
// A transfer with ten-second time limits, pauses and retries thus runs through in the time its
// threads really need, and every time rule fires exactly at its virtual moment. A step wakes only
// the sleepers whose deadline came, so a scan of many short pauses stays fast.
//
// A thread that blocks outside the clock (a join, a plain mutex) would look busy and stop time:
// wrap such calls in Idle(). A thread inside Idle counts as blocked only while the system shows it
// asleep, so the work it does before it blocks (setting a stop event) happens at its virtual moment.
//
// Thread safety: as every pellard::Clock; Touch, AddBusyProbe and Idle may be used from any thread.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "pellard/clock.h"

namespace ferrox::test {

class AutoClock final : public pellard::Clock {
 public:
  struct State;

  explicit AutoClock(std::uint64_t startMs = 0xFFFF0000ull);
  ~AutoClock() override;

  std::uint64_t NowMs() const override;
  std::int64_t UtcNowMs() const override;
  bool WaitUntil(std::unique_lock<std::mutex>& lock, std::condition_variable& cv, std::uint64_t deadlineMs,
                 const std::function<bool()>& done) override;

  // Something changed that may end a wait (bytes moved); makes the clock look again.
  void Touch();
  // A probe that is true while work is in flight outside any thread's wait; returns its id for
  // RemoveBusyProbe. Probes run on the clock's own thread and must not wait.
  int AddBusyProbe(std::function<bool()> busy);
  void RemoveBusyProbe(int id);
  // Counts the calling thread among those time waits for, before it first waits.
  void RegisterThisThread();
  // A thread about to be started is counted from now on (so time cannot run ahead while it
  // starts up); the thread itself calls Adopt first thing.
  struct Ticket {
    std::shared_ptr<State> state;
  };
  Ticket Expect();
  static void Adopt(Ticket& ticket);
  // Starts fn on a new thread that is counted from the start.
  std::thread Spawn(std::function<void()> fn);
  // Runs fn with the calling thread counted as blocked whenever it sleeps (for joins and other
  // waits off the clock).
  void Idle(const std::function<void()>& fn);
  // Stops moving time; called before the objects the probes look at go away.
  void Stop();

  // How far time has moved since construction, ms.
  std::uint64_t Elapsed() const;

 private:
  std::shared_ptr<State> m_state;
  std::thread m_advancer;
  int m_reporter = 0;
};

// Keeps time still for its scope: for code that starts a thread of its own and then waits on the
// clock for it (a receiver's Open), since the clock counts a thread only once it has waited or
// touched a watched port.
class TimeHold {
 public:
  explicit TimeHold(AutoClock& clock) : m_clock(clock), m_id(clock.AddBusyProbe([] { return true; })) {}
  ~TimeHold() { m_clock.RemoveBusyProbe(m_id); }
  TimeHold(const TimeHold&) = delete;
  TimeHold& operator=(const TimeHold&) = delete;

 private:
  AutoClock& m_clock;
  int m_id;
};

// Installs an AutoClock for the life of the object.
class AutoClockScope {
 public:
  AutoClockScope();
  ~AutoClockScope();
  AutoClockScope(const AutoClockScope&) = delete;
  AutoClockScope& operator=(const AutoClockScope&) = delete;

  AutoClock& clock() { return *m_clock; }
  AutoClock* operator->() { return m_clock.get(); }

 private:
  std::shared_ptr<AutoClock> m_clock;
  std::shared_ptr<pellard::Clock> m_previous;
};

}  // namespace ferrox::test
