// CSimModem: a scriptable modem at the far end of a port (the peer end of an in-memory serial
// pair) or of a pseudo-terminal (the program under test opens SlavePath() as a serial port).
//
// Without an escape text it is always in command mode. With one it starts in data mode, where
// received bytes only pass through, and enters command mode when the escape text arrives framed
// by silence: at least the guard time before it, its characters less than that guard time apart
// (any gap when it is 0), then the guard time after it without a byte; a byte inside that time
// makes the text plain data again. On entering it sends its "entered" text. In command mode,
// whenever what it received since its last answer ends with one of its triggers it writes that
// trigger's answer (the identify answer, data lines, "OK", "ERROR"); a line that no trigger
// answers gets the "unknown" text (an empty line gets nothing); the exit text takes it back to
// data mode. Time is the process clock (a test clock in the tests).
//
// Options: echo (in command mode each byte sent straight back), zero bytes (a zero byte before
// each answer byte), trickle (answer bytes one at a time, this many ms apart), an endless talker
// (a text sent every so many ms for ever), and on a pty a rate: input that arrives while the host
// has set another speed is logged but not understood, as on a line at the wrong rate.
//
// It logs every byte received with the time it came and counts the bytes it read and wrote, so a
// test can tell when nothing is on its way.
//
// Thread safety: every member may be called from any thread; the modem runs its own thread (and
// a reader thread on a pty) until destruction.
#pragma once

#include <termios.h>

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

namespace corvel {
class CPty;
}

namespace ferrox::sim {

class CWakeFd;

class CSimModem {
 public:
  struct Rule {
    std::string trigger;  // what the received text ends with
    std::string answer;
  };
  struct Options {
    bool echo = false;
    bool zeroBytes = false;
    std::string escape{};  // empty: always in command mode
    unsigned guardBeforeMs = 0;
    unsigned guardAfterMs = 0;
    std::string entered{};  // sent on entering command mode
    std::string exit{};     // leaves command mode
    std::string unknown{};  // the answer to a line no trigger answers (empty: none)
    unsigned trickleMs = 0;
    std::string talk{};  // endless talker: sent every talkMs
    unsigned talkMs = 0;
    unsigned rate = 0;  // pty only: the host speed it understands (0: any)
  };
  struct LogEntry {
    std::uint64_t timeMs;
    char byte;
  };

  // The port must be open.
  CSimModem(std::shared_ptr<corvel::IPort> port, std::vector<Rule> rules, Options options);
  CSimModem(std::shared_ptr<corvel::IPort> port, std::vector<Rule> rules)
      : CSimModem(std::move(port), std::move(rules), Options()) {}
  // On a new pseudo-terminal.
  CSimModem(std::vector<Rule> rules, Options options);
  ~CSimModem();
  CSimModem(const CSimModem&) = delete;
  CSimModem& operator=(const CSimModem&) = delete;

  std::vector<LogEntry> GetLog() const;
  std::string Received() const;
  // Bytes read from and handed to the wire so far.
  std::size_t ReadCount() const { return m_read; }
  std::size_t WrittenCount() const { return m_written; }
  // Between its reads and answers (no byte taken but not yet answered).
  bool IsIdle() const { return !m_busy; }
  bool InCommandMode() const { return m_command; }
  // How often it entered command mode.
  unsigned Entries() const { return m_entries; }

  // The pty form: the slave's path, the terminal settings and the speed the host set, as the
  // master sees them (0 on a port).
  std::string SlavePath() const;
  bool GetMasterAttributes(termios& out) const;
  unsigned HostRate() const;

 private:
  void Run();
  // What arrived since the last call.
  std::string Take();
  void Send(const std::string& bytes);
  // Handles one received byte; the answer collects what to send.
  void OnByte(char c, std::uint64_t now, std::string& answer);
  void OnCommandByte(char c, std::string& answer);
  void Enter(std::string& answer);
  void AddAnswer(const std::string& text, std::string& answer) const;
  // The next moment the modem acts without input, or pellard::kNeverMs.
  std::uint64_t NextDeadline() const;
  void OnDeadline(std::uint64_t now, std::string& answer);
  void ReadPty();

  std::shared_ptr<corvel::IPort> m_port;
  std::unique_ptr<corvel::CPty> m_pty;
  const std::vector<Rule> m_rules;
  const Options m_options;
  std::shared_ptr<corvel::INoticeOverlapped> m_data;
  pellard::CEvent m_ptyData;
  pellard::CEvent m_stop;
  mutable std::mutex m_mutex;
  std::vector<LogEntry> m_log;
  std::string m_pending;  // command mode: received since the last answer
  std::string m_inbox;    // pty: read by the reader thread, not yet handled
  std::atomic<std::size_t> m_read{0};
  std::atomic<std::size_t> m_written{0};
  std::atomic<bool> m_busy{false};
  std::atomic<bool> m_command{false};
  std::atomic<unsigned> m_entries{0};
  // Data mode: how much of the escape text has come, when the last byte came, when it was whole.
  std::size_t m_matched = 0;
  std::uint64_t m_lastByteMs = 0;
  std::uint64_t m_escapeDoneMs = 0;
  std::uint64_t m_nextTalkMs = 0;
  std::unique_ptr<CWakeFd> m_wake;
  std::thread m_reader;
  std::thread m_thread;
};

}  // namespace ferrox::sim
