#include "sendrel/modem/modemstream.h"

#include "pellard/clock.h"
#include "pellard/exception.h"
#include "pellard/wait.h"
#include "pellard/winconst.h"

namespace corvel {

namespace {

constexpr const wchar_t* kModemstreamCategory = L"ModemStream";
constexpr std::uint32_t kModemstreamCancelled = 1223;
constexpr std::uint32_t kModemstreamTimeout = 1460;
constexpr std::uint32_t kInternal = 1359;

[[noreturn]] void ModemstreamFail(std::uint32_t code, const wchar_t* what) {
  throw pellard::CWinException(PELLARD_HERE, kModemstreamCategory, code, what);
}

pellard::ustring TimeoutText() {
  return pellard::CWinException(PELLARD_HERE, kModemstreamCategory, kModemstreamTimeout, L"").GetCodeText();
}

}  // namespace

CModemStream::CModemStream(std::shared_ptr<IPort> port, pellard::CEvent* cancel)
    : m_port(std::move(port)), m_cancel(cancel) {
  if (!m_port || !m_cancel) ModemstreamFail(87, L"a stream needs a port and a cancel event");
  m_error = INoticeOverlapped::CreateInstance(nullptr, false, false, nullptr);
  m_received = INoticeOverlapped::CreateInstance(nullptr, false, false, nullptr);
  m_written = INoticeOverlapped::CreateInstance(nullptr, false, false, nullptr);
  m_port->Subscribe(m_error, IPort::EVENT_FAILED);
  m_port->Subscribe(m_received, IPort::EVENT_DATA);
  m_port->Subscribe(m_written, IPort::EVENT_OUTPUT);
}

CModemStream::~CModemStream() {
  for (const auto& notice : {m_error, m_received, m_written}) {
    try {
      m_port->Unsubscribe(notice, 0);
    } catch (const pellard::CStdException&) {
      // A port that cannot drop a notice signals it in vain; nothing waits on it any more.
    }
  }
}

void CModemStream::Clear() {
  m_heard += m_port->Read(nullptr, 0);
  m_port->Purge(pellard::PURGE_TXCLEAR | pellard::PURGE_RXCLEAR);
  m_buffer.clear();
  m_decoder.reset();
}

void CModemStream::WriteBytes(std::string_view bytes) {
  while (!bytes.empty()) {
    const unsigned taken = m_port->Write(bytes.data(), static_cast<unsigned>(bytes.size()));
    bytes.remove_prefix(taken);
    m_sent += taken;
    // Wait until the port has taken these bytes (and, at the end, the last of them).
    const std::uint32_t r = pellard::WaitAny({m_cancel, m_error.get(), m_written.get()}, pellard::INFINITE);
    switch (r) {
      case pellard::WAIT_OBJECT_0:
        ModemstreamFail(kModemstreamCancelled, L"cancelled");
      case pellard::WAIT_OBJECT_0 + 1:
        // The port raises its error condition from its read operation.
        m_port->Read(nullptr, 0);
        ModemstreamFail(kInternal, L"the port failed while writing");
      case pellard::WAIT_OBJECT_0 + 2:
        break;
      case pellard::WAIT_FAILED:
        ModemstreamFail(pellard::GetLastError(), L"WaitForMultipleObjects");
      default:
        ModemstreamFail(kInternal, L"WaitForMultipleObjects");
    }
  }
}

void CModemStream::Write(std::wstring_view text) {
  WriteBytes(pellard::ustring(text).toUtf8());
}

void CModemStream::WriteLine(std::wstring_view text) {
  pellard::ustring line(text);
  line += L"\r\n";
  Write(line);
}

void CModemStream::WriteLineBytes(std::string_view bytes) {
  std::string line(bytes);
  line += "\r\n";
  WriteBytes(line);
}

bool CModemStream::Receive() {
  const unsigned waiting = m_port->Read(nullptr, 0);
  if (waiting == 0) return false;
  std::string bytes(waiting, '\0');
  const unsigned got = m_port->Read(bytes.data(), waiting);
  bytes.resize(got);
  if (got == 0) return false;
  m_heard += got;
  m_buffer += m_decoder.decode(bytes);
  return true;
}

int CModemStream::MatchPattern(pellard::ustring& reply, pellard::ustring& matched,
                               const std::vector<ReplyPattern>& patterns) {
  for (std::size_t i = 0; i < patterns.size(); ++i) {
    const ReplyPattern& p = patterns[i];
    if (p.end.empty()) continue;
    std::size_t from = 0;
    if (!p.start.empty()) {
      const std::size_t start = m_buffer.find(p.start);
      if (start == pellard::ustring::npos) continue;
      from = start + p.start.size();
    }
    const std::size_t end = m_buffer.find(p.end, from);
    if (end == pellard::ustring::npos) continue;
    reply = pellard::ustring(m_buffer.substr(from, end - from));
    matched = p.end;
    m_buffer.erase(0, end + p.end.size());
    return static_cast<int>(i);
  }
  reply.clear();
  return -1;
}

int CModemStream::ReadPatterns(pellard::ustring& reply, pellard::ustring& matched,
                               const std::vector<ReplyPattern>& patterns, std::uint32_t timeoutMs,
                               bool throwOnTimeout) {
  reply.clear();
  const std::shared_ptr<pellard::Clock> clock = pellard::GetClock();
  const std::uint64_t deadline = timeoutMs == kNoLimit ? pellard::kNeverMs : clock->DeadlineAfter(timeoutMs);
  for (;;) {
    const int index = MatchPattern(reply, matched, patterns);
    if (index >= 0) return index;
    const std::uint32_t r = pellard::WaitUntil({m_cancel, m_error.get(), m_received.get()}, deadline);
    if (r == pellard::WAIT_TIMEOUT) break;
    switch (r) {
      case pellard::WAIT_OBJECT_0:
        ModemstreamFail(kModemstreamCancelled, L"cancelled");
      case pellard::WAIT_OBJECT_0 + 1:
        m_port->Read(nullptr, 0);  // raises the port's error
        break;
      case pellard::WAIT_OBJECT_0 + 2:
        Receive();
        break;
      case pellard::WAIT_FAILED:
        ModemstreamFail(pellard::GetLastError(), L"WaitForMultipleObjects");
      default:
        ModemstreamFail(kInternal, L"WaitForMultipleObjects");
    }
  }
  // Bytes that came with the last notice before the deadline still count.
  if (Receive()) {
    const int index = MatchPattern(reply, matched, patterns);
    if (index >= 0) return index;
  }
  if (throwOnTimeout) ModemstreamFail(kModemstreamTimeout, L"no reply in time");
  reply = m_buffer;
  matched = TimeoutText();
  m_buffer.clear();
  return -1;
}

int CModemStream::ReadUntil(pellard::ustring& reply, pellard::ustring& matched, const wchar_t* end,
                            std::uint32_t timeoutMs, bool throwOnTimeout) {
  std::vector<ReplyPattern> patterns;
  if (end) patterns.push_back({pellard::ustring(), pellard::ustring(end)});
  return ReadPatterns(reply, matched, patterns, timeoutMs, throwOnTimeout);
}

int CModemStream::ReadUntilAny(pellard::ustring& reply, pellard::ustring& matched,
                               const std::vector<pellard::ustring>& ends, std::uint32_t timeoutMs,
                               bool throwOnTimeout) {
  std::vector<ReplyPattern> patterns;
  for (const pellard::ustring& end : ends) patterns.push_back({pellard::ustring(), end});
  return ReadPatterns(reply, matched, patterns, timeoutMs, throwOnTimeout);
}

void CModemStream::ReadLine(pellard::ustring& reply, std::uint32_t timeoutMs) {
  pellard::ustring matched;
  ReadUntil(reply, matched, L"\r\n", timeoutMs, true);
}

}  // namespace corvel
