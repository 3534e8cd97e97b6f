// The hang guard: every test has a deadline.
//
// A watchdog thread gives each test a deadline of real time (a guard, not a wait: a passing test
// never reaches it). On expiry it prints the modal windows, the posted messages still queued and
// the process's threads with their states, fails the test and ends every modal loop; when the UI thread does not
// come back within a grace period the process exits. It also reports when the UI thread does not
// answer for longer than a threshold (a block of the UI thread).
//
// Thread safety: Start and Stop on the test thread; the watchdog runs on its own thread.
#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

namespace qwl::testing {

class HangGuard : public ::testing::EmptyTestEventListener {
 public:
  // A sanitizer makes the slowest tests run several times longer (a whole settings round trip
  // takes 30 s under AddressSanitizer on a busy machine): they get more room before a hang is
  // declared, a real hang still ends in a report.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
  static constexpr std::chrono::seconds kDefaultDeadline{150};
#else
  static constexpr std::chrono::seconds kDefaultDeadline{30};
#endif
  explicit HangGuard(std::chrono::milliseconds deadline = kDefaultDeadline,
                     std::chrono::milliseconds blockThreshold = std::chrono::seconds(5));
  ~HangGuard() override;

  void OnTestStart(const ::testing::TestInfo& info) override;
  void OnTestEnd(const ::testing::TestInfo& info) override;

  // The diagnostics printed on expiry.
  static std::string Report();

 private:
  void Watch();

  std::chrono::milliseconds m_deadline;
  std::chrono::milliseconds m_blockThreshold;
  std::mutex m_mutex;
  std::condition_variable m_cv;
  bool m_running = false;
  bool m_quit = false;
  std::uint64_t m_generation = 0;
  std::string m_test;
  std::atomic<std::int64_t> m_lastPong{0};
  std::thread m_thread;
};

}  // namespace qwl::testing
