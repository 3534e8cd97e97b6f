// Virtual time for fuzz targets that run a protocol over an in-memory link: it stands still while
// any thread works and jumps to the earliest deadline once every thread waits on it with nothing
// left to wake it, so every time limit passes at once and a run takes only the time the threads
// really need.
//
// "Every thread" is every thread the process has beyond the ones it had when the clock was made
// (the fuzzer's own): make the clock on the thread that runs the inputs, before the code under
// test starts threads, and give it links that need no thread of their own (a synchronous
// PortPair). A thread the clock does not see asleep holds time still: one starting, one running,
// one woken that has not yet run, and one blocked outside the clock. Waiters for a deadline look
// again while that lasts; should it last kGuardMs of real time, time moves all the same, so a
// thread blocked for good costs time and not a hang.
//
// The clock's own branches follow how the threads happen to be scheduled, not the input: they are
// kept out of the coverage the fuzzer steers by, which would otherwise keep inputs for nothing
// and count every look.
//
// Thread safety: as every pellard::Clock. Lock order: a waiter's own mutex, then the clock's; the
// clock takes other waiters' mutexes only by try_lock.
#pragma once

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "pellard/clock.h"

namespace ferrox::fuzz {

#define FERROX_FUZZ_UNSTEERED __attribute__((no_sanitize("coverage")))

class JumpClock final : public pellard::Clock {
 public:
  FERROX_FUZZ_UNSTEERED JumpClock() : m_outside(ThreadCount() - 1) {}

  FERROX_FUZZ_UNSTEERED std::uint64_t NowMs() const override { return m_now.load(); }
  FERROX_FUZZ_UNSTEERED std::int64_t UtcNowMs() const override {
    return static_cast<std::int64_t>(m_now.load());
  }

  FERROX_FUZZ_UNSTEERED bool WaitUntil(std::unique_lock<std::mutex>& lock, std::condition_variable& cv,
                                       std::uint64_t deadlineMs, const std::function<bool()>& done) override {
    if (done()) return true;
    Sleeper me{lock.mutex(), &cv, deadlineMs, &done};
    {
      std::lock_guard<std::mutex> g(m_mutex);
      m_sleepers.push_back(&me);
    }
    bool result = false;
    bool looking = false;
    auto unsettledSince = std::chrono::steady_clock::now();
    std::uint64_t lookedAt = 0;
    auto threadsPause = kFirstThreadsPause;
    for (;;) {
      if (done()) {
        result = true;
        break;
      }
      if (m_now.load() >= deadlineMs) break;
      const Settled settled = TryJump(me);
      if (settled == Settled::Jumped) {
        looking = false;
        threadsPause = kFirstThreadsPause;
        continue;
      }
      if (deadlineMs == pellard::kNeverMs) {
        // Nothing to jump to for this one; its waker, or a waiter for a deadline, moves on.
        cv.wait(lock);
        continue;
      }
      // The guard counts real time in which virtual time stood still, not time in which other
      // sleepers' deadlines came and went.
      if (!looking || m_now.load() != lookedAt) {
        unsettledSince = std::chrono::steady_clock::now();
        lookedAt = m_now.load();
      }
      looking = true;
      if (std::chrono::steady_clock::now() - unsettledSince >= std::chrono::milliseconds(kGuardMs)) {
        AdvanceTo(deadlineMs);
        continue;
      }
      // A sleeper that is due or woken comes back here to jump, and wakes us if our deadline is
      // the one; so does a thread that runs or starts, once it sleeps here. Only a thread that
      // ends or is blocked outside the clock reports nothing: that one is looked for again, more
      // and more seldom while it lasts, so a long run of another thread costs few looks. A sleeper
      // whose lock was taken at that moment is in the middle of its own look: that one is tried
      // again at once.
      std::chrono::microseconds pause = kBusyPause;
      if (settled == Settled::Threads) {
        pause = threadsPause;
        threadsPause = std::min(threadsPause * 2, kBusyPause);
      } else if (settled == Settled::Contended) {
        pause = kContendedPause;
      }
      cv.wait_for(lock, pause);
    }
    {
      std::lock_guard<std::mutex> g(m_mutex);
      m_sleepers.erase(std::find(m_sleepers.begin(), m_sleepers.end(), &me));
    }
    return result;
  }

  // On the thread that made the clock: waits until every thread the code under test started has
  // gone, which a thread that has ended does only once the system has taken it down. A run calls
  // this between inputs, so that the next input's waits do not take such a thread for one at
  // work and look again later and later. Gives up after kGuardMs of real time, as a waiter does.
  FERROX_FUZZ_UNSTEERED void AwaitThreadsGone() const {
    const auto start = std::chrono::steady_clock::now();
    for (unsigned looks = 0; ThreadCount() > m_outside + 1; ++looks) {
      if (std::chrono::steady_clock::now() - start >= std::chrono::milliseconds(kGuardMs)) return;
      // What is left of a thread needs little time: give it the processor first, then wait a little.
      if (looks < kYieldLooks) {
        std::this_thread::yield();
      } else {
        std::this_thread::sleep_for(kFirstThreadsPause);
      }
    }
  }

 private:
  static constexpr unsigned kGuardMs = 50;
  static constexpr std::chrono::microseconds kFirstThreadsPause{50};
  static constexpr std::chrono::microseconds kBusyPause{1000};
  static constexpr std::chrono::microseconds kContendedPause{20};
  static constexpr unsigned kYieldLooks = 200;

  // What TryJump found: it moved time, a sleeper is due or woken, another sleeper's lock was
  // held (it is looking itself), or a thread is not asleep here.
  enum class Settled { Jumped, Sleepers, Contended, Threads };

  struct Sleeper {
    std::mutex* mutex;
    std::condition_variable* cv;
    std::uint64_t deadlineMs;
    const std::function<bool()>* done;
  };

  // The process's threads: a task directory has two links more than it has threads, counted
  // afresh at each look (kept open, the directory is not looked up by name each time).
  FERROX_FUZZ_UNSTEERED static unsigned ThreadCount() {
    static const int directory = ::open("/proc/self/task", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    struct stat st {};
    if (directory < 0 || ::fstat(directory, &st) != 0) return 0;
    return static_cast<unsigned>(st.st_nlink) - 2;
  }

  FERROX_FUZZ_UNSTEERED void AdvanceTo(std::uint64_t ms) {
    std::uint64_t now = m_now.load();
    while (now < ms && !m_now.compare_exchange_weak(now, ms)) {
    }
  }

  // With me's mutex held. Jumps to the earliest deadline when every other thread sleeps here, none
  // of them is due or already woken, and no thread is left that does not sleep here; the
  // sleepers whose deadline came are woken under their own mutex, so none misses it.
  FERROX_FUZZ_UNSTEERED Settled TryJump(const Sleeper& me) {
    std::lock_guard<std::mutex> g(m_mutex);
    const std::uint64_t now = m_now.load();
    thread_local std::vector<std::mutex*> held;
    held.clear();
    auto release = [&] {
      for (std::mutex* m : held) m->unlock();
    };
    std::uint64_t next = me.deadlineMs;
    for (const Sleeper* s : m_sleepers) {
      if (s == &me) continue;
      const bool mine = s->mutex == me.mutex || std::find(held.begin(), held.end(), s->mutex) != held.end();
      if (!mine) {
        if (!s->mutex->try_lock()) {
          release();
          return Settled::Contended;
        }
        held.push_back(s->mutex);
      }
      if (s->deadlineMs <= now || (*s->done)()) {
        release();
        return Settled::Sleepers;
      }
      next = std::min(next, s->deadlineMs);
    }
    if (next == pellard::kNeverMs) {
      release();
      return Settled::Sleepers;
    }
    if (ThreadCount() != m_outside + m_sleepers.size()) {
      release();
      return Settled::Threads;
    }
    AdvanceTo(next);
    for (const Sleeper* s : m_sleepers) {
      if (s != &me && s->deadlineMs <= next) s->cv->notify_all();
    }
    release();
    return Settled::Jumped;
  }

  const unsigned m_outside;
  std::atomic<std::uint64_t> m_now{0xFFFF0000ull};
  std::mutex m_mutex;  // guards m_sleepers
  std::vector<Sleeper*> m_sleepers;
};

#undef FERROX_FUZZ_UNSTEERED

}  // namespace ferrox::fuzz
