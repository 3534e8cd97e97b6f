#include "pellard/clock.h"
#include "pellard/coarseclock.h"

#include <time.h>

#include <chrono>
#include <cmath>
#include <limits>
#include <typeinfo>

namespace pellard {

namespace {

// Real-time waits are cut into slices this long so huge remaining times never overflow a duration.
constexpr std::uint64_t kMaxSliceMs = 24ull * 3600 * 1000;

std::int64_t RealUtcMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

// The monotonic clock that steady_clock reads, asked directly: the real clock is read per
// datagram and per extraction, where the layers around the same call cost as much as the read.
std::int64_t RealSteadyNs() {
  timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<std::int64_t>(ts.tv_sec) * 1000000000 + ts.tv_nsec;
}

// One bounded real-time wait of at most remainingRealUs microseconds.
void WaitRealSlice(std::unique_lock<std::mutex>& lock, std::condition_variable& cv, double remainingRealUs) {
  const double capUs = static_cast<double>(kMaxSliceMs) * 1000.0;
  const auto us = static_cast<std::int64_t>(std::ceil(remainingRealUs < capUs ? remainingRealUs : capUs));
  cv.wait_for(lock, std::chrono::microseconds(us < 1 ? 1 : us));
}

struct ClockHolder {
  std::mutex mutex;
  std::shared_ptr<Clock> real = std::make_shared<RealClock>();
  std::shared_ptr<Clock> current = real;
};

// Never destroyed: detached threads may still ask for the clock while the process exits.
ClockHolder& Holder() {
  static ClockHolder* holder = new ClockHolder;
  return *holder;
}

}  // namespace

std::uint64_t Clock::DeadlineAfter(std::uint64_t ms) const {
  const std::uint64_t now = NowMs();
  return ms >= kNeverMs - now ? kNeverMs : now + ms;
}

// --- RealClock ------------------------------------------------------------------------------

std::uint64_t RealClock::NowMs() const {
  timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<std::uint64_t>(ts.tv_sec) * 1000 + static_cast<std::uint64_t>(ts.tv_nsec) / 1000000;
}

std::int64_t RealClock::UtcNowMs() const {
  return RealUtcMs();
}

bool RealClock::WaitUntil(std::unique_lock<std::mutex>& lock, std::condition_variable& cv,
                          std::uint64_t deadlineMs, const std::function<bool()>& done) {
  while (!done()) {
    if (deadlineMs == kNeverMs) {
      cv.wait(lock);
      continue;
    }
    const std::uint64_t now = NowMs();
    if (now >= deadlineMs) return false;
    WaitRealSlice(lock, cv, static_cast<double>(deadlineMs - now) * 1000.0);
  }
  return true;
}

// --- ScaledClock ----------------------------------------------------------------------------

ScaledClock::ScaledClock(double factor, std::uint64_t startMs)
    : m_factor(factor > 0 ? factor : 1.0),
      m_startMs(startMs),
      m_utcStartMs(RealUtcMs()),
      m_realStartNs(RealSteadyNs()) {}

std::uint64_t ScaledClock::NowMs() const {
  const double realMs = static_cast<double>(RealSteadyNs() - m_realStartNs) / 1e6;
  return m_startMs + static_cast<std::uint64_t>(realMs * m_factor);
}

std::int64_t ScaledClock::UtcNowMs() const {
  return m_utcStartMs + static_cast<std::int64_t>(NowMs() - m_startMs);
}

bool ScaledClock::WaitUntil(std::unique_lock<std::mutex>& lock, std::condition_variable& cv,
                            std::uint64_t deadlineMs, const std::function<bool()>& done) {
  while (!done()) {
    if (deadlineMs == kNeverMs) {
      cv.wait(lock);
      continue;
    }
    const std::uint64_t now = NowMs();
    if (now >= deadlineMs) return false;
    WaitRealSlice(lock, cv, static_cast<double>(deadlineMs - now) * 1000.0 / m_factor);
  }
  return true;
}

// --- ManualClock ----------------------------------------------------------------------------

struct ManualClock::Sleeper {
  std::mutex* mutex;
  std::condition_variable* cv;
  std::uint64_t deadline;
  Sleeper* prev = nullptr;
  Sleeper* next = nullptr;
};

ManualClock::ManualClock(std::uint64_t startMs, std::int64_t utcStartMs)
    : m_now(startMs), m_utcOffset(utcStartMs - static_cast<std::int64_t>(startMs)) {}

ManualClock::~ManualClock() = default;

std::uint64_t ManualClock::NowMs() const {
  return m_now.load();
}

std::int64_t ManualClock::UtcNowMs() const {
  return static_cast<std::int64_t>(m_now.load()) + m_utcOffset.load();
}

bool ManualClock::WaitUntil(std::unique_lock<std::mutex>& lock, std::condition_variable& cv,
                            std::uint64_t deadlineMs, const std::function<bool()>& done) {
  if (done()) return true;
  if (NowMs() >= deadlineMs) return false;

  // The caller's lock is released while the sleeper list is changed: Advance takes the list lock
  // first and then each sleeper's mutex, so holding both the other way round would deadlock.
  Sleeper self{lock.mutex(), &cv, deadlineMs};
  lock.unlock();
  {
    std::lock_guard<std::mutex> g(m_mutex);
    self.next = m_sleepers;
    if (m_sleepers) m_sleepers->prev = &self;
    m_sleepers = &self;
  }
  m_sleepersChanged.notify_all();
  lock.lock();
  // Registered before this first check, so an Advance from here on is seen: it either lands
  // before the check or notifies cv after taking our mutex, i.e. once we block.
  while (!done() && NowMs() < deadlineMs) cv.wait(lock);
  lock.unlock();
  {
    std::lock_guard<std::mutex> g(m_mutex);
    if (self.prev)
      self.prev->next = self.next;
    else
      m_sleepers = self.next;
    if (self.next) self.next->prev = self.prev;
  }
  m_sleepersChanged.notify_all();
  lock.lock();
  return done();
}

void ManualClock::Advance(std::uint64_t ms) {
  {
    std::lock_guard<std::mutex> g(m_mutex);
    const std::uint64_t now = m_now.load();
    m_now.store(ms >= kNeverMs - now ? kNeverMs - 1 : now + ms);
  }
  WakeAll();
}

void ManualClock::SetNow(std::uint64_t nowMs) {
  {
    std::lock_guard<std::mutex> g(m_mutex);
    if (nowMs <= m_now.load()) return;
    m_now.store(nowMs);
  }
  WakeAll();
}

void ManualClock::WakeAll() {
  std::lock_guard<std::mutex> g(m_mutex);
  for (Sleeper* s = m_sleepers; s; s = s->next) {
    // Taking the sleeper's mutex orders this wake after its last check of the time.
    { std::lock_guard<std::mutex> sl(*s->mutex); }
    s->cv->notify_all();
  }
}

// A sleeper whose deadline has come is on its way out, though it stays listed until its thread
// runs: counting it let a test advance again before that thread took its next deadline (on a
// loaded machine the next wait then began a whole step late). Called with m_mutex held.
std::size_t ManualClock::WaitingCount() const {
  const std::uint64_t now = m_now.load();
  std::size_t n = 0;
  for (Sleeper* s = m_sleepers; s; s = s->next) n += s->deadline > now;
  return n;
}

std::size_t ManualClock::SleeperCount() const {
  std::lock_guard<std::mutex> g(m_mutex);
  return WaitingCount();
}

bool ManualClock::WaitForSleepers(std::size_t n, std::uint32_t guardMs) const {
  std::unique_lock<std::mutex> l(m_mutex);
  return m_sleepersChanged.wait_for(l, std::chrono::milliseconds(guardMs), [&] { return WaitingCount() >= n; });
}

std::uint64_t ManualClock::NextDeadline() const {
  std::lock_guard<std::mutex> g(m_mutex);
  std::uint64_t next = kNeverMs;
  for (Sleeper* s = m_sleepers; s; s = s->next)
    if (s->deadline < next) next = s->deadline;
  return next;
}

// --- current clock --------------------------------------------------------------------------

std::shared_ptr<Clock> GetClock() {
  ClockHolder& h = Holder();
  std::lock_guard<std::mutex> g(h.mutex);
  return h.current;
}

std::shared_ptr<Clock> SetClock(std::shared_ptr<Clock> clock) {
  ClockHolder& h = Holder();
  std::lock_guard<std::mutex> g(h.mutex);
  std::shared_ptr<Clock> previous = std::move(h.current);
  h.current = clock ? std::move(clock) : h.real;
  return previous;
}

std::uint64_t NowMs() {
  return GetClock()->NowMs();
}

std::uint32_t GetTickCount() {
  return GetClock()->GetTickCount();
}

// --- the coarse bound -------------------------------------------------------------------------

bool CoarseNowMs(const Clock& clock, std::uint64_t& nowMs, std::uint64_t& slackMs) {
  if (typeid(clock) != typeid(RealClock)) return false;
  // The coarse clock is the monotonic one as of its last tick: never ahead of it, behind by at
  // most its resolution (and the millisecond both readings drop).
  static const std::uint64_t resolutionMs = [] {
    timespec res{};
    if (clock_getres(CLOCK_MONOTONIC_COARSE, &res) != 0) return std::uint64_t{1000};
    return static_cast<std::uint64_t>(res.tv_sec) * 1000 + static_cast<std::uint64_t>(res.tv_nsec + 999999) / 1000000;
  }();
  timespec ts;
  if (clock_gettime(CLOCK_MONOTONIC_COARSE, &ts) != 0) return false;
  nowMs = static_cast<std::uint64_t>(ts.tv_sec) * 1000 + static_cast<std::uint64_t>(ts.tv_nsec) / 1000000;
  slackMs = resolutionMs + 1;
  return true;
}

}  // namespace pellard
