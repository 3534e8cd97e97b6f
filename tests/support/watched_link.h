// WatchedLink: an in-memory port pair whose traffic an AutoClock can see.
//
// The pair's wire thread moves bytes and raises port events without waiting on the clock, so the
// clock cannot tell by itself whether something is still on its way. Both ends are handed out
// wrapped, and the link reports work in flight while
//   - bytes written at an end have not yet been reported as sent (its output event),
//   - bytes sent have not yet arrived at the other end,
//   - bytes arrived before every notice of the arrival event has been signalled.
// The wrappers deliver the arrival and output events themselves, so they know when the last notice
// of a round has been signalled. Every read, write and port event touches the clock. What a close
// or a purge drops is counted against the pair's record of sent bytes (clear that record through
// ClearRecording here, not through the pair).
//
// Thread safety: the wrapped ports are as IPort; the link itself is built and destroyed by the test.
#pragma once

#include <memory>
#include <mutex>
#include <string>

#include "support/auto_clock.h"
#include "corvel/IPort.h"
#include "corvelport/portpair.h"
#include "pellard/event.h"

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

  // Set once something subscribed to the end's arrival event (a receiver's I/O thread, which the
  // clock counts from that call on).
  pellard::CEvent& FirstReader(corvel::test::PortPair::End end);

  // The pair's recording, cleared without losing count of what was sent.
  void ClearRecording();

  // For the wrapped ends: a close, an open or a purge dropped what waited to be sent and/or what
  // had arrived.
  void Dropped(const WatchedPort& port, bool transmit, bool receive);

 private:
  bool InFlight();
  // For a hang report: each end's counts.
  std::string Describe();
  // Makes sure the wire delivers between the open ends before anyone uses them.
  void Settle();
  // Every byte the wire has taken from the end so far.
  std::int64_t TakenLocked(int end) const;

  AutoClock& m_clock;
  std::unique_ptr<corvel::test::PortPair> m_pair;
  std::shared_ptr<WatchedPort> m_ends[2];
  mutable std::recursive_mutex m_mutex;
  // Per direction (by sending end): bytes dropped from the sender's queue, and bytes that left
  // it but will never arrive (the receiver was closed or dropped them).
  std::int64_t m_droppedTx[2] = {0, 0};
  std::int64_t m_lostOnWay[2] = {0, 0};
  // What arrived after all of what a drop counted as lost, by direction; set back whenever a drop
  // of that direction is counted again, as the new count holds no such excess.
  std::int64_t m_arrivedAfterDrop[2] = {0, 0};
  std::int64_t m_cleared[2] = {0, 0};  // sent bytes whose record was cleared
  int m_probe = 0;
  int m_reporter = 0;
};

}  // namespace ferrox::test
