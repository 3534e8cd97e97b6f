// A decoder of the receiver's data stream. A client creates a listener through its factory,
// attaches it to a receiver session (ISession::AddListener), subscribes a notice for its events
// and pulls the decoded records on its own thread with the derived interface's GetNext operation.
//
// Kinds: a kind-0 listener takes the raw byte stream as it was read from the port (message id 0);
// a kind-1 listener takes framed WYN messages (the message id, first id character in the low
// byte, and the body without id, length field and checksum).
//
// Events raised through INotifier:
//   1  records are waiting (after a record was queued, and after a GetNext that left records)
//   2  the queue is empty (after a GetNext took the last record)
//   3  the queue overflowed and its oldest records were dropped
//
// Thread safety: OnMessage runs on the receiver's I/O thread, the pulls, Reset, Subscribe and
// Unsubscribe on client threads; every operation takes the listener's own lock. Events are raised
// with that lock held, so a subscribed notice must never block in Signal.
#pragma once

#include <cstddef>
#include <cstdint>

#include "corvel/INotifier.h"

namespace corvel {

namespace zqv {
// A wanted message: its name ("wyn/RT") and the parts of a schedule the listener cares about
// (rcvlib/zqv/schedule.h).
struct MSG_REQUEST;
}  // namespace zqv

// Both bases are virtual so that one object carries exactly one INotifier however it is reached.
class IListener : public virtual INotifier {
 public:
  enum EKind : int {
    KIND_RAW = 0,
    KIND_MESSAGES = 1,
  };
  enum EEvent : unsigned {
    EVENT_RECORDS = 1,
    EVENT_EMPTY = 2,
    EVENT_OVERFLOW = 3,
  };

  ~IListener() override = default;
  // Subscribe / Unsubscribe (INotifier).
  // Drops every queued record and any decoding state; raises no event.
  virtual void Reset() = 0;
  // How many message requests the listener has.
  virtual unsigned GetMessageCount() const = 0;
  // Fills the request at the index; false when the index is out of range or the request is
  // switched off.
  virtual bool GetMessage(unsigned index, zqv::MSG_REQUEST& out) const = 0;
  virtual int GetKind() const = 0;
  // One delivery: id 0 with raw bytes for kind 0, a WYN message id with its body for kind 1. A
  // null body returns -1 at once and changes nothing; otherwise the result is the length taken.
  // Malformed data never throws.
  virtual int OnMessage(std::uint16_t id, const unsigned char* body, std::size_t length) = 0;
};

}  // namespace corvel
