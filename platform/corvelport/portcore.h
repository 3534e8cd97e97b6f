// The part every port driver shares: the open/close state machine, the bounded receive buffer
// and transmit queue, the stored failure, and event delivery.
//
// A driver supplies Connect (the blocking part of Open, which must give up when the abort token
// fires), Attach (start moving bytes over what Connect made) and Detach (stop and release it).
// The driver's I/O moves bytes with TakeTx/AppendRx, which raise events 5 and 1, and reports a
// lost link with Fail, which raises event 9 once.
//
// Events are always raised with no lock of the port held.
//
// Thread safety: every IPort operation may be called from any thread. Connect runs on the thread
// that called Open, Attach and Detach under the port's life-cycle mutex; the driver's own threads
// use only the protected helpers.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "corvel/IPort.h"
#include "pellard/event.h"
#include "pellard/exception.h"
#include "pellard/ustring.h"
#include "rcvlib/notifier/notifier.h"

namespace corvel::detail {

inline constexpr const wchar_t* kPortCategory = L"Port";

// Signalled by Close to end a running Open. Drivers wait on Event() (pellard waits) or FD() (poll).
//
// Thread safety: Abort and the getters may be called from any thread.
class AbortToken {
 public:
  AbortToken();
  ~AbortToken();
  AbortToken(const AbortToken&) = delete;
  AbortToken& operator=(const AbortToken&) = delete;

  void Abort();
  bool IsAborted() const { return m_aborted.load(); }
  pellard::CEvent& Event() { return m_event; }
  // An eventfd that becomes readable on Abort; -1 when none could be made (IsAborted still works).
  int FD() const { return m_fd; }

 private:
  std::atomic<bool> m_aborted{false};
  pellard::CEvent m_event;
  int m_fd = -1;
};

// What the driver's Connect made; the driver's own subclass holds the descriptor or link.
struct Channel {
  virtual ~Channel() = default;
};

// A byte buffer with a bound; with records on, the boundaries of each Append are kept so that a
// read never crosses one. The bytes sit in one ring that grows (doubling) to the most it has held
// and is kept: a stream's reads and writes then cost a copy each, no allocation.
//
// Thread safety: none; the port guards it.
class ByteQueue {
 public:
  ByteQueue(std::size_t capacity, bool records) : m_capacity(capacity), m_records(records) {}
  std::size_t Size() const { return m_size; }
  std::size_t Free() const { return m_size >= m_capacity ? 0 : m_capacity - m_size; }
  bool Empty() const { return m_size == 0; }
  std::size_t Capacity() const { return m_capacity; }
  // Takes what fits (a record is taken whole or not at all); returns the count.
  std::size_t Append(const std::uint8_t* data, std::size_t n);
  // Removes up to n bytes from the front (never more than the first record).
  std::size_t Take(std::uint8_t* out, std::size_t n);
  // Copies up to n bytes from the front without removing them (never past the first record).
  std::size_t Peek(std::uint8_t* out, std::size_t n) const;
  // Removes n bytes from the front (within the first record).
  void Drop(std::size_t n);
  // Size of the first record (of everything without records).
  std::size_t FrontLength() const;
  void Clear();

 private:
  // Makes the ring hold at least `bytes`, the queued bytes kept in order.
  void Reserve(std::size_t bytes);
  // Peek, up to the first record's end or over every queued byte.
  std::size_t Peek(std::uint8_t* out, std::size_t n, bool withinRecord) const;

  std::size_t m_capacity;
  bool m_records;
  std::vector<std::uint8_t> m_ring;
  std::size_t m_head = 0;  // where the first byte is
  std::size_t m_size = 0;
  std::deque<std::size_t> m_lengths;
};

struct PortLimits {
  std::size_t rxCapacity = 1u << 20;
  std::size_t txCapacity = 64u << 10;
  bool datagrams = false;  // UDP: one record per datagram
  std::size_t maxDatagram = 65507;
};

class CPortCore : public IPort {
 public:
  ~CPortCore() override;

  // --- INotifier -------------------------------------------------------------------------------
  bool Subscribe(const INoticePtr& notice, unsigned event) override {
    return m_notifier.Subscribe(notice, event);
  }
  bool Unsubscribe(const INoticePtr& notice, unsigned event) override {
    return m_notifier.Unsubscribe(notice, event);
  }

  // --- IPort -----------------------------------------------------------------------------------
  bool IsOpen() const override;
  void Close() override;
  bool SetOption(unsigned option, std::uint32_t value) override;
  void Purge(std::uint32_t flags) override;
  unsigned Write(const void* data, unsigned length) override;
  unsigned Read(void* buffer, unsigned length) override;
  bool Drain(std::uint32_t timeoutMs) override;
  void CallFunction(std::shared_ptr<IPropertySet>& result, const wchar_t* name,
                    const std::shared_ptr<IPropertySet>& arguments) override;
  std::shared_ptr<const IPortAddr> GetAddress() const override { return m_address; }
  void Open() override;
  std::shared_ptr<IPropertySet> GetSettings() const override { return {}; }
  void SetSettings(const std::shared_ptr<IPropertySet>& settings) override { (void)settings; }
  std::shared_ptr<IPropertySet> GetLineStatus() const override;

  // The name the port's errors mention (device path or host:service, never a password).
  const pellard::ustring& GetDisplayName() const { return m_displayName; }

 protected:
  CPortCore(std::shared_ptr<const IPortAddr> address, pellard::ustring displayName, PortLimits limits = {});

  // The blocking part of Open; raises CWinException on failure. Must return soon after
  // token.Abort() (the caller then raises 995).
  virtual std::unique_ptr<Channel> Connect(AbortToken& token) = 0;
  // Starts the I/O over the channel. Called once per successful Open, before IsOpen turns true
  // for other threads' writes. Raising here fails the Open.
  virtual void Attach(std::unique_ptr<Channel> channel) = 0;
  // Stops the I/O and releases the channel; must not raise.
  virtual void Detach() = 0;
  // After a successful Open and after Close, with no lock of the port held: for events the
  // driver's Attach or Detach made necessary.
  virtual void OnOpened() {}
  virtual void OnClosed() {}
  // Called with the port's mutex held whenever bytes enter the transmit queue or the queue is
  // emptied (purge, open): for bookkeeping that must stay in step with the queue. It must not call
  // the port or raise events.
  virtual void TxChanged(std::size_t appended, bool cleared) {
    (void)appended;
    (void)cleared;
  }
  // New bytes wait in the transmit queue, or space freed in the receive buffer.
  virtual void Wake() {}
  // Driver side of Drain once the transmit queue is empty: waits until the device's own buffer
  // has sent everything, at most until deadlineMs on pellard's clock; called without the port's
  // mutex. True when sent.
  virtual bool DrainDevice(std::uint64_t deadlineMs) {
    (void)deadlineMs;
    return true;
  }
  // Driver side of Purge (tcflush); called without the port's mutex.
  virtual void DriverPurge(std::uint32_t flags) { (void)flags; }

  // --- for the driver's I/O ----------------------------------------------------------------------
  // Moves up to n bytes (one record at most) out of the transmit queue and raises event 5
  // (unless raiseOutput is false: the caller raises it once it has done what must come first).
  std::size_t TakeTx(std::uint8_t* out, std::size_t n, bool raiseOutput = true);
  // Copies up to n bytes (one record at most) without removing them; CommitTx then removes what
  // was really sent and raises event 5. A purge in between has removed those bytes already: the
  // commit then removes nothing, or it would take bytes written after the purge with it.
  std::size_t PeekTx(std::uint8_t* out, std::size_t n) const;
  void CommitTx(std::size_t n);
  bool TxEmpty() const;
  std::size_t TxSize() const;
  // Appends (whole records) what fits and raises event 1 when anything was taken. With the
  // receive purges counted before the driver read the bytes (RxPurges), bytes read before a purge
  // that came in between are dropped: they had arrived when the purge was asked for.
  std::size_t AppendRx(const std::uint8_t* data, std::size_t n);
  std::size_t AppendRx(const std::uint8_t* data, std::size_t n, std::uint64_t rxPurgesBefore);
  std::uint64_t RxPurges() const;
  std::size_t RxFree() const;
  // Stores the failure (the first one wins) and raises event 9 once. Ignored when not open.
  void Fail(std::uint32_t code, pellard::ustring context = {});
  bool HasFailed() const;
  void Raise(unsigned event, std::uint32_t code = 0) const { m_notifier.Notify(event, code); }
  [[noreturn]] void ThrowError(std::uint32_t code, const pellard::ustring& context = {}) const;

  // Guards the state and the buffers; drivers may take it for their own short sections.
  mutable std::mutex m_mutex;

 private:
  enum class State { Closed, Opening, Open };
  struct Failure {
    std::uint32_t code;
    pellard::ustring context;
  };

  void ThrowIfNotOpenLocked() const;

  CNotifier m_notifier;
  const std::shared_ptr<const IPortAddr> m_address;
  const pellard::ustring m_displayName;
  const PortLimits m_limits;
  // Serialises Attach and Detach of successive Opens and Closes.
  std::mutex m_lifeMutex;

  State m_state = State::Closed;
  std::uint64_t m_generation = 0;
  std::shared_ptr<AbortToken> m_abort;
  std::optional<Failure> m_failure;
  ByteQueue m_rx;
  ByteQueue m_tx;
  std::uint64_t m_rxPurges = 0;
  // The driver's peeked bytes are still at the head of the transmit queue (no purge since).
  mutable bool m_txPeeked = false;
  // Told whenever the transmit queue empties, the port fails or closes (for Drain).
  std::condition_variable m_txChanged;
};

}  // namespace corvel::detail
