// The faults a simulated modem shows, in the written form of the simulated receiver's faults:
//
//   KIND[:ARG][@COMMAND] [at SECONDS]
//
//   silence[@COMMAND]        the answer is not sent
//   error[:TEXT][@COMMAND]   TEXT and a line end (without TEXT: the family's error answer) is sent
//                            in place of the answer
//   garble[@COMMAND]         the answer's bytes arrive changed
//   drop[@COMMAND]           the device falls off the line: it sends nothing more, and a TCP
//                            client is cut off at its next bytes
//   reboot[@COMMAND]         the device restarts: back in data mode, what it had half received
//                            is forgotten (the answer is not sent)
//   nak:N                    the Nth block of an upload (counted from 1) is refused once (the
//                            models that take uploads)
//
// TEXT in double quotes ("error:\"@05\"@SAVE") may hold "@", ":" and " at ": it ends at the next
// double quote, and only what follows that is read as @COMMAND and the time.
//
// COMMAND: the fault holds for answers to what begins with it (any case; the last line the host
// sent since the device last answered); without it, for every answer. SECONDS
// (a trailing "s" allowed) counts from the device's start on the simulator's clock; a drop or a
// reboot with a time and no command happens at that moment, any other fault holds from then on.
//
// Thread safety: ParseModemFault is a pure function; CWireFaults may be used from any thread.
#pragma once

#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ferrox::sim {

struct ModemFault {
  enum class Kind { Silence, Error, Garble, Drop, Reboot, Nak };
  Kind kind = Kind::Silence;
  std::string text;     // Error: the answer without its line end (empty: the family's)
  std::string command;  // empty: every answer
  unsigned block = 0;   // Nak: from 1
  std::optional<double> atSeconds;
};

// The fault the text describes; nullopt with a one-line reason (naming the kinds) in error.
std::optional<ModemFault> ParseModemFault(std::string_view text, std::string& error);
// The upload block the faults refuse (counted from 1), 0 when none does.
unsigned NakBlock(const std::vector<ModemFault>& faults);

// What a simulated modem's wire does with its faults: the answers it changes and the moments a
// drop or a reboot comes due.
class CWireFaults {
 public:
  enum class Action { None, Drop, Reboot };

  // The faults from now on; startMs is the device's start, errorAnswer its family's error answer.
  void Set(std::vector<ModemFault> faults, std::string errorAnswer, std::uint64_t startMs);
  // Bytes the host sent that the device understood.
  void Received(std::string_view bytes);
  // What goes out in place of answer at nowMs; action is what the device does before (a drop or a
  // reboot the answer's command brought, or a timed one that came due).
  std::string Answer(std::string answer, std::uint64_t nowMs, Action& action);
  // The next moment a timed drop or reboot comes due (pellard::kNeverMs: none), and the action
  // of those due by nowMs (each happens once).
  std::uint64_t NextDue() const;
  Action TakeDue(std::uint64_t nowMs);
  bool Dropped() const;

 private:
  bool Holds(const ModemFault& fault, std::uint64_t nowMs) const;

  mutable std::mutex m_mutex;
  std::vector<ModemFault> m_faults;
  std::vector<bool> m_done;  // timed drops and reboots that happened
  std::string m_errorAnswer = "ERROR\r\n";
  std::uint64_t m_startMs = 0;
  std::string m_command;  // the last line that came since the last answer (its start, bounded)
  bool m_lineEnded = false;
  bool m_dropped = false;
};

// A byte that crossed a line whose ends disagree on the rate, as the in-memory port pair changes it.
std::string Garbled(std::string_view bytes);

}  // namespace ferrox::sim
