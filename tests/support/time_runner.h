// TimeRunner: while it lives, virtual time runs to each next deadline.
//
// Its thread moves a manual clock to the earliest deadline any thread sleeps for, as soon as there
// is one, so a wait that only time can end (a silent device, a worker that does not stop) ends at
// its virtual moment however long it is, and the test judges by data what happened meanwhile.
// Bytes still on their way would lose the race against it: with a gate, time runs only once the
// gate holds (the silent device has got the command it will not answer). With a limit, time never
// runs past it: a test that lets one wait end by its time-out keeps the commands after it from
// being overtaken by theirs. Time moves only while every thread but the runner's and the one that
// made it sleeps, seen by two looks with none of them run in between: a worker busy before its next
// wait (making a mate, slow under a sanitizer) would otherwise see the short waits of others carry
// the clock past every bound it is about to start, and work handed from one thread to the next
// while a look went from thread to thread would be overtaken.
//
// Thread safety: the runner's own thread moves the clock; Moved may be read from any thread.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <set>
#include <string>
#include <thread>

#include <unistd.h>

#include "pellard/clock.h"
#include "support/hang_reports.h"
#include "support/test_side_thread.h"
#include "support/thread_states.h"

namespace ferrox::test {

class TimeRunner {
 public:
  // withOwner: the thread that makes the runner counts too, so time stands while it runs (a test
  // that measures how much time a wait of that thread took, and no more).
  explicit TimeRunner(pellard::ManualClock& clock, std::function<bool()> gate = {},
                      std::uint64_t limitMs = pellard::kNeverMs, bool withOwner = false)
      : m_clock(clock),
        m_gate(std::move(gate)),
        m_limitMs(limitMs),
        m_owner(withOwner ? 0 : static_cast<pid_t>(::gettid())),
        m_thread([this] { Run(); }),
        m_reporter(AddHangReporter([this] { return Describe(); })) {}
  ~TimeRunner() {
    RemoveHangReporter(m_reporter);
    {
      // A runner that counts its owner would see it asleep in the join below and move time once
      // more, after what the test measured: the stop is taken under the lock every move holds.
      const std::lock_guard<std::mutex> stopping(m_moving);
      m_stop = true;
    }
    m_thread.join();
  }
  TimeRunner(const TimeRunner&) = delete;
  TimeRunner& operator=(const TimeRunner&) = delete;
  std::uint64_t Moved() const { return m_moved; }

 private:
  void Run() {
    const TestSideThread side;
    ThreadStates threads;
    while (!m_stop) {
      const std::set<pid_t> skip = TestSideThread::All({m_owner});
      const bool awake = threads.LookAgain(skip).awake;
      m_lastAwake = awake;
      if (awake) {
        std::this_thread::yield();
        continue;
      }
      const std::uint64_t next = m_clock.NextDeadline();
      const std::uint64_t now = m_clock.NowMs();
      // The gate is asked only once every thread was seen asleep and the deadline taken: asked
      // first, it could let through a thread that then reached a later wait (a worker past the
      // step the gate waits for, asleep in its next period), whose deadline the clock would run to.
      const bool shut = m_gate && !m_gate();
      m_lastGateShut = shut;
      if (shut) {
        std::this_thread::yield();
        continue;
      }
      // A second look with none run since the first: the first may have gone from thread to
      // thread while work passed between them (a wait's helper that wakes the UI thread and
      // ends), and time moved then would overtake that work.
      const ThreadStates::Look again = threads.LookAgain(skip);
      m_lastRan = again.awake || again.ran;
      if (again.awake || again.ran) {
        std::this_thread::yield();
        continue;
      }
      if (next != pellard::kNeverMs && next > now && next <= m_limitMs) {
        const std::lock_guard<std::mutex> moving(m_moving);
        if (m_stop) break;
        m_moved += next - now;
        m_clock.SetNow(next);
      }
      std::this_thread::yield();
    }
  }

  // For a hang report: why time stands (what the last pass found).
  std::string Describe() const {
    const std::uint64_t next = m_clock.NextDeadline();
    const std::uint64_t now = m_clock.NowMs();
    return "time runner: at " + std::to_string(now) + " ms, next deadline " +
           (next == pellard::kNeverMs ? std::string("none") : "+" + std::to_string(next - now)) + ", " +
           std::to_string(m_clock.SleeperCount()) + " sleepers, moved " + std::to_string(m_moved.load()) +
           " ms; last pass: " + (m_lastAwake ? "a thread awake" : m_lastGateShut ? "the gate shut" : m_lastRan ? "a thread ran between the looks" : "quiet") +
           "\n";
  }

  pellard::ManualClock& m_clock;
  std::function<bool()> m_gate;
  std::uint64_t m_limitMs;
  pid_t m_owner;
  std::mutex m_moving;
  std::atomic<bool> m_stop{false};
  std::atomic<std::uint64_t> m_moved{0};
  std::atomic<bool> m_lastAwake{false}, m_lastGateShut{false}, m_lastRan{false};
  std::thread m_thread;
  int m_reporter;
};

}  // namespace ferrox::test
