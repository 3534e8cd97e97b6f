#include "corvelport/portcore.h"

#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>

#include "pellard/clock.h"
#include "pellard/winconst.h"
#include "rcvlib/props/propertyset.h"

namespace corvel::detail {

// --- AbortToken ------------------------------------------------------------------------------

AbortToken::AbortToken() : m_event(nullptr, true, false) {
  m_fd = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
}

AbortToken::~AbortToken() {
  if (m_fd >= 0) ::close(m_fd);
}

void AbortToken::Abort() {
  if (m_aborted.exchange(true)) return;
  m_event.Set();
  if (m_fd >= 0) {
    const std::uint64_t one = 1;
    [[maybe_unused]] ssize_t r = ::write(m_fd, &one, sizeof one);
  }
}

// --- ByteQueue -------------------------------------------------------------------------------

std::size_t ByteQueue::Append(const std::uint8_t* data, std::size_t n) {
  if (n == 0) return 0;
  const std::size_t take = std::min(n, Free());
  if (m_records) {
    if (take < n) return 0;
    m_lengths.push_back(n);
  }
  if (take == 0) return 0;
  Reserve(m_size + take);
  const std::size_t ring = m_ring.size();
  const std::size_t tail = (m_head + m_size) % ring;
  const std::size_t first = std::min(take, ring - tail);
  std::copy_n(data, first, m_ring.data() + tail);
  std::copy_n(data + first, take - first, m_ring.data());
  m_size += take;
  return take;
}

void ByteQueue::Reserve(std::size_t bytes) {
  if (bytes <= m_ring.size()) return;
  std::size_t ring = std::max<std::size_t>(m_ring.size(), 4096);
  while (ring < bytes) ring *= 2;
  std::vector<std::uint8_t> grown(ring);
  Peek(grown.data(), m_size, false);
  m_ring = std::move(grown);
  m_head = 0;
}

std::size_t ByteQueue::FrontLength() const {
  return m_records ? (m_lengths.empty() ? 0 : m_lengths.front()) : Size();
}

std::size_t ByteQueue::Peek(std::uint8_t* out, std::size_t n) const {
  return Peek(out, n, true);
}

std::size_t ByteQueue::Peek(std::uint8_t* out, std::size_t n, bool withinRecord) const {
  const std::size_t k = std::min(n, withinRecord ? FrontLength() : m_size);
  if (k == 0) return 0;
  const std::size_t first = std::min(k, m_ring.size() - m_head);
  std::copy_n(m_ring.data() + m_head, first, out);
  std::copy_n(m_ring.data(), k - first, out + first);
  return k;
}

void ByteQueue::Drop(std::size_t n) {
  n = std::min(n, FrontLength());
  if (n == 0) return;
  m_head = (m_head + n) % m_ring.size();
  m_size -= n;
  if (m_size == 0) m_head = 0;
  if (m_records) {
    if (m_lengths.front() == n) {
      m_lengths.pop_front();
    } else {
      m_lengths.front() -= n;
    }
  }
}

std::size_t ByteQueue::Take(std::uint8_t* out, std::size_t n) {
  const std::size_t k = Peek(out, n);
  Drop(k);
  return k;
}

void ByteQueue::Clear() {
  m_head = 0;
  m_size = 0;
  m_lengths.clear();
}

// --- CPortCore -------------------------------------------------------------------------------

CPortCore::CPortCore(std::shared_ptr<const IPortAddr> address, pellard::ustring displayName,
                     PortLimits limits)
    : m_address(std::move(address)),
      m_displayName(std::move(displayName)),
      m_limits(limits),
      m_rx(limits.rxCapacity, limits.datagrams),
      m_tx(limits.txCapacity, limits.datagrams) {}

// Drivers close in their own destructors (they own what Detach stops); this is a safety net
// for a driver that did not.
CPortCore::~CPortCore() = default;

void CPortCore::ThrowError(std::uint32_t code, const pellard::ustring& context) const {
  pellard::ustring text = m_displayName;
  if (!context.empty()) text += L": " + context;
  throw pellard::CWinException(PELLARD_HERE, kPortCategory, code, text);
}

void CPortCore::ThrowIfNotOpenLocked() const {
  if (m_state != State::Open) ThrowError(21);
}

bool CPortCore::IsOpen() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_state == State::Open;
}

void CPortCore::Open() {
  std::shared_ptr<AbortToken> token;
  std::uint64_t generation = 0;
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_state == State::Open) return;
    if (m_state == State::Opening) ThrowError(170, L"an Open is running");
    m_state = State::Opening;
    token = std::make_shared<AbortToken>();
    m_abort = token;
    generation = ++m_generation;
  }

  auto giveUp = [&]() {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_generation == generation) {
      m_state = State::Closed;
      m_abort.reset();
    }
  };

  std::unique_ptr<Channel> channel;
  try {
    channel = Connect(*token);
  } catch (...) {
    giveUp();
    if (token->IsAborted()) ThrowError(995, L"closed while opening");
    throw;
  }

  {
    std::lock_guard<std::mutex> life(m_lifeMutex);
    {
      std::lock_guard<std::mutex> lock(m_mutex);
      if (m_generation != generation || token->IsAborted()) {
        channel.reset();
        ThrowError(995, L"closed while opening");
      }
      m_rx.Clear();
      m_tx.Clear();
      TxChanged(0, true);
      m_failure.reset();
      m_abort.reset();
      m_state = State::Open;
    }
    try {
      Attach(std::move(channel));
    } catch (...) {
      {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_generation == generation) m_state = State::Closed;
      }
      Detach();
      throw;
    }
  }
  OnOpened();
}

void CPortCore::Close() {
  bool wasOpen = false;
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_state == State::Closed) return;
    wasOpen = m_state == State::Open;
    m_state = State::Closed;
    ++m_generation;
    m_txChanged.notify_all();
    if (m_abort) m_abort->Abort();
    m_abort.reset();
  }
  if (wasOpen) {
    {
      std::lock_guard<std::mutex> life(m_lifeMutex);
      Detach();
    }
    OnClosed();
  }
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_state == State::Closed) {
      m_rx.Clear();
      m_tx.Clear();
      m_failure.reset();
    }
  }
  Raise(EVENT_ABORTED);
}

bool CPortCore::SetOption(unsigned option, std::uint32_t value) {
  (void)option;
  (void)value;
  return false;
}

void CPortCore::Purge(std::uint32_t flags) {
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    ThrowIfNotOpenLocked();
    // The queue goes before the driver's: what the I/O thread writes meanwhile the driver drops.
    if (flags & pellard::PURGE_TXCLEAR) {
      m_tx.Clear();
      m_txPeeked = false;
      TxChanged(0, true);
      m_txChanged.notify_all();
    }
  }
  DriverPurge(flags);
  if (flags & pellard::PURGE_RXCLEAR) {
    // The buffer goes after the driver's: what the I/O thread read from the driver before then,
    // in the buffer or still on its way into it, had arrived before the purge.
    {
      std::lock_guard<std::mutex> lock(m_mutex);
      m_rx.Clear();
      ++m_rxPurges;
    }
    Wake();  // space for the driver to read into again
  }
  if (flags & (pellard::PURGE_TXABORT | pellard::PURGE_RXABORT)) Raise(EVENT_ABORTED);
}

unsigned CPortCore::Write(const void* data, unsigned length) {
  std::size_t accepted = 0;
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    ThrowIfNotOpenLocked();
    if (m_failure) ThrowError(m_failure->code, m_failure->context);
    if (length > 0 && !data) ThrowError(87, L"no data");
    std::size_t n = length;
    if (m_limits.datagrams) n = std::min(n, m_limits.maxDatagram);
    accepted = m_tx.Append(static_cast<const std::uint8_t*>(data), n);
    if (accepted > 0) TxChanged(accepted, false);
  }
  if (length == 0) {
    // Nothing to send is sent at once; a waiter for the end of this write must still wake.
    Raise(EVENT_OUTPUT);
  } else if (accepted > 0) {
    Wake();
  }
  return static_cast<unsigned>(accepted);
}

unsigned CPortCore::Read(void* buffer, unsigned length) {
  std::size_t got = 0;
  bool more = false;
  bool freed = false;
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    ThrowIfNotOpenLocked();
    if (!buffer) {
      if (length != 0) ThrowError(87, L"no buffer");
      if (m_rx.Empty() && m_failure) ThrowError(m_failure->code, m_failure->context);
      return static_cast<unsigned>(m_rx.Size());
    }
    if (m_rx.Empty()) {
      if (m_failure) ThrowError(m_failure->code, m_failure->context);
      return 0;
    }
    const bool wasFull = m_rx.Free() == 0 || (m_limits.datagrams && m_rx.Free() < m_limits.maxDatagram);
    got = m_rx.Take(static_cast<std::uint8_t*>(buffer), length);
    more = m_limits.datagrams && !m_rx.Empty();
    freed = wasFull && got > 0;
  }
  if (freed) Wake();
  // A datagram port hands out one datagram per read: tell a waiter that more is waiting.
  if (more) Raise(EVENT_DATA);
  return static_cast<unsigned>(got);
}

bool CPortCore::Drain(std::uint32_t timeoutMs) {
  pellard::Clock& clock = *pellard::GetClock();
  const std::uint64_t deadline = clock.NowMs() + timeoutMs;
  {
    std::unique_lock<std::mutex> lock(m_mutex);
    ThrowIfNotOpenLocked();
    const std::uint64_t generation = m_generation;
    const bool ended = clock.WaitUntil(lock, m_txChanged, deadline, [&] {
      return m_tx.Empty() || m_failure.has_value() || m_generation != generation;
    });
    if (m_generation != generation || m_state != State::Open) ThrowError(21);
    if (m_failure) ThrowError(m_failure->code, m_failure->context);
    if (!ended) return false;
  }
  return DrainDevice(deadline);
}

void CPortCore::CallFunction(std::shared_ptr<IPropertySet>& result, const wchar_t* name,
                             const std::shared_ptr<IPropertySet>& arguments) {
  (void)arguments;
  result.reset();
  if (name && *name) ThrowError(1, pellard::ustring(L"no function ") + name);
}

std::shared_ptr<IPropertySet> CPortCore::GetLineStatus() const {
  return std::make_shared<CPropertySet>();
}

std::size_t CPortCore::TakeTx(std::uint8_t* out, std::size_t n, bool raiseOutput) {
  std::size_t k = 0;
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    k = m_tx.Take(out, n);
    if (m_tx.Empty()) m_txChanged.notify_all();
  }
  if (k > 0 && raiseOutput) Raise(EVENT_OUTPUT);
  return k;
}

std::size_t CPortCore::PeekTx(std::uint8_t* out, std::size_t n) const {
  std::lock_guard<std::mutex> lock(m_mutex);
  const std::size_t k = m_tx.Peek(out, n);
  m_txPeeked = k > 0;
  return k;
}

void CPortCore::CommitTx(std::size_t n) {
  if (n == 0) return;
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_txPeeked) m_tx.Drop(n);
    m_txPeeked = false;
    if (m_tx.Empty()) m_txChanged.notify_all();
  }
  Raise(EVENT_OUTPUT);
}

bool CPortCore::TxEmpty() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_tx.Empty();
}

std::size_t CPortCore::TxSize() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_tx.Size();
}

std::size_t CPortCore::AppendRx(const std::uint8_t* data, std::size_t n) {
  return AppendRx(data, n, RxPurges());
}

std::size_t CPortCore::AppendRx(const std::uint8_t* data, std::size_t n, std::uint64_t rxPurgesBefore) {
  std::size_t k = 0;
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_state != State::Open || m_rxPurges != rxPurgesBefore) return 0;
    k = m_rx.Append(data, n);
  }
  if (k > 0) Raise(EVENT_DATA);
  return k;
}

std::uint64_t CPortCore::RxPurges() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_rxPurges;
}

std::size_t CPortCore::RxFree() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_limits.datagrams && m_rx.Free() < m_limits.maxDatagram ? 0 : m_rx.Free();
}

void CPortCore::Fail(std::uint32_t code, pellard::ustring context) {
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_state != State::Open || m_failure) return;
    m_failure = Failure{code, std::move(context)};
    m_txChanged.notify_all();
  }
  Raise(EVENT_FAILED);
}

bool CPortCore::HasFailed() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_failure.has_value();
}

}  // namespace corvel::detail
