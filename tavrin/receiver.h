// CZqvReceiver: the implementation of corvel::IReceiver on a port its caller has opened.
//
// While open it owns one I/O thread that reads the port, hands every read to the session manager,
// ends a pending command at its time-out (the thread wakes at the earliest one), sweeps kept
// replies every 10 s and, after a port error, reopens the port for up to
// ReconnectTimeout ms and sends the unfinished commands again. Any other error is stored for the
// client (event 9) and ends the thread (event 8). Everything the sessions send passes through one
// output queue that writes to the port on the sending thread.
//
// Thread safety: every operation may be called from any thread. The object lock (the notifier's
// lock) guards the flags, the parameters, the output queue, the stored errors and every port read
// and write, and is never held while waiting. Lock order: session lock, then the object lock, then
// the cache lock. Open and Close are serialised with each other. Close must not be called from a
// notice signalled by this receiver (it waits for the I/O thread that raises the events). On the UI
// thread Close waits for the I/O thread at most Timeouts::kUiJoinMs and then reports 1460, leaving
// the receiver as it is (a later Close waits again); the I/O thread holds the receiver until it ends.
#pragma once

#include <atomic>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <vector>

#include "corvel/IReceiver.h"
#include "pellard/event.h"
#include "pellard/exception.h"
#include "pellard/lock.h"
#include "pellard/workerthread.h"
#include "rcvlib/notifier/notifier.h"
#include "tavrin/firmwarecache.h"
#include "tavrin/sessionmanager.h"

namespace corvel {

class CZqvReceiver : public IReceiver, public CNotifier, public std::enable_shared_from_this<CZqvReceiver> {
 public:
  using Bytes = std::vector<std::uint8_t>;

  // The pause between two failed reopen attempts; it ends at once when the receiver is closed.
  static constexpr std::uint32_t kReconnectPauseMs = 200;

  explicit CZqvReceiver(std::shared_ptr<IPort> port);
  ~CZqvReceiver() override;
  CZqvReceiver(const CZqvReceiver&) = delete;
  CZqvReceiver& operator=(const CZqvReceiver&) = delete;

  // --- IReceiver ---------------------------------------------------------------------------------
  bool Subscribe(const INoticePtr& notice, unsigned event) override {
    return CNotifier::Subscribe(notice, event);
  }
  bool Unsubscribe(const INoticePtr& notice, unsigned event) override {
    return CNotifier::Unsubscribe(notice, event);
  }
  std::shared_ptr<IPort> GetPort() const override { return m_port; }
  std::shared_ptr<const IDeviceDescription> GetDeviceDescription() const override;
  bool IsOpen() const override;
  void Open(const std::shared_ptr<const IDeviceDescription>& description,
            const INIT_PARAMETERS& parameters) override;
  void ApplyInitParameters(const INIT_PARAMETERS& parameters) override;
  void Close() override;
  bool IsSuspended() const override;
  bool Suspend() override;
  bool Resume() override;
  bool IsCacheEnabled() const override;
  bool EnableCache(bool enable) override;
  void InvalidateCache(const pellard::ustring& path) override;
  IFirmwareCache* GetFirmwareCache() override { return &m_cache; }
  bool Lock() override;
  bool TryLock(std::uint32_t timeoutMs) override;
  void Unlock() override;
  void Purge(unsigned flags) override;
  void PeekInput(std::vector<std::uint8_t>& out) override;
  void RethrowPendingError() override;
  std::shared_ptr<ISession> CreateSession(const zqv::AIM_RoutingSettings& settings) override;

  // --- used by the sessions ----------------------------------------------------------------------
  // Wraps the bytes for the session's port and queues them; 1226 when the I/O thread does not run.
  void WriteRouted(const zqv::AIM_RoutingSettings& settings, const void* data, std::size_t length);
  void WriteRoutedString(const zqv::AIM_RoutingSettings& settings, const pellard::ustring& text);
  // Appends to the output queue and makes one write attempt; returns the bytes the port took.
  int QueueOutput(const Bytes& bytes);
  // Reads what is waiting into buffer (nothing while suspended); -1 when the port is closed.
  int ReadAvailable(Bytes& buffer);
  // Bytes waiting at the port; -1 when the port is closed.
  int GetBytesAvailable();
  // Keeps a copy for RethrowPendingError and raises event 9.
  void StoreException(const pellard::CStdException& error);
  CFirmwareCache& GetCache() { return m_cache; }
  CZqvSessionManager& GetSessionManager() { return m_manager; }

 private:
  static std::uint32_t IoThreadProc(void* self);
  void IoThread();
  // Reopens the port after error; returns false when the receiver was closed meanwhile, throws
  // the error when reopening was given up.
  bool Reconnect(const pellard::CWinException& error, std::uint32_t reconnectTimeout);
  // A pointer to this object that does not own it, for the receiver mates of the steps below.
  std::shared_ptr<IReceiver> Self();
  // Steps of Open and Close that configure the receiver for a device behind one of its ports.
  void ConnectDevicePort();
  void EndPassThrough();
  bool HasDevicePortSettings() const;
  void ResetMembers();

  const std::shared_ptr<IPort> m_port;
  std::shared_ptr<const IDeviceDescription> m_description;
  INIT_PARAMETERS m_parameters;
  pellard::CEvent m_stopEvent;
  pellard::CEvent m_runningEvent;
  pellard::CEvent m_resumeEvent;  // auto reset: Resume wakes the I/O thread to read what waits
  // Auto reset: something was sent, so the I/O thread takes up a new command's time-out and any
  // output the port could not take yet at once (it has no poll that would find them later).
  pellard::CEvent m_sentEvent;
  pellard::CWorkerThread m_thread{L"ZqvReceiver"};
  pellard::WaitHandle m_threadHandle;  // a copy for IsOpen from any thread
  bool m_suspended = false;
  bool m_cacheEnabled = false;
  Bytes m_output;
  std::deque<pellard::ExceptionPtr> m_errors;
  pellard::CCriticalSection m_clientLock;
  CZqvSessionManager m_manager;
  CFirmwareCache m_cache;

  std::recursive_mutex m_lifeMutex;  // serialises Open and Close
  std::atomic<bool> m_reconnecting{false};
  Bytes m_readBuffer;  // the I/O thread's
};

}  // namespace corvel
