#include "tavrin/sessionmanager.h"

#include <algorithm>
#include <span>

#include "tavrin/receiver.h"
#include "tavrin/session.h"

namespace corvel {

namespace {

// Dead sessions are dropped from the map every this many counting walks.
constexpr unsigned kSweepEvery = 100;

}  // namespace

CZqvSessionManager::CZqvSessionManager(CZqvReceiver* receiver)
    : m_receiver(receiver), m_input(kInputLimitBytes, kInputTtlMs) {
  Reset();
}

CZqvSessionManager::~CZqvSessionManager() = default;

std::shared_ptr<CZqvSession> CZqvSessionManager::CreateSession(const zqv::AIM_RoutingSettings& settings) {
  pellard::CLocker lock(this);
  auto session = std::make_shared<CZqvSession>(this, settings);
  m_sessions[session.get()] = session;
  return session;
}

std::uint32_t CZqvSessionManager::NextCommandId() {
  pellard::CLocker lock(this);
  return ++m_commandId;
}

std::vector<std::shared_ptr<CZqvSession>> CZqvSessionManager::Snapshot(bool count) {
  // The live sessions are taken under the lock straight from the map (no copy of it per walk:
  // the I/O thread walks it several times per wake); a session that ends meanwhile is released
  // by the caller, outside the lock.
  std::vector<std::shared_ptr<CZqvSession>> live;
  pellard::CLocker lock(this);
  if (count && !m_sessions.empty() && ++m_snapshots % kSweepEvery == 0) {
    std::erase_if(m_sessions, [](const auto& entry) { return entry.second.expired(); });
  }
  live.reserve(m_sessions.size());
  for (const auto& [key, weak] : m_sessions) {
    if (auto session = weak.lock()) live.push_back(std::move(session));
  }
  return live;
}

void CZqvSessionManager::RouteMessage(std::uint16_t id, const Bytes& body) {
  for (const auto& session : Snapshot(true)) {
    if (id == CZQVMessageDispatcher::kIdRouted) continue;
    if (id == CZQVMessageDispatcher::kIdRE || id == CZQVMessageDispatcher::kIdER) {
      if (session->InvokeCallback(id, body) != 0) continue;
      int kind = 0;
      std::uint32_t commandId = 0;
      pellard::ustring text;
      if (CZqvSession::ParseReplyTag(body, kind, commandId, text)) {
        session->OnReply(id == CZQVMessageDispatcher::kIdRE, kind, commandId, text);
      }
      continue;
    }
    session->DeliverMessage(id, body);
  }
}

void CZqvSessionManager::OnData(const Bytes& bytes) {
  RouteMessage(0, bytes);

  const auto sessions = Snapshot(false);
  bool framing = false;
  for (const auto& session : sessions) {
    if (session->CountListeners(IListener::KIND_MESSAGES) > 0 || session->GetPendingCount() > 0 ||
        session->HasCallback()) {
      framing = true;
      break;
    }
  }
  if (!framing) {
    m_input.Clear();
    return;
  }
  std::uint16_t id = 0;
  Bytes& payload = m_payload;
  std::size_t done = 0;
  do {
    const std::size_t held = m_input.Size();
    // What is held after an extraction is less than one whole frame, far below the limit; should
    // it ever fill the stream, the held bytes go rather than the new ones.
    if (held >= kInputLimitBytes) m_input.Clear();
    const std::size_t n = std::min<std::size_t>(bytes.size() - done, kInputLimitBytes - m_input.Size());
    m_input.Feed(std::span<const std::uint8_t>(bytes.data() + done, n), true);
    done += n;
    while (m_input.ExtractMessage(id, payload)) RouteMessage(id, payload);
  } while (done < bytes.size());
}

void CZqvSessionManager::CheckTimeouts() {
  for (const auto& session : Snapshot(true)) session->CheckTimeouts();
}

std::uint64_t CZqvSessionManager::MsToNextTimeout() {
  std::uint64_t next = pellard::kNeverMs;
  for (const auto& session : Snapshot(false)) next = std::min(next, session->MsToNextTimeout());
  return next;
}

void CZqvSessionManager::ResendPending() {
  for (const auto& session : Snapshot(true)) session->ResendPending();
}

void CZqvSessionManager::Reset() {
  SessionMap taken;
  {
    pellard::CLocker lock(this);
    taken.swap(m_sessions);
    m_input.Clear();
    m_snapshots = 0;
    m_commandId = 0;
  }
  for (const auto& [key, weak] : taken) {
    if (auto session = weak.lock()) session->Detach();
  }
}

void CZqvSessionManager::PeekInput(Bytes& out) {
  pellard::CLocker lock(this);
  m_input.CopyOut(0, CZQVMessageDispatcher::kToEnd, out);
}

void CZqvSessionManager::ClearInput() {
  m_input.Clear();
}

}  // namespace corvel
