// CCommandModeSwitch: holds a modem's device in command mode while the modem is open.
//
// Made by Open, it brings the device from data mode into command mode: "\r\n", the guard time
// before (+ 120 ms), the model's escape script, the guard time after (+ 120 ms), "\r\n", a read
// until the device falls silent, then the identify command, whose answer the model must accept.
// Released by Close, it writes the model's exit command, unless it was disarmed (a device that is
// gone or restarting). The exit command is written through a cancel event of its own, so the
// cancel that Close has just set does not stop it.
//
// Times come from the effective rate: the smaller of the timing rate (given by Open, changed by
// ChangePortSettings) and the port's present rate. Tabs in the texts are 100 ms pauses.
//
// Errors: pellard::CCommException "The modem cannot be detected." (device "Modem") when the device
// keeps talking for more than 5000 ms or gives no answer its model accepts; 87 without a port;
// 1223 when the modem's cancel event ends a wait or a write; 1460 when a write's limit passes.
//
// Thread safety: used on the thread that holds the modem's operation lock; only the modem's
// cancel event comes from other threads.
#pragma once

#include <cstdint>
#include <string>

namespace corvel {

class CModem;

class CCommandModeSwitch {
 public:
  static constexpr const wchar_t* kNotDetected = L"The modem cannot be detected.";
  static constexpr std::uint32_t kSlackMs = 120;
  static constexpr std::uint32_t kAnswerMs = 500;
  static constexpr std::uint32_t kLeavePauseMs = 100;

  // Enters command mode; what Enter raises leaves the constructor.
  CCommandModeSwitch(CModem& modem, unsigned timingRate);
  // Leaves command mode (when armed); errors are swallowed.
  ~CCommandModeSwitch();
  CCommandModeSwitch(const CCommandModeSwitch&) = delete;
  CCommandModeSwitch& operator=(const CCommandModeSwitch&) = delete;

  void Enter();
  // Whether the device answers its identify command now.
  bool IsAnswering();
  // Sends the identify command and collects the answer; false when no accepted answer came.
  bool Identify(std::string& answer);
  // Writes the exit command when armed, then disarms.
  void Leave();

  void Disarm() { m_armed = false; }
  bool IsArmed() const { return m_armed; }
  void SetTimingRate(unsigned rate) { m_rate = rate; }
  unsigned GetEffectiveRate() const;

 private:
  [[noreturn]] static void ThrowNotDetected(const char* function);

  bool m_armed = true;
  CModem& m_modem;
  const std::string m_identify;
  const std::string m_escape;
  const std::string m_exit;
  const unsigned m_guardBefore;
  const unsigned m_guardAfter;
  unsigned m_rate;
};

}  // namespace corvel
