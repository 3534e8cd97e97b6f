/*
 * Runs the modem on one thread that waits for stop, input, a wake or the next deadline, then acts
 * on what is due and turns the input byte by byte into an answer, which the faults may change
 * before Send writes it. On a pty a second thread reads the master and queues chunks in m_inbox,
 * each tagged with whether the host's speed fitted; on a port the modem thread reads for itself.
 * m_mutex guards the log and the inbox, while the escape, command and talk state is changed by the
 * modem thread once it runs.
 */
#include "simulator/lib/modems/simmodem.h"

#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <utility>

#include "corvelport/pty.h"
#include "pellard/clock.h"
#include "pellard/wait.h"
#include "simulator/lib/modems/ptypeer.h"
#include "simulator/lib/wakefd.h"

namespace ferrox::sim {

namespace {

constexpr std::size_t kSimmodemLogKeep = std::size_t{1} << 20;
// As m_pending is cut to this length before the triggers are compared, it can never end with a
// trigger or exit text longer than this.
constexpr std::size_t kPendingKeep = 4096;

// An empty tail never matches; otherwise a modem without an exit text would leave command mode on
// its first byte.
bool SimmodemEndsWith(const std::string& text, const std::string& tail) {
  return !tail.empty() && text.size() >= tail.size() &&
         text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

}  // namespace

CSimModem::CSimModem(std::shared_ptr<corvel::IPort> port, std::vector<Rule> rules, Options options)
    : CSimWireCommon(port, ErrorAnswerOf(options)),
      m_port(std::move(port)), m_rules(std::move(rules)), m_options(std::move(options)) {
  m_data = corvel::INoticeOverlapped::CreateInstance(nullptr, false, false, nullptr);
  m_port->Subscribe(m_data, corvel::IPort::EVENT_DATA);
  Prepare();
  m_thread = std::thread([this] { Run(); });
}

CSimModem::CSimModem(std::vector<Rule> rules, Options options)
    : CSimWireCommon(nullptr, ErrorAnswerOf(options)),
      m_pty(std::make_unique<corvel::CPty>()), m_rules(std::move(rules)), m_options(std::move(options)) {
  Prepare();
  m_wake = std::make_unique<CWakeFd>();
  m_reader = std::thread([this] { ReadPty(); });
  m_thread = std::thread([this] { Run(); });
}

void CSimModem::Prepare() {
  m_command = m_options.escape.empty();
  // On a port the far end's settings are the rig's until the device changes its rate.
  if (m_pty) SetRate(m_options.rate);
  m_lastByteMs = pellard::NowMs();
  m_nextTalkMs = m_options.talk.empty() ? pellard::kNeverMs : m_lastByteMs + m_options.talkMs;
  SetSecond(m_options.handOff);
}

// Static because the base is built from it before m_options exists; the order is the error text,
// the unknown text, then a plain ERROR.
std::string CSimModem::ErrorAnswerOf(const Options& options) {
  if (!options.errorAnswer.empty()) return options.errorAnswer;
  return options.unknown.empty() ? "ERROR\r\n" : options.unknown;
}

CSimModem::~CSimModem() {
  m_stop.Set();
  if (m_wake) m_wake->Signal();
  // Joined before Unsubscribe, since Run still waits on m_data until it sees m_stop.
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
  return m_pty ? HostRateOf(*m_pty) : PortRate();
}

void CSimModem::ReadPty() {
  ReadMasterUntil(*m_pty, *m_wake, m_stop, [this](const char* bytes, std::size_t n) {
    // Judged as the bytes arrive: the host may change its speed before they are handled.
    const bool understood = Understood(HostRate());
    {
      std::lock_guard<std::mutex> lock(m_mutex);
      // Set under the lock that Take holds when it clears the flag, so queued bytes never look
      // idle.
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
    // Reset before the last chunk is taken: the reader appends under this lock and sets the event
    // afterwards, so a later chunk still wakes Run, at worst once for nothing.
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
  if (!bytes.empty()) Observe({});
  const std::size_t step = m_options.trickleMs ? 1 : bytes.size();
  for (std::size_t at = 0; at < bytes.size(); at += step) {
    // Pauses fall between bytes: five bytes at 10 ms take four pauses, 40 ms, in which this thread
    // handles no input. A stop drops the rest.
    if (at > 0 && pellard::Sleep(m_options.trickleMs, &m_stop)) return;
    std::string_view rest = std::string_view(bytes).substr(at, step);
    if (m_pty) {
      // At another host speed the host reads noise.
      const std::string out = Outgoing(rest, HostRate());
      m_pty->WriteMaster(out.data(), out.size());
      m_written += out.size();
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

// Echoed bytes, the talk text and what the hooks append do not pass through here, so they carry no
// zero bytes.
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
  // The held escape text is dropped, so the second device never sees it.
  m_held.clear();
  m_pending.clear();
  AddAnswer(m_options.entered, answer);
}

void CSimModem::OnCommandByte(char c, std::string& answer) {
  if (m_options.echo) answer += c;
  m_pending += c;
  // Garbage without line ends: what answers match is the received text's end.
  if (m_pending.size() > kPendingKeep) m_pending.erase(0, m_pending.size() - kPendingKeep);
  // The first rule that fits wins: with "I\r" listed before "ATI\r", the second is never reached.
  for (const Rule& rule : m_rules) {
    if (SimmodemEndsWith(m_pending, rule.trigger)) {
      AddAnswer(rule.answer, answer);
      // Tested before m_pending is cleared, so a trigger that is also the exit text both answers
      // and leaves.
      const bool leaving = SimmodemEndsWith(m_pending, m_options.exit);
      m_pending.clear();
      if (leaving) m_command = false;
      return;
    }
  }
  if (SimmodemEndsWith(m_pending, m_options.exit)) {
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
    // Without an unknown text an unanswered line stays in m_pending, so a trigger may span several
    // lines; with one, the next line starts afresh.
    if (empty || !m_options.unknown.empty()) m_pending.clear();
  }
}

// With escape "+++" and both guards 1000 ms: after 1200 ms of silence three "+" 100 ms apart raise
// m_matched to 3, and OnDeadline enters command mode 1000 ms after the last. A byte 500 ms after
// it resets m_matched, hands off "+++" and then goes on as data itself. Bytes of one chunk share
// one time, so the gap between them is 0.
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
  // A byte inside the guard time after the whole text, or one that breaks the text, is data, and
  // so is the text held back until then.
  if (m_matched == escape.size()) m_matched = 0;
  if (m_matched > 0 && (escape[m_matched] != c || (guard > 0 && gap >= guard))) m_matched = 0;
  if (m_matched == 0 && !m_held.empty()) HandOff(std::exchange(m_held, {}));
  if (m_matched == 0 && (escape[0] != c || gap < guard)) {
    HandOff(std::string_view(&c, 1));
    return;
  }
  m_held += c;
  if (++m_matched < escape.size()) return;
  m_escapeDoneMs = now;
  if (m_options.guardAfterMs == 0) Enter(answer);
}

void CSimModem::FromSecond() {
  // Drained in command mode too, so stale bytes do not turn up after the switch back.
  for (std::string bytes; !(bytes = TakeSecond()).empty();) {
    if (!m_command && !Dropped()) Send(bytes);
  }
}

std::uint64_t CSimModem::NextDeadline() const {
  std::uint64_t next = std::min(m_nextTalkMs, m_faults.NextDue());
  if (!m_command && !m_options.escape.empty() && m_matched == m_options.escape.size()) {
    next = std::min(next, m_escapeDoneMs + m_options.guardAfterMs);
  }
  if (m_options.deadline) next = std::min(next, m_options.deadline());
  return next;
}

void CSimModem::OnDeadline(std::uint64_t now, std::string& answer) {
  if (!m_command && !m_options.escape.empty() && m_matched == m_options.escape.size() &&
      now >= m_escapeDoneMs + m_options.guardAfterMs) {
    Enter(answer);
  }
  if (now >= m_nextTalkMs) {
    answer += m_options.talk;
    // Counted from now, so a late wake sends one text and not a backlog; at least 1 ms, so a zero
    // talkMs cannot keep the timeout at zero.
    m_nextTalkMs = now + std::max(1u, m_options.talkMs);
  }
  if (m_faults.TakeDue(now) == CWireFaults::Action::Reboot) Restart();
  if (m_options.deadline && m_options.onDeadline && now >= m_options.deadline()) m_options.onDeadline(now, answer);
}

void CSimModem::Restart() {
  ToDataMode();
  m_pending.clear();
  if (m_pty) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_inbox.clear();
  }
}

void CSimModem::Run() {
  pellard::Waitable* data = m_pty ? static_cast<pellard::Waitable*>(&m_ptyData) : m_data.get();
  // m_stop must stay first: WAIT_OBJECT_0 is index 0 and ends the loop.
  std::vector<pellard::Waitable*> waits = {&m_stop, data, &m_wakeEvent};
  if (SecondData()) waits.push_back(SecondData());
  for (;;) {
    const std::uint64_t deadline = NextDeadline();
    const std::uint64_t now = pellard::NowMs();
    std::uint32_t timeout = pellard::INFINITE;
    if (deadline != pellard::kNeverMs) {
      // A longer wait is cut short; it wakes early, finds nothing due and waits again.
      timeout = deadline > now ? static_cast<std::uint32_t>(std::min<std::uint64_t>(deadline - now, 0x7FFFFFFF)) : 0;
    }
    const std::uint32_t r = pellard::WaitAny(waits, timeout);
    if (r == pellard::WAIT_OBJECT_0) return;
    if (r == pellard::WAIT_FAILED) return;
    // Reset before the deadlines are looked at, so a Wake during the work below starts another
    // round.
    m_wakeEvent.Reset();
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
        // A host that floods a long-running device: the log keeps its newer half.
        if (m_log.size() > kSimmodemLogKeep) m_log.erase(m_log.begin(), m_log.begin() + static_cast<std::ptrdiff_t>(kSimmodemLogKeep / 2));
      }
      if (understood) {
        m_faults.Received(bytes);
        Observe(bytes);
        for (char c : bytes) OnByte(c, at, answer);
      }
      Answer(answer);
    }
    Answer(answer);
    FromSecond();
  }
}

void CSimModem::Answer(std::string& answer) {
  CWireFaults::Action action = CWireFaults::Action::None;
  const std::string out = m_faults.Answer(std::move(answer), pellard::NowMs(), action);
  answer.clear();
  if (action == CWireFaults::Action::Reboot) Restart();
  Send(out);
}

}  // namespace ferrox::sim
