// CRyvexBluetoothLocator: the Bluetooth devices around a receiver with the long-range module, as
// the receiver itself finds them. Start opens a command session of its own, adds a discovery
// listener for the receiver's BD reports, reads the search's length ("bt/inquiry/timeout",
// seconds) and starts the receiver's search ("bt/inquiry/run" = "y"); its worker queues every
// device the listener reports (event 1 after each) and ends when the receiver reports its last
// device, when Stop is asked for, or the length plus 5 s after the start (pellard's clock), and
// always raises event 8 last. Stop ends the worker and releases the session and listener; it
// does not end the receiver's search, for which the receiver has no command: that one runs out
// by itself. No event is raised after Stop has returned. The destructor stops too.
//
// Thread safety: every operation may be called from any thread; Stop and Start not from the
// worker (a subscriber's notice), whose end they wait for.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>

#include "corvel/IBluetoothDeviceDiscoveryListener.h"
#include "corvel/INotice.h"
#include "corvel/IPortLocator.h"
#include "corvel/IReceiver.h"
#include "corvel/ISession.h"
#include "pellard/event.h"
#include "pellard/lock.h"
#include "pellard/workerthread.h"
#include "rcvlib/notifier/notifier.h"

class CRyvexBluetoothLocator : public corvel::IPortLocator,
                               public pellard::CMultiThreadObject<pellard::CCriticalSection> {
 public:
  static constexpr int kPortType = 6;
  static constexpr unsigned kListenerCapacity = 10;
  // What the worker waits beyond the receiver's own search length.
  static constexpr std::uint64_t kGraceMs = 5000;

  explicit CRyvexBluetoothLocator(std::shared_ptr<corvel::IReceiver> receiver);
  ~CRyvexBluetoothLocator() override;
  CRyvexBluetoothLocator(const CRyvexBluetoothLocator&) = delete;
  CRyvexBluetoothLocator& operator=(const CRyvexBluetoothLocator&) = delete;

  bool Subscribe(const corvel::INoticePtr& notice, unsigned event) override;
  bool Unsubscribe(const corvel::INoticePtr& notice, unsigned event) override;
  int GetType() const override { return kPortType; }
  // Whether the receiver's model has the long-range module; false on any receiver error.
  bool IsAvailable() const override;
  // Both arguments are ignored: the receiver's own setting decides the length. A search that runs
  // is stopped first and its unread devices dropped. Errors leave after everything taken so far
  // was released.
  void Start(int timeoutMs, unsigned options) override;
  void Stop() override;
  bool IsRunning() const override;
  bool GetNext(std::shared_ptr<const corvel::IPortAddr>& out) override;

 protected:
  std::uint32_t Run() override;

 private:
  enum ENotice : std::size_t { RECORDS, LAST_DEVICE, OTHER, NOTICE_COUNT };
  // The listener's devices into the queue, event 1 after each; under the lock.
  void TakeDevices();
  void StopWorker(bool untilEnded);

  std::shared_ptr<corvel::IReceiver> m_receiver;
  std::shared_ptr<corvel::ISession> m_session;
  std::shared_ptr<corvel::IBluetoothDeviceDiscoveryListener> m_listener;
  std::shared_ptr<corvel::INoticeOverlapped> m_notices[NOTICE_COUNT];
  corvel::CNotifier m_notifier;
  pellard::CEvent m_stop{nullptr, true, false};
  pellard::CWorkerThread m_worker{L"RyvexBluetoothLocator"};
  std::deque<std::shared_ptr<const corvel::IPortAddr>> m_found;
  unsigned m_timeoutS = 0;
  std::uint64_t m_startMs = 0;  // pellard's clock
};
