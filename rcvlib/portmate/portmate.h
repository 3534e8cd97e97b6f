// CPortMate: blocking reads and writes with a time limit and a cancel event over a port whose own
// I/O never blocks.
//
// The mate sleeps on the port's notices (bytes arrived, output accepted, port failed, operations
// aborted), the cancel event and the remaining time; it never polls. It talks to the port
// directly, so whoever uses it must have stopped every other reader of the port (a suspended
// receiver object, a modem driver's own I/O).
//
// Errors are pellard::CWinException with the category "PortMate": 1460 time-out (or false with
// FLAG_TIMEOUT_AS_FALSE; no other failure turns into false), 1223 cancelled (the cancel event or
// the port's abort event), the last error of a failed wait, 1359 for an unexpected wait result.
// The port's own errors pass through unchanged.
//
// Thread safety: one thread at a time uses a mate; any other thread may cancel it by setting the
// cancel event (or, for a mate built without one, the mate's own event).
#pragma once

#include <cstdint>

#include "corvel/IPort.h"
#include "pellard/event.h"

namespace corvel {

class CPortMate {
 public:
  // Flag bits of Read and Write.
  enum EFlags : unsigned {
    FLAG_TIMEOUT_AS_FALSE = 1u << 0,  // a time-out returns false instead of raising 1460
    FLAG_TAB_PAUSES = 1u << 1,        // Write only: each tab byte is not sent but is a 100 ms pause
  };
  static constexpr unsigned kNoLimit = 0xFFFFFFFFu;
  static constexpr unsigned kTabPauseMs = 100;

  // Neither the port nor the event is owned; both must outlive the mate.
  CPortMate(IPort* port, pellard::CEvent* cancel);
  // Cancelled through the mate's own event (GetOwnEvent).
  explicit CPortMate(IPort* port);
  CPortMate(const CPortMate&) = delete;
  CPortMate& operator=(const CPortMate&) = delete;

  IPort* GetPort() const { return m_port; }
  pellard::CEvent& GetOwnEvent() { return m_ownEvent; }

  // Hands every byte to the port within timeoutMs (kNoLimit: no limit), measured from the call.
  // True means the port also reported the last bytes as accepted (its output event).
  bool Write(const char* data, unsigned length, unsigned timeoutMs, unsigned flags = 0);
  // Reads exactly `length` bytes within timeoutMs. With FLAG_TIMEOUT_AS_FALSE a short read returns
  // false and the bytes that did arrive are at the start of the buffer.
  bool Read(char* buffer, unsigned length, unsigned timeoutMs, unsigned flags = 0);

 private:
  IPort* m_port;
  pellard::CEvent* m_cancel;
  pellard::CEvent m_ownEvent;
};

}  // namespace corvel
