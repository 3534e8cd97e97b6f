// CCasterListener: one TCP listener of the simulated receiver's built-in NTRIP caster, on the
// loopback address at the caster's port. Every connection gets a thread of its own that runs the
// serve function; the connection carries what that function needs to wait so that the listener
// can end it at once: a wake descriptor for socket waits, and a stop flag with its condition for
// waits on the clock. Ended connections are cleared as new ones arrive.
//
// Thread safety: construction and destruction from any one thread; the serve function runs on
// the connections' threads.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <list>
#include <memory>
#include <mutex>
#include <thread>

#include "simulator/lib/wakefd.h"

namespace ferrox::sim {

class CCasterListener {
 public:
  struct CONNECTION {
    int fd = -1;
    CWakeFd wake;
    std::mutex mutex;  // stop
    std::condition_variable stopped;
    bool stop = false;
  };
  using Serve = std::function<void(CONNECTION& connection)>;

  // Raises std::runtime_error when the port cannot be listened on (taken by another program).
  CCasterListener(std::uint16_t port, Serve serve);
  // Ends every connection and stops listening.
  ~CCasterListener();
  CCasterListener(const CCasterListener&) = delete;
  CCasterListener& operator=(const CCasterListener&) = delete;

  std::uint16_t Port() const { return m_port; }

 private:
  struct RUNNING {
    CONNECTION connection;
    std::thread thread;
    bool ended = false;  // under m_mutex
  };
  void Accept();
  static void End(RUNNING& running);

  const std::uint16_t m_port;
  const Serve m_serve;
  int m_listen = -1;
  std::atomic<bool> m_stop{false};
  CWakeFd m_wake;
  std::mutex m_mutex;  // the connections
  std::list<std::unique_ptr<RUNNING>> m_running;
  std::thread m_accept;
};

}  // namespace ferrox::sim
