#include "simulator/lib/modems/simmodem.h"

#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>

#include "corvelport/pty.h"
#include "pellard/clock.h"
#include "pellard/wait.h"
#include "simulator/lib/modems/ptypeer.h"
#include "simulator/lib/wakefd.h"

namespace ferrox::sim {

namespace {

bool EndsWith(const std::string& text, const std::string& tail) {
  return !tail.empty() && text.size() >= tail.size() &&
         text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

}  // namespace

CSimModem::CSimModem(std::shared_ptr<corvel::IPort> port, std::vector<Rule> rules, Options options)
    : m_port(std::move(port)), m_rules(std::move(rules)), m_options(std::move(options)) {
  m_data = corvel::INoticeOverlapped::CreateInstance(nullptr, false, false, nullptr);
  m_port->Subscribe(m_data, corvel::IPort::EVENT_DATA);
  m_command = m_options.escape.empty();
  m_lastByteMs = pellard::NowMs();
  m_nextTalkMs = m_options.talk.empty() ? pellard::kNeverMs : m_lastByteMs + m_options.talkMs;
  m_thread = std::thread([this] { Run(); });
}

CSimModem::CSimModem(std::vector<Rule> rules, Options options)
    : m_pty(std::make_unique<corvel::CPty>()), m_rules(std::move(rules)), m_options(std::move(options)) {
  m_command = m_options.escape.empty();
  m_lastByteMs = pellard::NowMs();
  m_nextTalkMs = m_options.talk.empty() ? pellard::kNeverMs : m_lastByteMs + m_options.talkMs;
  m_wake = std::make_unique<CWakeFd>();
  m_reader = std::thread([this] { ReadPty(); });
  m_thread = std::thread([this] { Run(); });
}

CSimModem::~CSimModem() {
  m_stop.Set();
  if (m_wake) m_wake->Signal();
  m_thread.join();
  if (m_reader.joinable()) m_reader.join();
  if (m_port) m_port->Unsubscribe(m_data, 0);
}

std::vector<CSimModem::LogEntry> CSimModem::GetLog() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_log;
}

std::string CSimModem::Received() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  std::string bytes;
  for (const LogEntry& e : m_log) bytes += e.byte;
  return bytes;
}

std::string CSimModem::SlavePath() const { return m_pty ? m_pty->SlavePath() : std::string(); }

bool CSimModem::GetMasterAttributes(termios& out) const {
  if (!m_pty) return false;
  out = m_pty->GetAttributes();
  return true;
}

unsigned CSimModem::HostRate() const {
  return m_pty ? HostRateOf(*m_pty) : 0;
}

void CSimModem::ReadPty() {
  ReadMasterUntil(*m_pty, *m_wake, m_stop, [this](const char* bytes, std::size_t n) {
    // Judged as the bytes arrive: the host may change its speed before they are handled.
    const bool understood = m_options.rate == 0 || HostRate() == m_options.rate;
    {
      std::lock_guard<std::mutex> lock(m_mutex);
      m_busy = true;
      if (m_inbox.empty() || m_inbox.back().second != understood) m_inbox.emplace_back(std::string(), understood);
      m_inbox.back().first.append(bytes, n);
      m_read += n;
    }
    m_ptyData.Set();
  });
}

std::string CSimModem::Take(bool& understood) {
  understood = true;
  if (m_pty) {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_inbox.size() <= 1) m_ptyData.Reset();
    if (m_inbox.empty()) {
      m_busy = false;
      return {};
    }
    std::string bytes = std::move(m_inbox.front().first);
    understood = m_inbox.front().second;
    m_inbox.erase(m_inbox.begin());
    return bytes;
  }
  const unsigned waiting = m_port->Read(nullptr, 0);
  if (waiting == 0) {
    m_busy = false;
    return {};
  }
  m_busy = true;
  std::string bytes(waiting, '\0');
  bytes.resize(m_port->Read(bytes.data(), waiting));
  m_read += bytes.size();
  return bytes;
}

void CSimModem::Send(const std::string& bytes) {
  const std::size_t step = m_options.trickleMs ? 1 : bytes.size();
  for (std::size_t at = 0; at < bytes.size(); at += step) {
    if (at > 0 && pellard::Sleep(m_options.trickleMs, &m_stop)) return;
    std::string_view rest = std::string_view(bytes).substr(at, step);
    if (m_pty) {
      m_pty->WriteMaster(rest.data(), rest.size());
      m_written += rest.size();
      continue;
    }
    while (!rest.empty()) {
      const unsigned n = m_port->Write(rest.data(), static_cast<unsigned>(rest.size()));
      rest.remove_prefix(n);
      m_written += n;
      if (n == 0) std::this_thread::yield();
    }
  }
}

void CSimModem::AddAnswer(const std::string& text, std::string& answer) const {
  for (char a : text) {
    if (m_options.zeroBytes) answer += '\0';
    answer += a;
  }
}

void CSimModem::Enter(std::string& answer) {
  m_command = true;
  ++m_entries;
  m_matched = 0;
  m_pending.clear();
  AddAnswer(m_options.entered, answer);
}

void CSimModem::OnCommandByte(char c, std::string& answer) {
  if (m_options.echo) answer += c;
  m_pending += c;
  for (const Rule& rule : m_rules) {
    if (EndsWith(m_pending, rule.trigger)) {
      AddAnswer(rule.answer, answer);
      const bool leaving = EndsWith(m_pending, m_options.exit);
      m_pending.clear();
      if (leaving) m_command = false;
      return;
    }
  }
  if (EndsWith(m_pending, m_options.exit)) {
    m_pending.clear();
    m_command = false;
    return;
  }
  if (c == '\n' && m_options.line && m_options.line(m_pending, answer)) {
    m_pending.clear();
    return;
  }
  if (c == '\n') {
    const bool empty = m_pending.find_first_not_of("\r\n") == std::string::npos;
    if (!empty && !m_options.unknown.empty()) AddAnswer(m_options.unknown, answer);
    if (empty || !m_options.unknown.empty()) m_pending.clear();
  }
}

void CSimModem::OnByte(char c, std::uint64_t now, std::string& answer) {
  const std::uint64_t gap = now - m_lastByteMs;
  m_lastByteMs = now;
  if (m_options.raw && m_options.raw(c, answer)) return;
  if (m_command) {
    OnCommandByte(c, answer);
    return;
  }
  const std::string& escape = m_options.escape;
  const unsigned guard = m_options.guardBeforeMs;
  // A byte inside the guard time after the whole text, or one that breaks the text, is data.
  if (m_matched == escape.size()) m_matched = 0;
  if (m_matched > 0 && (escape[m_matched] != c || (guard > 0 && gap >= guard))) m_matched = 0;
  if (m_matched == 0 && (escape[0] != c || gap < guard)) return;
  if (++m_matched < escape.size()) return;
  m_escapeDoneMs = now;
  if (m_options.guardAfterMs == 0) Enter(answer);
}

std::uint64_t CSimModem::NextDeadline() const {
  std::uint64_t next = m_nextTalkMs;
  if (!m_command && !m_options.escape.empty() && m_matched == m_options.escape.size()) {
    next = std::min(next, m_escapeDoneMs + m_options.guardAfterMs);
  }
  return next;
}

void CSimModem::OnDeadline(std::uint64_t now, std::string& answer) {
  if (!m_command && !m_options.escape.empty() && m_matched == m_options.escape.size() &&
      now >= m_escapeDoneMs + m_options.guardAfterMs) {
    Enter(answer);
  }
  if (now >= m_nextTalkMs) {
    answer += m_options.talk;
    m_nextTalkMs = now + std::max(1u, m_options.talkMs);
  }
}

void CSimModem::Run() {
  pellard::Waitable* data = m_pty ? static_cast<pellard::Waitable*>(&m_ptyData) : m_data.get();
  for (;;) {
    const std::uint64_t deadline = NextDeadline();
    const std::uint64_t now = pellard::NowMs();
    std::uint32_t timeout = pellard::INFINITE;
    if (deadline != pellard::kNeverMs) {
      timeout = deadline > now ? static_cast<std::uint32_t>(std::min<std::uint64_t>(deadline - now, 0x7FFFFFFF)) : 0;
    }
    const std::uint32_t r = pellard::WaitAny({&m_stop, data}, timeout);
    if (r == pellard::WAIT_OBJECT_0) return;
    if (r != pellard::WAIT_OBJECT_0 + 1 && r != pellard::WAIT_TIMEOUT) return;
    std::string answer;
    OnDeadline(pellard::NowMs(), answer);
    for (;;) {
      bool understood = true;
      const std::string bytes = Take(understood);
      if (bytes.empty()) break;
      const std::uint64_t at = pellard::NowMs();
      {
        std::lock_guard<std::mutex> lock(m_mutex);
        for (char c : bytes) m_log.push_back({at, c, understood});
      }
      if (understood) {
        for (char c : bytes) OnByte(c, at, answer);
      }
      Send(answer);
      answer.clear();
    }
    Send(answer);
  }
}

}  // namespace ferrox::sim
