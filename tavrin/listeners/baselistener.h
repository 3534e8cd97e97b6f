// The common base of every listener: the notifier that raises the listener's events, the lock that
// guards its state (the notifier's own lock), the queue capacity given to its factory, and the
// bounded record queue with its three events.
//
// A concrete listener derives from its interface and, virtually, from CBaseListener, decodes the
// messages it knows in OnMessage under GetLock(), queues each record with QueueRecord and hands them
// out in its GetNext operation with PullRecord.
//
// Events (IListener): 1 after a record was queued and after a pull that left records, 2 after a
// pull took the last record, 3 when queuing dropped the oldest records.
//
// Thread safety: OnMessage runs on the receiver's I/O thread, pulls on client threads; both take
// the listener's lock, and events are raised with it held. The capacity is fixed at construction.
#pragma once

#include <cstdint>
#include <deque>
#include <utility>

#include "corvel/IListener.h"
#include "pellard/lock.h"
#include "rcvlib/notifier/notifier.h"

namespace corvel {

class CBaseListener : public virtual IListener {
 public:
  ~CBaseListener() override = default;
  CBaseListener(const CBaseListener&) = delete;
  CBaseListener& operator=(const CBaseListener&) = delete;

  bool Subscribe(const INoticePtr& notice, unsigned event) override {
    return m_notifier.Subscribe(notice, event);
  }
  bool Unsubscribe(const INoticePtr& notice, unsigned event) override {
    return m_notifier.Unsubscribe(notice, event);
  }

  std::uint32_t GetCapacity() const { return m_capacity; }

 protected:
  // capacity counts records for record listeners and buffered bytes for byte listeners.
  explicit CBaseListener(std::uint32_t capacity) : m_capacity(capacity) {}

  // The listener's own lock (re-entrant).
  pellard::CCriticalSection& GetLock() const { return m_notifier.GetLock(); }
  void Notify(unsigned event) const { m_notifier.Notify(event, 0); }

  // Appends the record; when the queue then holds more than the capacity the oldest records go
  // (all of them for capacity 0) and event 3 is raised; event 1 is raised in every case.
  template <class Record>
  void QueueRecord(std::deque<Record>& queue, Record record) {
    pellard::CLocker lock(GetLock());
    queue.push_back(std::move(record));
    if (queue.size() > m_capacity) {
      while (queue.size() > m_capacity) queue.pop_front();
      Notify(EVENT_OVERFLOW);
    }
    Notify(EVENT_RECORDS);
  }

  // Moves the oldest record out; false (no event) when the queue is empty. Raises 2 when the
  // queue is now empty, else 1.
  template <class Record>
  bool PullRecord(std::deque<Record>& queue, Record& out) {
    pellard::CLocker lock(GetLock());
    if (queue.empty()) return false;
    out = std::move(queue.front());
    queue.pop_front();
    Notify(queue.empty() ? EVENT_EMPTY : EVENT_RECORDS);
    return true;
  }

 private:
  mutable CNotifier m_notifier;
  const std::uint32_t m_capacity;
};

}  // namespace corvel
