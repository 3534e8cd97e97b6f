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
// has set another speed (judged as it arrives) is logged but not understood, and what the modem
// sends then reaches the host garbled, as on a line at the wrong rate. The log keeps the newer
// half once it is very long, so a device that runs for days stays bounded.
//
// It logs every byte received with the time it came and counts the bytes it read and wrote, so a
// test can tell when nothing is on its way.
//
// Thread safety: every member may be called from any thread; the modem runs its own thread (and
// a reader thread on a pty) until destruction.
//
// What every family's device builds on (see ISimWire for the rate and the faults):
//   - a rate the device changes at run time (SetRate);
//   - a timeline of its own on the simulator's clock (Options::deadline and onDeadline: a device
//     that restarts, answers late or reports on its own; Wake after a change from outside);
//   - a second device behind it (Options::handOff, a cellular module behind a radio's GSM path):
//     bytes in data mode go on to it, those that may be the escape text held back until they
//     prove to be data, so the escape still switches the path back; what the second device sends
//     reaches the host while the modem is in data mode (in command mode it is lost, as on air).
#pragma once

#include <termios.h>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "corvel/INotice.h"
#include "corvel/IPort.h"
#include "pellard/event.h"
#include "simulator/lib/modems/simwire.h"

namespace corvel {
class CPty;
}

namespace ferrox::sim {

class CWakeFd;

class CSimModem final : public CSimWireCommon {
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
    // A device with state of its own: sees every understood byte first, in either mode, and
    // returns true when it took the byte (the modem then does nothing else with it).
    std::function<bool(char c, std::string& answer)> raw{};
    // In command mode, a line (up to and including its "\n") that no trigger answered; true when
    // it answered the line.
    std::function<bool(const std::string& line, std::string& answer)> line{};
    // The next moment the device acts without input (pellard::kNeverMs: none), asked again after
    // every byte and every action, and that action (what it sends then goes to answer).
    std::function<std::uint64_t()> deadline{};
    std::function<void(std::uint64_t nowMs, std::string& answer)> onDeadline{};
    // The near end of the cable to a second device behind this one (open).
    std::shared_ptr<corvel::IPort> handOff{};
    // The answer of an error fault without a text of its own (empty: "unknown", else "ERROR").
    std::string errorAnswer{};
  };
  struct LogEntry {
    std::uint64_t timeMs;
    char byte;
    bool understood = true;  // false: it came at a speed the modem does not understand
  };

  // The port must be open.
  CSimModem(std::shared_ptr<corvel::IPort> port, std::vector<Rule> rules, Options options);
  CSimModem(std::shared_ptr<corvel::IPort> port, std::vector<Rule> rules)
      : CSimModem(std::move(port), std::move(rules), Options()) {}
  // On a new pseudo-terminal.
  CSimModem(std::vector<Rule> rules, Options options);
  ~CSimModem() override;
  CSimModem(const CSimModem&) = delete;
  CSimModem& operator=(const CSimModem&) = delete;

  std::vector<LogEntry> GetLog() const;
  std::string Received() const override;
  std::size_t ReadCount() const override { return m_read; }
  std::size_t WrittenCount() const override { return m_written; }
  // The device's deadline changed from outside its hooks: the modem looks again.
  void Wake() override { m_wakeEvent.Set(); }
  // Between its reads and answers (no byte taken but not yet answered).
  bool IsIdle() const { return !m_busy; }
  bool InCommandMode() const { return m_command; }
  // How often it entered command mode.
  unsigned Entries() const { return m_entries; }
  // Back to data mode, as after the exit text (a device that restarted); from a hook only.
  void ToDataMode() {
    m_command = m_options.escape.empty();
    m_matched = 0;
    m_held.clear();
  }

  // The pty form: the slave's path, the terminal settings and the speed the host set, as the
  // master sees them (0 on a port).
  std::string SlavePath() const override;
  bool GetMasterAttributes(termios& out) const;
  unsigned HostRate() const override;

 private:
  void Prepare();
  static std::string ErrorAnswerOf(const Options& options);
  void Run();
  // What the faults leave of the answer goes out; the answer is emptied.
  void Answer(std::string& answer);
  // A reboot fault: back in data mode, what was half received forgotten.
  void Restart();
  // What arrived since the last call (on a pty: up to the first change of the host's speed), and
  // whether it came at a speed the modem understands.
  std::string Take(bool& understood);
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
  // What the second device sent, on to the host while in data mode.
  void FromSecond();

  std::shared_ptr<corvel::IPort> m_port;
  std::unique_ptr<corvel::CPty> m_pty;
  const std::vector<Rule> m_rules;
  const Options m_options;
  std::shared_ptr<corvel::INoticeOverlapped> m_data;
  pellard::CEvent m_ptyData;
  pellard::CEvent m_stop;
  pellard::CEvent m_wakeEvent;
  mutable std::mutex m_mutex;
  std::vector<LogEntry> m_log;
  std::string m_pending;  // command mode: received since the last answer
  // pty: read by the reader thread, not yet handled, each chunk with whether the host's speed was
  // the modem's when it came.
  std::vector<std::pair<std::string, bool>> m_inbox;
  std::atomic<std::size_t> m_read{0};
  std::atomic<std::size_t> m_written{0};
  std::atomic<bool> m_busy{false};
  std::atomic<bool> m_command{false};
  std::atomic<unsigned> m_entries{0};
  // Data mode: how much of the escape text has come, when the last byte came, when it was whole.
  std::size_t m_matched = 0;
  std::uint64_t m_lastByteMs = 0;
  std::uint64_t m_escapeDoneMs = 0;
  std::string m_held;  // data mode: the start of a possible escape, not yet handed off
  std::uint64_t m_nextTalkMs = 0;
  std::unique_ptr<CWakeFd> m_wake;
  std::thread m_reader;
  std::thread m_thread;
};

}  // namespace ferrox::sim
