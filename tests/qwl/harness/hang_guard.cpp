/*
 * Watches the running test from a second thread and turns a hang into a report and a failure. The
 * test listener callbacks set the running flag and a generation number under the mutex and wake
 * the watchdog, which then polls until the test ends or its deadline passes. Meanwhile it posts
 * small calls to the UI thread, whose answers show that the event loop still turns. After the
 * deadline it asks the modal loops to end and, if the same test is still running after a grace
 * period, exits the process.
 */
#include "qwl/harness/hang_guard.h"

#include <dirent.h>
#include <QCoreApplication>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "qwl/messages.h"
#include "qwl/modal.h"
#include "support/hang_reports.h"

namespace qwl::testing {

namespace {
std::int64_t SteadyMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}
}  // namespace

// The thread starts inside the initializer list and uses the other members at once, so m_thread
// must stay the last member declared.
HangGuard::HangGuard(std::chrono::milliseconds deadline, std::chrono::milliseconds blockThreshold)
    : m_deadline(deadline), m_blockThreshold(blockThreshold), m_thread([this] { Watch(); }) {}

// The lock is released before the join because Watch needs the mutex to wake up and see m_quit.
HangGuard::~HangGuard() {
  {
    std::lock_guard lock(m_mutex);
    m_quit = true;
  }
  m_cv.notify_all();
  m_thread.join();
}

void HangGuard::OnTestStart(const ::testing::TestInfo& info) {
  std::lock_guard lock(m_mutex);
  m_running = true;
  // Tells this test from the one before it, even if the watchdog slept through the end of one and
  // the start of the next.
  ++m_generation;
  m_test = std::string(info.test_suite_name()) + "." + info.name();
  // Starts the silence count afresh, so time spent between tests is not counted as a blocked UI
  // thread.
  m_lastPong = SteadyMs();
  m_cv.notify_all();
}

void HangGuard::OnTestEnd(const ::testing::TestInfo&) {
  std::lock_guard lock(m_mutex);
  m_running = false;
  m_cv.notify_all();
}

std::string HangGuard::Report() {
  std::ostringstream out;
  out << "modal windows:\n" << ModalStackText();
  out << "posted messages waiting:\n";
  const auto pending = MessageQueue::Pending();
  if (pending.empty()) out << "  (none)\n";
  for (const auto& p : pending) {
    out << "  window " << reinterpret_cast<std::uintptr_t>(p.hwnd) << " message 0x" << std::hex << p.message
        << std::dec << " wParam " << p.wParam << "\n";
  }
  out << "threads:\n";
  if (DIR* d = opendir("/proc/self/task")) {
    while (dirent* e = readdir(d)) {
      if (e->d_name[0] == '.') continue;
      const std::string task = std::string("/proc/self/task/") + e->d_name;
      std::ifstream comm(task + "/comm");
      std::string name;
      std::getline(comm, name);
      // The state letter follows the parenthesised name; with the kernel function a sleeper waits
      // in, it tells a thread blocked off the test clock from one that spins.
      std::ifstream statFile(task + "/stat");
      std::string stat;
      std::getline(statFile, stat);
      const std::size_t close = stat.rfind(')');
      // The last parenthesis is searched for because a thread name may itself contain one. In "123
      // (a b) S 1" it is at index 8, so the state letter is at 10. A line too short for that gives
      // "?".
      const std::string state = close != std::string::npos && close + 2 < stat.size() ? stat.substr(close + 2, 1) : "?";
      std::ifstream wchanFile(task + "/wchan");
      std::string wchan;
      std::getline(wchanFile, wchan);
      out << "  " << e->d_name << " " << name << " " << state << (wchan.empty() || wchan == "0" ? "" : " " + wchan)
          << "\n";
    }
    closedir(d);
  }
  out << ferrox::test::HangReports();
  return out.str();
}

void HangGuard::Watch() {
  std::unique_lock lock(m_mutex);
  for (;;) {
    m_cv.wait(lock, [this] { return m_quit || m_running; });
    if (m_quit) return;
    const std::uint64_t generation = m_generation;
    const auto deadline = std::chrono::steady_clock::now() + m_deadline;
    bool reportedBlock = false;
    while (!m_quit && m_running && m_generation == generation) {
      // Ask the UI thread for a sign of life, then look again a little later.
      if (QCoreApplication* app = QCoreApplication::instance()) {
        // Queued, so the call runs only when the UI thread gets back to its event loop. It writes
        // m_lastPong without the mutex, which is why that member is atomic.
        QMetaObject::invokeMethod(
            app, [this] { m_lastPong = SteadyMs(); }, Qt::QueuedConnection);
      }
      // Gives up the mutex while waiting, which lets the test callbacks in; they also cut the wait
      // short.
      m_cv.wait_for(lock, std::chrono::milliseconds(250));
      const std::int64_t silent = SteadyMs() - m_lastPong;
      // Printed at most once per test, and it does not fail the test.
      if (!reportedBlock && silent > m_blockThreshold.count()) {
        std::fprintf(stderr, "[hang guard] %s: the UI thread has not answered for %lld ms\n", m_test.c_str(),
                     static_cast<long long>(silent));
        reportedBlock = true;
      }
      if (std::chrono::steady_clock::now() < deadline || !m_running || m_generation != generation) continue;
      const std::string report = Report();
      std::fprintf(stderr, "[hang guard] %s passed its deadline\n%s", m_test.c_str(), report.c_str());
      ADD_FAILURE() << "test passed its deadline\n" << report;
      if (QCoreApplication* app = QCoreApplication::instance()) {
        QMetaObject::invokeMethod(
            app,
            [] {
              // Runs on the UI thread, where the loops live, and only if that thread still
              // processes events.
              for (ModalLoop* l : ModalLoop::Stack()) l->End(-1);
            },
            Qt::QueuedConnection);
      }
      // Wakes early when the test ends. A new generation then leaves the inner loop, and the next
      // test gets a full deadline of its own.
      const auto grace = std::chrono::steady_clock::now() + std::chrono::seconds(5);
      m_cv.wait_until(lock, grace, [&] { return m_quit || !m_running || m_generation != generation; });
      if (m_running && m_generation == generation && !m_quit) {
        std::fprintf(stderr, "[hang guard] the UI thread is stuck; exiting\n");
        std::fflush(stderr);
        // Skips destructors and exit handlers, which could wait on the stuck thread.
        std::_Exit(3);
      }
    }
  }
}

}  // namespace qwl::testing
