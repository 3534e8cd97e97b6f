// CNtripThread: the one thread of a simulated NTRIP peer (the receiver's client or one of its
// servers) with the wake that ends its socket waits at once, so Stop never waits on a caster.
//
// Thread safety: Start and Stop from any thread; the wake is the running thread's.
#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <thread>

#include "simulator/lib/wakefd.h"

namespace ferrox::sim {

class CNtripThread {
 public:
  CNtripThread() = default;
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

 private:
  std::mutex m_mutex;
  std::thread m_thread;
  std::unique_ptr<CWakeFd> m_wake;
};

}  // namespace ferrox::sim
