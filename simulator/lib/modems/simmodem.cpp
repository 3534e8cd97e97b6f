#include "simulator/lib/modems/simmodem.h"

#include "pellard/clock.h"
#include "pellard/wait.h"

namespace ferrox::sim {

CSimModem::CSimModem(std::shared_ptr<corvel::IPort> port, std::vector<Rule> rules, Options options)
    : m_port(std::move(port)), m_rules(std::move(rules)), m_options(options) {
  m_data = corvel::INoticeOverlapped::CreateInstance(nullptr, false, false, nullptr);
  m_port->Subscribe(m_data, corvel::IPort::EVENT_DATA);
  m_thread = std::thread([this] { Run(); });
}

CSimModem::~CSimModem() {
  m_stop.Set();
  m_thread.join();
  m_port->Unsubscribe(m_data, 0);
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

void CSimModem::Send(const std::string& bytes) {
  std::string_view rest(bytes);
  while (!rest.empty()) {
    const unsigned n = m_port->Write(rest.data(), static_cast<unsigned>(rest.size()));
    rest.remove_prefix(n);
    m_written += n;
    if (n == 0) std::this_thread::yield();
  }
}

void CSimModem::Run() {
  for (;;) {
    const std::uint32_t r = pellard::WaitAny({&m_stop, m_data.get()}, pellard::INFINITE);
    if (r != pellard::WAIT_OBJECT_0 + 1) return;
    m_busy = true;
    for (;;) {
      const unsigned waiting = m_port->Read(nullptr, 0);
      if (waiting == 0) break;
      std::string bytes(waiting, '\0');
      bytes.resize(m_port->Read(bytes.data(), waiting));
      std::string answer;
      {
        std::lock_guard<std::mutex> lock(m_mutex);
        const std::uint64_t now = pellard::NowMs();
        for (char c : bytes) {
          m_log.push_back({now, c});
          m_pending += c;
          if (m_options.echo) answer += c;
          for (const Rule& rule : m_rules) {
            if (m_pending.size() >= rule.trigger.size() &&
                m_pending.compare(m_pending.size() - rule.trigger.size(), rule.trigger.size(), rule.trigger) == 0) {
              for (char a : rule.answer) {
                if (m_options.zeroBytes) answer += '\0';
                answer += a;
              }
              m_pending.clear();
              break;
            }
          }
        }
      }
      m_read += bytes.size();
      Send(answer);
    }
    m_busy = false;
  }
}

}  // namespace ferrox::sim
