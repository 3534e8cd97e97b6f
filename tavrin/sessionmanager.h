// CZqvSessionManager: the sessions of one receiver, the command-id counter and the input stream.
//
// Every read of the receiver's I/O thread goes through OnData: the raw bytes to the kind-0
// listeners of every session, then, while anybody needs framed messages (a kind-1 listener, a
// pending command or a callback), the WYN frames cut from the stream: RE and ER replies to the
// sessions' reply matching, every other message to the kind-1 listeners.
//
// Sessions are held as weak references; the client's shared pointer is the only owner, and entries
// of sessions that are gone are dropped lazily.
//
// Thread safety: the manager's lock guards the session map and the counters; the input stream has
// its own lock. Walks over the sessions copy the map under the lock and call the sessions without
// it, so no session lock is ever taken while the manager's lock is held.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "pellard/lock.h"
#include "tavrin/wyn/dispatcher.h"

namespace corvel {

class CZqvReceiver;
class CZqvSession;

class CZqvSessionManager : public pellard::CMultiThreadObject<pellard::CCriticalSection> {
 public:
  using Bytes = std::vector<std::uint8_t>;

  // Input stream: partial frames given up after 10 s; never more bytes than the limit held. A
  // read is fed in pieces, each followed by the extraction, so what stays between pieces (at most
  // one frame still arriving) always leaves room and no byte is refused.
  static constexpr unsigned long kInputTtlMs = 10000;
  static constexpr unsigned kInputLimitBytes = static_cast<unsigned>(CDGRAM2STREAM::kWorkingBytes);

  explicit CZqvSessionManager(CZqvReceiver* receiver);
  virtual ~CZqvSessionManager();
  CZqvSessionManager(const CZqvSessionManager&) = delete;
  CZqvSessionManager& operator=(const CZqvSessionManager&) = delete;

  CZqvReceiver* GetReceiver() const { return m_receiver; }
  std::shared_ptr<CZqvSession> CreateSession(const zqv::AIM_RoutingSettings& settings);
  // The next command id (the first after a reset is 1).
  std::uint32_t NextCommandId();

  // One read of the I/O thread, also an empty one.
  void OnData(const Bytes& bytes);
  void CheckTimeouts();
  // The earliest of the sessions' MsToNextTimeout (kNeverMs: none).
  std::uint64_t MsToNextTimeout();
  void ResendPending();
  // Detaches every session (their unfinished commands end with 995), empties the input stream and
  // restarts the counters.
  void Reset();
  void PeekInput(Bytes& out);
  void ClearInput();

 private:
  using SessionMap = std::map<const CZqvSession*, std::weak_ptr<CZqvSession>>;

  // The live sessions; counting walks drop dead entries every 100th time.
  std::vector<std::shared_ptr<CZqvSession>> Snapshot(bool count);
  void RouteMessage(std::uint16_t id, const Bytes& body);

  CZqvReceiver* const m_receiver;
  SessionMap m_sessions;
  CZQVMessageDispatcher m_input;
  // OnData's (the I/O thread's): each framed message's payload, its room kept from read to read.
  Bytes m_payload;
  unsigned m_snapshots = 0;
  std::uint32_t m_commandId = 0;
};

}  // namespace corvel
