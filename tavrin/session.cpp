#include "tavrin/session.h"

#include <algorithm>
#include <charconv>
#include <string_view>

#include "pellard/exception.h"
#include "pellard/timeouts.h"
#include "tavrin/messageoutput.h"
#include "tavrin/receiver.h"
#include "tavrin/sessionmanager.h"

namespace corvel {

namespace {

constexpr const wchar_t* kSessionCategory = L"ZqvSession";
// A written line stays below this length unless one command alone is longer.
constexpr std::size_t kLineLimit = 255;

bool StartsWith(const pellard::ustring& text, std::wstring_view prefix) {
  return text.size() >= prefix.size() && std::wstring_view(text).substr(0, prefix.size()) == prefix;
}

[[noreturn]] void ThrowDetached(const char* function) {
  throw pellard::CWinException(__FILE__, __LINE__, function, kSessionCategory, 240, L"the receiver was closed");
}

}  // namespace

CZqvSession::CZqvSession(CZqvSessionManager* manager, const zqv::AIM_RoutingSettings& settings)
    : m_manager(manager), m_settings(settings) {}

// Entries are dropped without signalling: whoever still waits on a notice holds the session, so
// the session cannot be going away under a waiter that the notice would have to wake.
CZqvSession::~CZqvSession() {
  m_listeners.clear();
  m_pending.clear();
}

CZqvReceiver& CZqvSession::Receiver() const {
  if (!m_manager) ThrowDetached(__func__);
  return *m_manager->GetReceiver();
}

IReceiver* CZqvSession::GetReceiver() const {
  pellard::CLocker lock(this);
  return &Receiver();
}

CZqvReceiver* CZqvSession::GetReceiverImpl() const {
  pellard::CLocker lock(this);
  return &Receiver();
}

std::uint32_t CZqvSession::NextCommandId() {
  pellard::CLocker lock(this);
  if (!m_manager) ThrowDetached(__func__);
  return m_manager->NextCommandId();
}

void CZqvSession::SetCallback(Callback function, void* user1, void* user2) {
  pellard::CLocker lock(this);
  m_callback = function;
  m_user1 = user1;
  m_user2 = user2;
}

bool CZqvSession::HasCallback() const {
  pellard::CLocker lock(this);
  return m_callback != nullptr;
}

int CZqvSession::InvokeCallback(std::uint16_t id, const Bytes& body) {
  pellard::CLocker lock(this);
  return m_callback ? m_callback(id, &body, m_user1, m_user2) : 0;
}

std::uint32_t CZqvSession::SendCommand(const COMMAND& command) {
  std::vector<COMMAND> one{command};
  SendCommands(one);
  return one.front().id;
}

void CZqvSession::TagCommand(std::uint32_t id, const pellard::ustring& text, bool checksum, bool single,
                             std::vector<std::string>& lines) {
  lines.clear();
  const bool oneReply = single || (!StartsWith(text, L"print,") && !StartsWith(text, L"list,"));
  std::string line;
  if (oneReply) {
    const pellard::ustring tag = pellard::ustring::format(L"%ls?%u", L"sgl", id);
    CZQVMessageDispatcher::ComposeCommand(tag.c_str(), text.c_str(), checksum, false, line);
    lines.push_back(std::move(line));
    return;
  }
  const pellard::ustring piece = pellard::ustring::format(L"%ls?%u", L"mul", id);
  CZQVMessageDispatcher::ComposeCommand(piece.c_str(), text.c_str(), checksum, false, line);
  lines.push_back(std::move(line));
  const pellard::ustring end = pellard::ustring::format(L"%ls?%u", L"etx", id);
  CZQVMessageDispatcher::ComposeCommand(end.c_str(), nullptr, checksum, false, line);
  lines.push_back(std::move(line));
}

void CZqvSession::SendLines(const std::vector<std::string>& lines) {
  std::string buffer;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (!buffer.empty()) buffer.push_back(';');
    buffer += lines[i];
    if (i + 1 < lines.size() && buffer.size() + lines[i + 1].size() < kLineLimit) continue;
    buffer += "\r\n";
    Receiver().WriteRouted(m_settings, buffer.data(), buffer.size());
    buffer.clear();
  }
}

void CZqvSession::SendCommands(std::vector<COMMAND>& commands) {
  pellard::CLocker lock(this);
  CZqvReceiver& receiver = Receiver();
  std::vector<std::string> batch;
  std::vector<std::string> lines;
  for (COMMAND& command : commands) {
    command.id = NextCommandId();
    PENDING entry;
    entry.command = command;
    entry.command.id = 0;

    const bool cacheAllowed =
        !(command.flags & FLAG_RAW) && (command.cacheMode == CACHE_ALWAYS ||
                                        (command.cacheMode == CACHE_IF_ENABLED && receiver.IsCacheEnabled()));
    pellard::ustring cached;
    if (cacheAllowed && receiver.GetCache().Find(command.text, cached)) {
      entry.reply = std::move(cached);
      entry.status = 0;
      PENDING& stored = m_pending.insert_or_assign(command.id, std::move(entry)).first->second;
      Complete(stored);
      continue;
    }
    m_pending.insert_or_assign(command.id, std::move(entry));
    TagCommand(command.id, command.text, command.flags & FLAG_CHECKSUM, command.flags & FLAG_SINGLE, lines);
    batch.insert(batch.end(), lines.begin(), lines.end());
  }
  SendLines(batch);
}

void CZqvSession::SendRaw(const wchar_t* text, bool checksum) {
  pellard::CLocker lock(this);
  std::string line;
  CZQVMessageDispatcher::ComposeCommand(nullptr, text, checksum, true, line);
  Receiver().WriteRouted(m_settings, line.data(), line.size());
}

void CZqvSession::SendString(const pellard::ustring& text) {
  pellard::CLocker lock(this);
  Receiver().WriteRoutedString(m_settings, text);
}

void CZqvSession::SendData(const void* data, unsigned length) {
  pellard::CLocker lock(this);
  Receiver().WriteRouted(m_settings, data, length);
}

bool CZqvSession::GetReply(std::uint32_t id, REPLY& reply, bool remove) {
  pellard::CLocker lock(this);
  const auto it = m_pending.find(id);
  if (it == m_pending.end()) {
    reply.status = 0;
    reply.elapsed = 0;
    reply.text.clear();
    return false;
  }
  reply.elapsed = it->second.elapsed;
  reply.text = it->second.reply;
  if (remove) m_pending.erase(it);
  return true;
}

void CZqvSession::Complete(PENDING& entry) {
  entry.complete = true;
  entry.elapsed = entry.total.GetElapsedMs();
  entry.activity.Reset();
  if (entry.command.notice) {
    try {
      entry.command.notice->Signal(EVENT_COMPLETE, static_cast<std::uint32_t>(entry.status));
    } catch (...) {
      // A failing notice must not keep the entry from completing.
    }
  }
}

std::uint64_t CZqvSession::TotalLimit(std::uint32_t timeout) {
  return timeout == kForever ? pellard::kNeverMs
                             : std::uint64_t{timeout} * pellard::Timeouts::kReplyTotalFactor;
}

namespace {

// Milliseconds until a limit measured by the watch is passed (it counts as passed once the watch
// reads more than the limit); 0 when it has passed.
std::uint64_t MsUntilPassed(const pellard::CStopWatch& watch, std::uint64_t limit) {
  if (limit == pellard::kNeverMs) return pellard::kNeverMs;
  const std::int64_t elapsed = std::max<std::int64_t>(watch.GetElapsedMs(), 0);
  return static_cast<std::uint64_t>(elapsed) > limit ? 0 : limit + 1 - static_cast<std::uint64_t>(elapsed);
}

}  // namespace

std::uint64_t CZqvSession::MsToNextTimeout() const {
  pellard::CLocker lock(this);
  std::uint64_t next = pellard::kNeverMs;
  for (const auto& [id, entry] : m_pending) {
    if (entry.complete || entry.command.timeout == kForever) continue;
    next = std::min({next, MsUntilPassed(entry.activity, entry.command.timeout),
                     MsUntilPassed(entry.total, TotalLimit(entry.command.timeout))});
  }
  return next;
}

void CZqvSession::CheckTimeouts() {
  pellard::CLocker lock(this);
  for (auto it = m_pending.begin(); it != m_pending.end();) {
    PENDING& entry = it->second;
    const std::uint32_t limit = entry.complete ? entry.command.keepTime : entry.command.timeout;
    const bool idle = limit != kForever && MsUntilPassed(entry.activity, limit) == 0;
    // Pieces that keep coming restart the time-out, never the overall limit.
    const bool tooLong = !entry.complete && MsUntilPassed(entry.total, TotalLimit(limit)) == 0;
    if (!idle && !tooLong) {
      ++it;
      continue;
    }
    // A completed reply that nobody collected just goes; its notice was signalled already.
    if (!entry.complete) {
      if (m_manager) m_manager->GetReceiver()->GetCache().Delete(entry.command.text);
      entry.status = 1460;
      Complete(entry);
    }
    it = m_pending.erase(it);
  }
}

void CZqvSession::CancelAll() {
  pellard::CLocker lock(this);
  for (auto& [id, entry] : m_pending) {
    if (entry.complete) continue;
    entry.status = 995;
    Complete(entry);
  }
  m_pending.clear();
}

void CZqvSession::ResendPending() {
  pellard::CLocker lock(this);
  std::vector<std::string> batch;
  std::vector<std::string> lines;
  for (auto& [id, entry] : m_pending) {
    if (entry.complete || (entry.command.flags & FLAG_NO_RESEND)) continue;
    entry.reply.clear();
    entry.status = STATUS_PENDING;
    entry.activity.Reset();
    TagCommand(id, entry.command.text, entry.command.flags & FLAG_CHECKSUM, entry.command.flags & FLAG_SINGLE,
               lines);
    batch.insert(batch.end(), lines.begin(), lines.end());
  }
  SendLines(batch);
}

unsigned CZqvSession::GetPendingCount() const {
  pellard::CLocker lock(this);
  return static_cast<unsigned>(
      std::count_if(m_pending.begin(), m_pending.end(), [](const auto& e) { return !e.second.complete; }));
}

bool CZqvSession::ParseReplyTag(const Bytes& body, int& kind, std::uint32_t& id, pellard::ustring& text) {
  const std::string_view bytes(reinterpret_cast<const char*>(body.data()), body.size());
  const std::size_t open = bytes.find('%');
  if (open == std::string_view::npos) return false;
  const std::size_t close = bytes.find('%', open + 1);
  const std::size_t question = bytes.find('?', open + 1);
  if (close == std::string_view::npos || question == std::string_view::npos || question > close) return false;

  const std::string_view tag = bytes.substr(open + 1, question - open - 1);
  if (tag == "sgl") {
    kind = TAG_SINGLE;
  } else if (tag == "mul") {
    kind = TAG_PIECE;
  } else if (tag == "etx") {
    kind = TAG_END;
  } else {
    return false;
  }
  const std::string_view digits = bytes.substr(question + 1, close - question - 1);
  std::uint32_t value = 0;
  if (!digits.empty()) {
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (error != std::errc() || end != digits.data() + digits.size()) return false;
  }
  id = value;
  text = pellard::ustring::fromUtf8(bytes.substr(close + 1));
  return true;
}

void CZqvSession::OnReply(bool ok, int kind, std::uint32_t id, const pellard::ustring& text) {
  pellard::CLocker lock(this);
  const auto it = m_pending.find(id);
  // A reply for a command this session does not know, or one that has completed already (a
  // duplicate after a resend), is somebody else's or stale.
  if (it == m_pending.end() || it->second.complete) return;
  PENDING& entry = it->second;
  if (kind == TAG_SINGLE || kind == TAG_PIECE) {
    entry.activity.Reset();
    if (ok) {
      entry.status = 0;
      if ((entry.command.flags & FLAG_RAW) && !entry.reply.empty()) entry.reply += L"\r\n";
      entry.reply += text;
    } else {
      entry.status = pellard::E_FAIL;
      entry.reply = text;
    }
  }
  if (kind == TAG_SINGLE || kind == TAG_END) {
    Complete(entry);
    // Only a real reply enters the cache: an end tag without any piece leaves the status pending.
    if (entry.status == 0 && m_manager)
      m_manager->GetReceiver()->GetCache().Update(entry.command.text, entry.reply);
  }
}

void CZqvSession::DeliverMessage(std::uint16_t id, const Bytes& body) {
  pellard::CLocker lock(this);
  const int wanted = id == 0 ? IListener::KIND_RAW : IListener::KIND_MESSAGES;
  for (const auto& listener : m_listeners) {
    try {
      if (listener->GetKind() != wanted) continue;
      listener->OnMessage(id, body.empty() ? nullptr : body.data(), body.size());
    } catch (...) {
      // One failing listener must not keep the stream from the others.
    }
  }
}

bool CZqvSession::AddListener(const std::shared_ptr<IListener>& listener) {
  pellard::CLocker lock(this);
  if (!listener || std::find(m_listeners.begin(), m_listeners.end(), listener) != m_listeners.end())
    return false;
  m_listeners.push_back(listener);
  return true;
}

bool CZqvSession::RemoveListener(const std::shared_ptr<IListener>& listener) {
  pellard::CLocker lock(this);
  const auto it = std::find(m_listeners.begin(), m_listeners.end(), listener);
  if (it == m_listeners.end()) return false;
  m_listeners.erase(it);
  return true;
}

void CZqvSession::RemoveAllListeners() {
  pellard::CLocker lock(this);
  m_listeners.clear();
}

unsigned CZqvSession::CountListeners(int kind) const {
  pellard::CLocker lock(this);
  return static_cast<unsigned>(std::count_if(m_listeners.begin(), m_listeners.end(),
                                             [kind](const auto& l) { return l->GetKind() == kind; }));
}

void CZqvSession::UpdateMessageOutput(bool query) {
  // The commands go through sessions of their own; this session's lock is held only while the
  // listeners are asked.
  RebuildMessageOutput(*GetReceiverImpl(), m_settings, query, [this](MessageWishes& wanted) {
    pellard::CLocker lock(this);
    for (const std::shared_ptr<IListener>& listener : m_listeners) AddListenerWishes(wanted, *listener);
  });
}

void CZqvSession::Detach() {
  pellard::CLocker lock(this);
  m_manager = nullptr;
  CancelAll();
}

}  // namespace corvel
