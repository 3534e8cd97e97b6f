// Notification sources and the notices they signal.
//
// A source (port, locator, receiver, listener, worker) numbers its events; a client subscribes a
// notice for an event number and the source signals the notice each time that event fires. What a
// notice does with a signal is its own affair: a message notice posts a window message, an
// overlapped notice sets a waitable event.
//
// Thread safety: sources signal from any of their threads, so every INotice implementation must
// accept Signal from any thread and must not block in it. INotifier implementations are safe to
// call from any thread.
#pragma once

#include <cstdint>
#include <memory>

#include "corvel/ptr.h"

namespace corvel {

class INotice {
 public:
  virtual ~INotice() = default;
  // The subscribed event fired. `code` is a value the source attaches (0 unless the source says
  // otherwise; a session passes the final status of a command). May throw; a source that notifies
  // several notices goes on with the next one.
  virtual void Signal(unsigned event, std::uint32_t code) = 0;
};

using INoticePtr = std::shared_ptr<INotice>;

// A source that notices subscribe to.
class INotifier {
 public:
  virtual ~INotifier() = default;
  // Adds the notice for the event. False (nothing added) for an empty notice, event 0, or a notice
  // already subscribed for that event.
  virtual bool Subscribe(const INoticePtr& notice, unsigned event) = 0;
  // Removes the notice from the event; event 0 removes it from every event, and an empty notice with
  // event 0 removes every subscription. True when something was removed.
  virtual bool Unsubscribe(const INoticePtr& notice, unsigned event) = 0;
};

using INotifierPtr = std::shared_ptr<INotifier>;

}  // namespace corvel
