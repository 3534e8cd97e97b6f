#include "support/auto_clock.h"

#include <sys/types.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <utility>
#include <set>
#include <sstream>

#include "support/hang_reports.h"
#include "support/thread_states.h"

namespace ferrox::test {

struct AutoClock::State {
  // The longest real quiet a jump of the clock waits for.
  static constexpr std::uint64_t kQuietSpellUs = 20000;

  struct Sleeper {
    std::mutex* mutex;
    std::condition_variable* cv;
    std::uint64_t deadline;
    const std::function<bool()>* done;
    // The thread is inside Idle, so it is counted as blocked already.
    bool idle;
  };

  explicit State(std::uint64_t startMs) : now(startMs), start(startMs) {}

  void Touch() {
    {
      std::lock_guard<std::mutex> g(activityMutex);
      ++activity;
    }
    activityChanged.notify_all();
  }
  // tid 0: a thread about to be started, whose id is not known yet (it is counted live, so time
  // stands still until it shows itself).
  void Join(pid_t tid) {
    {
      std::lock_guard<std::mutex> g(listMutex);
      ++live;
      if (tid != 0) members.insert(tid);
    }
    Touch();
  }
  void Leave(pid_t tid) {
    {
      std::lock_guard<std::mutex> g(listMutex);
      --live;
      members.erase(tid);
    }
    Touch();
  }
  void Named(pid_t tid) {
    {
      std::lock_guard<std::mutex> g(listMutex);
      members.insert(tid);
    }
    Touch();
  }

  // The earliest deadline when every live thread is blocked on something only time can end.
  bool Busy() {
    // Held while probing, so a probe is never removed while it runs.
    std::lock_guard<std::mutex> g(probeMutex);
    for (const auto& [id, probe] : probes) {
      if (probe()) return true;
    }
    return false;
  }

  // With listMutex held: every live thread waits on the clock for something not yet come, and
  // next is the earliest of their deadlines.
  bool AllAsleepLocked(std::uint64_t& next) {
    const std::uint64_t t = now.load();
    next = pellard::kNeverMs;
    std::size_t blocked = 0;
    for (Sleeper* s : sleepers) {
      bool done = false;
      {
        std::lock_guard<std::mutex> sl(*s->mutex);
        done = (*s->done)();
      }
      if (done || s->deadline <= t) return false;
      // A wait inside Idle (a join that waits on the clock) must not count the thread twice:
      // that would let another thread's work between two waits pass for a wait.
      if (!s->idle) ++blocked;
      next = std::min(next, s->deadline);
    }
    return live > 0 && blocked + idle >= live && next != pellard::kNeverMs;
  }

  // A thread of the process that the clock does not count is running or ready to run: a worker the
  // code under test has just started (it is counted only from its first wait or port call), or a
  // thread that raises a port event. Time waits until it has blocked; a thread asleep outside the
  // clock can only be woken by one that runs, and every such one is seen here or counted.
  bool StrangerRuns() {
    // A thread inside Idle is judged like a thread outside the clock: it is blocked once its
    // join or wait has begun, not while it still runs up to it (sets a stop event, say).
    std::set<pid_t> known;
    {
      std::lock_guard<std::mutex> g(listMutex);
      for (pid_t tid : members) {
        if (!idlers.count(tid)) known.insert(tid);
      }
    }
    return threads.AnyAwake(known);
  }

  // The probes and the threads outside the clock are asked last: they are the costly part, and
  // most passes end before them.
  bool Quiet(std::uint64_t& next) {
    {
      std::lock_guard<std::mutex> g(listMutex);
      if (!AllAsleepLocked(next)) return false;
    }
    // Work in flight outside the threads ends without a touch (bytes a stranger took off a line
    // and answered nothing to): while a probe reports it, look again shortly, as for a stranger.
    if (Busy()) {
      strangerSeen = true;
      return false;
    }
    if (StrangerRuns()) {
      strangerSeen = true;
      return false;
    }
    return true;
  }

  // Moves time only if every sleeper still waits: a thread outside the clock may have ended a
  // wait (set an event) between the first look and the look at the threads.
  void AdvanceTo(std::uint64_t t) {
    std::lock_guard<std::mutex> g(listMutex);
    std::uint64_t next = 0;
    if (!AllAsleepLocked(next) || next != t) return;
    if (t > now.load()) now.store(t);
    // Only the sleepers whose deadline came need to look; the others are woken by what they wait
    // for. Waking everyone on every step would make a scan of 1 ms pauses crawl.
    for (Sleeper* s : sleepers) {
      if (s->deadline > t) continue;
      { std::lock_guard<std::mutex> sl(*s->mutex); }
      s->cv->notify_all();
    }
  }

  void Run() {
    std::uint64_t checked = ~std::uint64_t{0};
    for (;;) {
      std::uint64_t seen = 0;
      {
        std::unique_lock<std::mutex> g(activityMutex);
        // A thread outside the clock touches nothing when it blocks, nor does work a probe sees
        // end: while either was seen, look again shortly instead of waiting for the next touch.
        if (strangerSeen) {
          strangerSeen = false;
          activityChanged.wait_for(g, std::chrono::microseconds(200), [&] { return stop; });
        } else {
          activityChanged.wait(g, [&] { return stop || activity != checked; });
        }
        if (stop) return;
        seen = activity;
      }
      checked = seen;
      std::uint64_t next = 0;
      if (!Quiet(next)) continue;
      // Bytes inside the kernel between a pty's two ends, or on a wire thread between two looks,
      // are no thread's visible work for a moment. A jump waits for real quiet first, in
      // proportion to its length (a microsecond for each millisecond, at most kQuietSpellUs), and
      // goes only if nothing happened meanwhile: no time-out is run through while its reply is
      // still on its way, and a scan of short pauses stays fast.
      const std::uint64_t jump = next - std::min(next, now.load());
      {
        std::unique_lock<std::mutex> g(activityMutex);
        activityChanged.wait_for(g, std::chrono::microseconds(std::min<std::uint64_t>(jump, kQuietSpellUs)),
                                 [&] { return stop || activity != seen; });
        if (stop) return;
        if (activity != seen) continue;
      }
      std::uint64_t again = 0;
      if (!Quiet(again) || again != next) continue;
      {
        std::lock_guard<std::mutex> g(activityMutex);
        if (activity != seen) continue;
      }
      AdvanceTo(next);
    }
  }

  // For a hang report: what holds time still. Only tries the locks, a hung thread may hold one.
  std::string Describe() {
    std::ostringstream out;
    out << "test clock at +" << (now.load() - start) << " ms:";
    std::unique_lock<std::mutex> g(listMutex, std::try_to_lock);
    if (!g.owns_lock()) {
      out << " (its list is locked)\n";
      return out.str();
    }
    out << " " << live << " live, " << idle << " idle, threads";
    for (pid_t tid : members) out << " " << tid << (idlers.count(tid) ? "(idle)" : "");
    out << "; " << sleepers.size() << " sleepers:";
    const std::uint64_t t = now.load();
    for (Sleeper* s : sleepers) {
      out << " [" << (s->deadline == pellard::kNeverMs ? std::string("never") : "+" + std::to_string(s->deadline - t))
          << (s->idle ? " idle" : "");
      std::unique_lock<std::mutex> sl(*s->mutex, std::try_to_lock);
      if (sl.owns_lock()) out << ((*s->done)() ? " done" : "");
      out << "]";
    }
    g.unlock();
    std::unique_lock<std::mutex> p(probeMutex, std::try_to_lock);
    if (p.owns_lock()) {
      out << "; busy probes:";
      for (const auto& [id, probe] : probes) out << " " << id << (probe() ? "=busy" : "=quiet");
    }
    out << "\n";
    return out.str();
  }

  std::atomic<std::uint64_t> now;
  const std::uint64_t start;
  std::mutex listMutex;  // the sleepers and counts; taken before any sleeper's mutex
  std::vector<Sleeper*> sleepers;
  std::size_t live = 0;
  std::size_t idle = 0;
  std::set<pid_t> members;  // the ids of the live threads that have shown themselves
  std::set<pid_t> idlers;   // the ids of the threads inside Idle
  // The advancer's own: whether the last pass was held by a thread outside the clock or a busy
  // probe, and its view of the process's threads.
  bool strangerSeen = false;
  ThreadStates threads;
  std::mutex probeMutex;
  std::map<int, std::function<bool()>> probes;
  int nextProbe = 0;

  std::mutex activityMutex;
  std::condition_variable activityChanged;
  std::uint64_t activity = 0;
  bool stop = false;
};

namespace {

pid_t AutoClockThisThread() {
  return static_cast<pid_t>(::gettid());
}

struct Registration {
  std::weak_ptr<AutoClock::State> state;
  ~Registration() {
    if (auto s = state.lock()) s->Leave(AutoClockThisThread());
  }
};
thread_local Registration t_registration;
// How deep the thread is in Idle calls.
thread_local int t_idleDepth = 0;

void Ensure(const std::shared_ptr<AutoClock::State>& state) {
  std::shared_ptr<AutoClock::State> current = t_registration.state.lock();
  if (current == state) return;
  if (current) current->Leave(AutoClockThisThread());
  t_registration.state = state;
  state->Join(AutoClockThisThread());
}

}  // namespace

AutoClock::AutoClock(std::uint64_t startMs) : m_state(std::make_shared<State>(startMs)) {
  m_advancer = std::thread([s = m_state] { s->Run(); });
  m_reporter = AddHangReporter([s = m_state] { return s->Describe(); });
}

AutoClock::~AutoClock() {
  Stop();
}

void AutoClock::Stop() {
  if (m_reporter != 0) RemoveHangReporter(std::exchange(m_reporter, 0));
  {
    std::lock_guard<std::mutex> g(m_state->activityMutex);
    m_state->stop = true;
  }
  m_state->activityChanged.notify_all();
  if (m_advancer.joinable()) m_advancer.join();
}

std::uint64_t AutoClock::NowMs() const {
  return m_state->now.load();
}

std::int64_t AutoClock::UtcNowMs() const {
  return static_cast<std::int64_t>(m_state->now.load());
}

std::uint64_t AutoClock::Elapsed() const {
  return m_state->now.load() - m_state->start;
}

bool AutoClock::WaitUntil(std::unique_lock<std::mutex>& lock, std::condition_variable& cv,
                          std::uint64_t deadlineMs, const std::function<bool()>& done) {
  if (done()) return true;
  if (NowMs() >= deadlineMs) return false;
  // The caller's lock is released while the list changes: the advancer takes the list lock first
  // and then each sleeper's mutex.
  State::Sleeper self{lock.mutex(), &cv, deadlineMs, &done, t_idleDepth > 0};
  lock.unlock();
  Ensure(m_state);
  {
    std::lock_guard<std::mutex> g(m_state->listMutex);
    m_state->sleepers.push_back(&self);
  }
  m_state->Touch();
  lock.lock();
  while (!done() && NowMs() < deadlineMs) cv.wait(lock);
  lock.unlock();
  {
    std::lock_guard<std::mutex> g(m_state->listMutex);
    auto& v = m_state->sleepers;
    v.erase(std::remove(v.begin(), v.end(), &self), v.end());
  }
  m_state->Touch();
  lock.lock();
  return done();
}

void AutoClock::Touch() {
  m_state->Touch();
}

int AutoClock::AddBusyProbe(std::function<bool()> busy) {
  int id = 0;
  {
    std::lock_guard<std::mutex> g(m_state->probeMutex);
    id = ++m_state->nextProbe;
    m_state->probes.emplace(id, std::move(busy));
  }
  m_state->Touch();
  return id;
}

void AutoClock::RemoveBusyProbe(int id) {
  {
    std::lock_guard<std::mutex> g(m_state->probeMutex);
    m_state->probes.erase(id);
  }
  m_state->Touch();
}

void AutoClock::RegisterThisThread() {
  Ensure(m_state);
}

AutoClock::Ticket AutoClock::Expect() {
  m_state->Join(0);
  return Ticket{m_state};
}

void AutoClock::Adopt(Ticket& ticket) {
  std::shared_ptr<State> current = t_registration.state.lock();
  if (current) current->Leave(AutoClockThisThread());
  t_registration.state = ticket.state;
  if (ticket.state) ticket.state->Named(AutoClockThisThread());
  ticket.state.reset();
}

std::thread AutoClock::Spawn(std::function<void()> fn) {
  Ticket ticket = Expect();
  return std::thread([ticket, fn = std::move(fn)]() mutable {
    Adopt(ticket);
    fn();
  });
}

void AutoClock::Idle(const std::function<void()>& fn) {
  Ensure(m_state);
  {
    std::lock_guard<std::mutex> g(m_state->listMutex);
    // Nested calls count the thread once.
    if (t_idleDepth++ == 0) {
      ++m_state->idle;
      m_state->idlers.insert(AutoClockThisThread());
    }
  }
  m_state->Touch();
  struct Back {
    State& s;
    ~Back() {
      {
        std::lock_guard<std::mutex> g(s.listMutex);
        if (--t_idleDepth == 0) {
          --s.idle;
          s.idlers.erase(AutoClockThisThread());
        }
      }
      s.Touch();
    }
  } back{*m_state};
  fn();
}

AutoClockScope::AutoClockScope()
    : m_clock(std::make_shared<AutoClock>()), m_previous(pellard::SetClock(m_clock)) {
  m_clock->RegisterThisThread();
}

AutoClockScope::~AutoClockScope() {
  m_clock->Stop();
  pellard::SetClock(m_previous);
}

}  // namespace ferrox::test
