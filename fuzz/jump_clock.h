// Virtual time for fuzz targets that run a protocol over an in-memory link: it stands still
// while threads work and jumps to a waiter's deadline once nothing has happened for a moment, so
// every time limit passes at once and a run ends in the time the threads really need.
//
// Thread safety: as every pellard::Clock.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>

#include "pellard/clock.h"

namespace ferrox::fuzz {

class JumpClock final : public pellard::Clock {
 public:
  std::uint64_t NowMs() const override { return m_now.load(); }
  std::int64_t UtcNowMs() const override { return static_cast<std::int64_t>(m_now.load()); }
  bool WaitUntil(std::unique_lock<std::mutex>& lock, std::condition_variable& cv, std::uint64_t deadlineMs,
                 const std::function<bool()>& done) override {
    if (done()) return true;
    if (deadlineMs == pellard::kNeverMs) {
      cv.wait(lock, done);
      return true;
    }
    // A moment for the link's own thread to deliver what is in flight, then the deadline.
    if (cv.wait_for(lock, std::chrono::microseconds(50), done)) return true;
    std::uint64_t now = m_now.load();
    while (now < deadlineMs && !m_now.compare_exchange_weak(now, deadlineMs)) {
    }
    return done();
  }

 private:
  std::atomic<std::uint64_t> m_now{0xFFFF0000ull};
};

}  // namespace ferrox::fuzz
