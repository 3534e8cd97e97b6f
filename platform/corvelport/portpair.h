// PortPair: two in-memory ports wired to each other, for tests and simulated devices.
//
// End A is the system's port, end B the peer's (a simulated receiver or modem, or the test
// itself). Both are full IPorts with the settings of a serial port. What one end writes leaves its
// transmit queue over the "wire" and arrives in the other end's receive buffer, with the events a
// real port raises (5 at the sender, 1 at the receiver). The pair also models:
//   - pacing: with Options::paced each character takes its line time (start, data, parity and stop
//     bits at the sender's rate) on pellard's Clock, so a ManualClock drives transfer and guard
//     times; without it bytes move as soon as the wire thread sees them;
//   - garbling: while the ends' rates or character formats differ, every byte arrives changed;
//   - modem lines: each end's RTS and DTR (from "fRtsControl"/"fDtrControl" and the escape
//     functions) are the other end's CTS and DSR, asserted only while the driving end is open;
//     a change raises event 8 at the end that sees it; RING and RLSD are set by the script; a
//     sender with CTS flow control sends only while its CTS is asserted;
//   - scripted trouble: writes accepted only in part, deliveries cut into small chunks, an Open
//     that blocks until released (Close ends it) or fails with a code, a failure injected at any
//     time (event 9, then Read and Write raise), escape functions that fail;
//   - recording of everything each end sent;
//   - with Options::synchronous, no wire thread: bytes cross in the thread that wrote them (or
//     that freed room, changed a line or opened an end) before that call returns, and the events
//     are raised there too, so a peer that answers from its event 1 has answered before the
//     writer's Write returns. Not together with pacing, which needs the wire to wait for time.
// Bytes written while the other end is closed leave the wire and are lost, as on a cable.
//
// Thread safety: every member may be called from any thread; the ports are as IPort. Events are
// raised from the wire thread and from the callers' threads. A synchronous pair moves bytes in one
// caller at a time: a caller that finds another moving leaves its bytes to that one.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "corvel/IPort.h"

namespace corvel::test {

class PortPair {
 public:
  enum End : int { A = 0, B = 1 };

  struct Options {
    bool paced = false;
    bool synchronous = false;
    std::size_t rxCapacity = 1u << 20;
    std::size_t txCapacity = 64u << 10;
  };

  PortPair();
  explicit PortPair(Options options);
  ~PortPair();
  PortPair(const PortPair&) = delete;
  PortPair& operator=(const PortPair&) = delete;

  std::shared_ptr<IPort> Port(End end) const;
  std::shared_ptr<IPort> SystemPort() const { return Port(A); }
  std::shared_ptr<IPort> PeerPort() const { return Port(B); }

  // Each Write of the end accepts at most maxBytes (0: no limit beyond the transmit queue).
  void SetWriteLimit(End end, unsigned maxBytes);
  // Each delivery to the end carries at most maxBytes, each with its own event 1 (0: no limit).
  void SetChunkLimit(End receiver, unsigned maxBytes);

  // Opens of the end raise CWinException `code` until ClearOpenScript.
  void FailOpen(End end, std::uint32_t code);
  // Opens of the end block until ReleaseOpen (or until Close ends them with 995).
  void BlockOpen(End end);
  void ReleaseOpen(End end);
  void ClearOpenScript(End end);
  // How many Opens of the end are waiting in BlockOpen.
  unsigned BlockedOpens(End end) const;
  // Waits until an Open of the end is blocked by BlockOpen; false when none is within guardMs of
  // real time (a hang guard: a passing test does not reach it).
  bool WaitForBlockedOpen(End end, unsigned guardMs = 10000) const;

  // The end fails now: event 9, and its Read and Write raise `code` from then on.
  void InjectFailure(End end, std::uint32_t code);

  // What the end sees on its RING and RLSD lines.
  void SetRing(End end, bool on);
  void SetCarrier(End end, bool on);
  // The lines the end drives (before the open check).
  bool GetRts(End end) const;
  bool GetDtr(End end) const;

  // Escape functions of the end raise `code` (0: they succeed again).
  void FailFunctions(End end, std::uint32_t code);
  // The function codes the end ran successfully, in order.
  std::vector<std::uint32_t> FunctionCalls(End end) const;

  // Every byte that left the end, in order (as sent, before any garbling).
  std::vector<std::uint8_t> Sent(End end) const;
  void ClearRecording();

  // Whether the ends' rates or formats differ (bytes arrive garbled).
  bool Garbles() const;

  struct Wire;

 private:
  std::shared_ptr<Wire> m_wire;
  std::shared_ptr<IPort> m_ports[2];
};

}  // namespace corvel::test
