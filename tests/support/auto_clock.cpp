#include "support/auto_clock.h"

#include <algorithm>
#include <map>

namespace ferrox::test {

struct AutoClock::State {
  struct Sleeper {
    std::mutex* mutex;
    std::condition_variable* cv;
    std::uint64_t deadline;
    const std::function<bool()>* done;
  };

  explicit State(std::uint64_t startMs) : now(startMs), start(startMs) {}

  void Touch() {
    {
      std::lock_guard<std::mutex> g(activityMutex);
      ++activity;
    }
    activityChanged.notify_all();
  }
  void Join() {
    {
      std::lock_guard<std::mutex> g(listMutex);
      ++live;
    }
    Touch();
  }
  void Leave() {
    {
      std::lock_guard<std::mutex> g(listMutex);
      --live;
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

  // The probes are asked last: they are the costly part, and most passes end before them.
  bool Quiet(std::uint64_t& next) {
    {
      std::lock_guard<std::mutex> g(listMutex);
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
        ++blocked;
        next = std::min(next, s->deadline);
      }
      if (!(live > 0 && blocked + idle >= live && next != pellard::kNeverMs)) return false;
    }
    return !Busy();
  }

  void AdvanceTo(std::uint64_t t) {
    std::lock_guard<std::mutex> g(listMutex);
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
        activityChanged.wait(g, [&] { return stop || activity != checked; });
        if (stop) return;
        seen = activity;
      }
      checked = seen;
      std::uint64_t next = 0;
      if (!Quiet(next)) continue;
      {
        std::lock_guard<std::mutex> g(activityMutex);
        if (activity != seen) continue;
      }
      AdvanceTo(next);
    }
  }

  std::atomic<std::uint64_t> now;
  const std::uint64_t start;
  std::mutex listMutex;  // the sleepers and counts; taken before any sleeper's mutex
  std::vector<Sleeper*> sleepers;
  std::size_t live = 0;
  std::size_t idle = 0;
  std::mutex probeMutex;
  std::map<int, std::function<bool()>> probes;
  int nextProbe = 0;

  std::mutex activityMutex;
  std::condition_variable activityChanged;
  std::uint64_t activity = 0;
  bool stop = false;
};

namespace {

struct Registration {
  std::weak_ptr<AutoClock::State> state;
  ~Registration() {
    if (auto s = state.lock()) s->Leave();
  }
};
thread_local Registration t_registration;

void Ensure(const std::shared_ptr<AutoClock::State>& state) {
  std::shared_ptr<AutoClock::State> current = t_registration.state.lock();
  if (current == state) return;
  if (current) current->Leave();
  t_registration.state = state;
  state->Join();
}

}  // namespace

AutoClock::AutoClock(std::uint64_t startMs) : m_state(std::make_shared<State>(startMs)) {
  m_advancer = std::thread([s = m_state] { s->Run(); });
}

AutoClock::~AutoClock() {
  Stop();
}

void AutoClock::Stop() {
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
  State::Sleeper self{lock.mutex(), &cv, deadlineMs, &done};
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
  m_state->Join();
  return Ticket{m_state};
}

void AutoClock::Adopt(Ticket& ticket) {
  std::shared_ptr<State> current = t_registration.state.lock();
  if (current) current->Leave();
  t_registration.state = ticket.state;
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
    ++m_state->idle;
  }
  m_state->Touch();
  struct Back {
    State& s;
    ~Back() {
      {
        std::lock_guard<std::mutex> g(s.listMutex);
        --s.idle;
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
