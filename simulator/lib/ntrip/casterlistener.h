// CCasterListener: one TCP listener of the simulated receiver's built-in NTRIP caster, on the
// loopback address at the caster's port. Every connection gets a thread of its own that runs the
// serve function; the connection carries what that function needs to wait so that the listener
// can end it at once: a wake descriptor for socket waits, and a stop flag with its condition for
// waits on the clock.
//
// The listener stays bounded whatever its peers do: at most kMaxConnections connections are
// served at once, and the one over that is sent the refusal and closed; a connection whose serve
// function has not said that its request is in (Requested) within kRequestMs of the current
// clock is ended (its late flag tells the serve function why); ended connections are cleared
// as soon as they end; and when the process runs out of descriptors the listener waits a moment
// before it accepts again, rather than spin, and goes on once descriptors are free.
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
#include <string>
#include <thread>

#include "pellard/clock.h"
#include "simulator/lib/wakefd.h"

namespace ferrox::sim {

class CCasterListener {
 public:
  static constexpr std::size_t kMaxConnections = 32;
  static constexpr std::uint64_t kRequestMs = 5000;

  struct CONNECTION {
    int fd = -1;
    CWakeFd wake;
    std::mutex mutex;  // stop
    std::condition_variable stopped;
    bool stop = false;
    // Set when the request did not come within kRequestMs.
    std::atomic<bool> late{false};
    // Called once the request is in: from then on the connection has no deadline.
    void Requested() { deadlineMs = pellard::kNeverMs; }
    std::atomic<std::uint64_t> deadlineMs{pellard::kNeverMs};
  };
  using Serve = std::function<void(CONNECTION& connection)>;

  // Raises std::runtime_error when the port cannot be listened on (taken by another program).
  // refusal: the bytes a connection over the cap is sent before it is closed.
  CCasterListener(std::uint16_t port, Serve serve, std::string refusal);
  // Ends every connection and stops listening.
  ~CCasterListener();
  CCasterListener(const CCasterListener&) = delete;
  CCasterListener& operator=(const CCasterListener&) = delete;

  std::uint16_t Port() const { return m_port; }
  // The connections served now.
  std::size_t Connections() const;

 private:
  struct RUNNING {
    CONNECTION connection;
    std::thread thread;
    bool ended = false;  // under m_mutex
  };
  void Accept();
  void Take(int fd);
  void Watch();
  void Reap();
  static void End(RUNNING& running);

  const std::uint16_t m_port;
  const Serve m_serve;
  const std::string m_refusal;
  const std::shared_ptr<pellard::Clock> m_clock;
  int m_listen = -1;
  std::atomic<bool> m_stop{false};
  CWakeFd m_wake;
  mutable std::mutex m_mutex;  // the connections, m_added
  std::condition_variable m_changed;
  bool m_added = false;
  std::list<std::unique_ptr<RUNNING>> m_running;
  std::thread m_accept;
  std::thread m_watch;
};

}  // namespace ferrox::sim
