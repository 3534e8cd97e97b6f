// The hang guard: every test has a deadline.
//
// A watchdog thread gives each test a deadline of real time (a guard, not a wait: a passing test
// never reaches it). On expiry it prints the modal windows, the posted messages still queued and
// the process's threads, fails the test and ends every modal loop; when the UI thread does not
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
  explicit HangGuard(std::chrono::milliseconds deadline = std::chrono::seconds(30),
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
