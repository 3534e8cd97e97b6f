// CNtripThread: the one thread of a simulated NTRIP peer (the receiver's client or one of its
// servers) with the wake that ends its socket waits at once, so Stop never waits on a caster, and
// the report of the peer's state and last error.
//
// Thread safety: Start and Stop from any thread; the wake is the running thread's; Say and
// Connect from any thread.
#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <thread>

#include "pellard/ustring.h"
#include "simulator/lib/ntrip/ntripwire.h"
#include "simulator/lib/wakefd.h"

namespace ferrox::sim {

class CNtripThread {
 public:
  // report(state, error): the state and the last error text as the receiver shows them.
  using Report = std::function<void(const std::wstring& state, const std::wstring& error)>;

  explicit CNtripThread(Report report) : m_report(std::move(report)) {}
  ~CNtripThread() { Stop(); }
  CNtripThread(const CNtripThread&) = delete;
  CNtripThread& operator=(const CNtripThread&) = delete;

  // Runs run(wake) on a new thread; a running one is stopped first.
  void Start(std::function<void(CWakeFd& wake)> run) {
    Stop();
    std::lock_guard<std::mutex> lock(m_mutex);
    m_wake = std::make_unique<CWakeFd>();
    m_thread = std::thread([run = std::move(run), wake = m_wake.get()] { run(*wake); });
  }
  // Ends the running thread: stopping runs first (it raises what the thread's other waits watch),
  // then the wake; false when no thread ran.
  bool Stop(const std::function<void()>& stopping = {}) {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!m_thread.joinable()) return false;
    if (stopping) stopping();
    m_wake->Signal();
    m_thread.join();
    m_wake.reset();
    return true;
  }

  void Say(const char* state, const std::string& error) const {
    if (m_report) m_report(pellard::ustring::fromUtf8(state), pellard::ustring::fromUtf8(error));
  }
  // A socket to the caster (or the proxy) the settings name; -1 once "sleep" with the reason is said.
  int Connect(const ntrip::CLIENT_SETTINGS& settings, CWakeFd& wake) const {
    std::string error;
    const int fd = ntrip::Connect(settings, &wake, -1, error);
    if (fd < 0) Say("sleep", error);
    return fd;
  }

 private:
  const Report m_report;
  std::mutex m_mutex;
  std::thread m_thread;
  std::unique_ptr<CWakeFd> m_wake;
};

}  // namespace ferrox::sim
