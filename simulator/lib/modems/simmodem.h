// CSimModem: a scriptable modem at the far end of a port (the peer end of the in-memory serial
// pair). Whenever what it received since its last answer ends with one of its triggers it writes
// that trigger's answer; it logs every byte with the time it came (the test clock) and counts the
// bytes it read and wrote, so a test can tell when nothing is on its way.
//
// Options: echo (each received byte is sent straight back), zero bytes (a zero byte before each
// answer byte).
//
// Thread safety: every member may be called from any thread; the modem runs its own thread
// between Start and Stop (or destruction).
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "corvel/INotice.h"
#include "corvel/IPort.h"
#include "pellard/event.h"

namespace ferrox::sim {

class CSimModem {
 public:
  struct Rule {
    std::string trigger;  // what the received text ends with
    std::string answer;
  };
  struct Options {
    bool echo = false;
    bool zeroBytes = false;
  };
  struct LogEntry {
    std::uint64_t timeMs;
    char byte;
  };

  // The port must be open.
  CSimModem(std::shared_ptr<corvel::IPort> port, std::vector<Rule> rules, Options options);
  CSimModem(std::shared_ptr<corvel::IPort> port, std::vector<Rule> rules)
      : CSimModem(std::move(port), std::move(rules), Options()) {}
  ~CSimModem();
  CSimModem(const CSimModem&) = delete;
  CSimModem& operator=(const CSimModem&) = delete;

  std::vector<LogEntry> GetLog() const;
  std::string Received() const;
  // Bytes read from and handed to the port so far.
  std::size_t ReadCount() const { return m_read; }
  std::size_t WrittenCount() const { return m_written; }
  // Between its reads and answers (no byte taken but not yet answered).
  bool IsIdle() const { return !m_busy; }

 private:
  void Run();
  void Send(const std::string& bytes);

  std::shared_ptr<corvel::IPort> m_port;
  const std::vector<Rule> m_rules;
  const Options m_options;
  std::shared_ptr<corvel::INoticeOverlapped> m_data;
  pellard::CEvent m_stop;
  mutable std::mutex m_mutex;
  std::vector<LogEntry> m_log;
  std::string m_pending;  // received since the last answer
  std::atomic<std::size_t> m_read{0};
  std::atomic<std::size_t> m_written{0};
  std::atomic<bool> m_busy{false};
  std::thread m_thread;
};

}  // namespace ferrox::sim
