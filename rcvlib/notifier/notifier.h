// CNotifier: the notification source that objects embed or derive from.
//
// Subscriptions are kept in subscription order. Notify signals, in that order, every notice
// subscribed for the event; a notice that throws is skipped and the others are still signalled.
// Delivery is synchronous on the notifying thread and runs with no lock of the notifier held: the
// subscriber list is copied under a private mutex first. A notice may therefore subscribe,
// unsubscribe or notify again from inside its Signal, and Notify may be called while the
// object lock below is held. A notice removed while a Notify is delivering may still receive
// that one signal.
//
// The object lock (the CMultiThreadObject base, re-entrant) is not used by the notifier itself; it
// is the lock of the objects that derive from CNotifier.
//
// Destroying the notifier drops every subscription without signalling.
//
// Thread safety: every operation may be called from any thread.
#pragma once

#include <cstdint>
#include <mutex>
#include <utility>
#include <vector>

#include "corvel/INotifier.h"
#include "pellard/lock.h"

namespace corvel {

class CNotifier : public INotifier, public pellard::CMultiThreadObject<pellard::CCriticalSection> {
 public:
  CNotifier() = default;
  ~CNotifier() override = default;
  CNotifier(const CNotifier&) = delete;
  CNotifier& operator=(const CNotifier&) = delete;

  bool Subscribe(const INoticePtr& notice, unsigned event) override;
  bool Unsubscribe(const INoticePtr& notice, unsigned event) override;

  // Signals the notices of `event` with (event, code); returns how many were signalled without
  // throwing.
  unsigned Notify(unsigned event, std::uint32_t code = 0) const;
  bool HasSubscribers(unsigned event) const;

 private:
  mutable std::mutex m_listMutex;
  std::vector<std::pair<INoticePtr, unsigned>> m_subscriptions;
};

}  // namespace corvel
