// WatchedLink: an in-memory port pair whose traffic an AutoClock can see.
//
// The pair's wire thread moves bytes and raises port events without waiting on the clock, so the
// clock cannot tell by itself whether something is still on its way. Both ends are handed out
// wrapped, and the link reports work in flight while
//   - bytes written at an end have not yet been reported as sent (its output event),
//   - bytes sent have not yet arrived at the other end,
//   - bytes arrived before every notice of the arrival event has been signalled.
// The wrappers deliver the arrival and output events themselves, so they know when the last notice
// of a round has been signalled. Every read, write and port event touches the clock. Closing or
// purging an end forgets what was on its way; bytes that were still on the wire when their
// sender closed are not watched.
//
// Thread safety: the wrapped ports are as IPort; the link itself is built and destroyed by the test.
#pragma once

#include <memory>
#include <mutex>

#include "auto_clock.h"
#include "corvel/IPort.h"
#include "corvelport/portpair.h"

namespace ferrox::test {

class WatchedPort;

class WatchedLink {
 public:
  explicit WatchedLink(AutoClock& clock, corvel::test::PortPair::Options options = {});
  ~WatchedLink();
  WatchedLink(const WatchedLink&) = delete;
  WatchedLink& operator=(const WatchedLink&) = delete;

  corvel::test::PortPair& pair() { return *m_pair; }
  // Both ends are open.
  std::shared_ptr<corvel::IPort> System() const;
  std::shared_ptr<corvel::IPort> Peer() const;

  // Forgets what was in flight (bytes dropped by a close or a purge).
  void Resync();

 private:
  bool InFlight();

  AutoClock& m_clock;
  std::unique_ptr<corvel::test::PortPair> m_pair;
  std::shared_ptr<WatchedPort> m_ends[2];
  std::recursive_mutex m_mutex;
  // Per direction: the bytes written that will never arrive (dropped by a close or a purge).
  std::int64_t m_base[2] = {0, 0};
  int m_probe = 0;
};

}  // namespace ferrox::test
