// The threads of a test itself, not of the code under test: time runners and clock steppers,
// which spin while they look for a deadline, and a test's watcher that spins until something
// happens. A runner that moves time only while the code under test sleeps leaves them out, or
// two runners alive at once would each wait for the other forever.
//
// Thread safety: any thread.
#pragma once

#include <sys/types.h>
#include <unistd.h>

#include <mutex>
#include <set>

namespace ferrox::test {

class TestSideThread {
 public:
  // The calling thread counts as the test's own while the object lives.
  TestSideThread() : m_tid(static_cast<pid_t>(::gettid())) {
    const std::lock_guard<std::mutex> lock(Mutex());
    Threads().insert(m_tid);
  }
  ~TestSideThread() {
    const std::lock_guard<std::mutex> lock(Mutex());
    Threads().erase(m_tid);
  }
  TestSideThread(const TestSideThread&) = delete;
  TestSideThread& operator=(const TestSideThread&) = delete;

  // Those threads now, with extra added (the caller's own choice of threads to leave out).
  static std::set<pid_t> All(std::set<pid_t> extra = {}) {
    const std::lock_guard<std::mutex> lock(Mutex());
    extra.insert(Threads().begin(), Threads().end());
    return extra;
  }

 private:
  static std::mutex& Mutex() {
    static std::mutex mutex;
    return mutex;
  }
  static std::set<pid_t>& Threads() {
    static std::set<pid_t> threads;
    return threads;
  }
  pid_t m_tid;
};

}  // namespace ferrox::test
