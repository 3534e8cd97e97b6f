// CSimDialectRadio: a radio or internal modem of the maker's parameter dialect, from a state table
// (a profile: data/simulator/radios/*.json) in its own words, never the drivers' tables.
//
// It starts in data mode; the escape text after the guard time of silence (none when the guard is
// 0) brings it into command mode (it answers nothing to it). There a line ends at CR or LF and an empty line gets nothing.
//   identify command           the profile's identify answer
//   exit command               back to data mode
//   print,<prefix><key>        "<key>=<value>\r\nOK\r\n"; "Error: unknown key" for a key it lacks
//   print,<prefix><list key>   the channel lines, then "OK\r\n"
//   set,<prefix><key>,<value>  "OK", or "Error: <why>" (unknown key, read only, not allowed:
//                              outside its "allowed" list or not its "lengths" count of digits)
//   set,<prefix><default key>  "OK", the factory table back, a restart: 2 s deaf, then data mode
//   set,<prefix><load key>,<t> "OK" for hexadecimal text (kept as the last upload), an Error line
//                              otherwise
// With a "bandKey" the channel lines are a table "addch", "delch" and "fcsfreq" edit
// (simchanneltable.h). A "restartKeys" key answers its set "OK", keeps the value and restarts; from then on the modem
// answers the escape with "OK" (it tells the host it is back). A "names" key keeps a set value's first item as the name of that code ("prmode" 1,20 reads
// back "TimeOut,20"). A new port rate (the rate key's code) applies 100 ms after its answer or at the next restart, as
// the profile says. Faults as data: the profile's "noOk" keys answer their value without the
// "OK" line, "twoEquals" keys with a second "=", "errors" keys their own error line, "silent" keys
// stay silent the given number of times; "reportAs" reads a written value back in the radio's
// own units; "handOffKey" at "handOffValue" hands the line after the exit command to the device
// behind the radio (or a stub: "behindAnswers", "behindMs") until the escape; the wire's faults
// (silence, error, garble, reboot, drop from a command on) apply to every answer.
//
// Thread safety: as CSimPtyPeer.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "simulator/lib/modems/ptypeer.h"

namespace ferrox::sim {

class CSimDialectRadio final : public CSimPtyPeer {
 public:
  struct State {
    std::string identify;
    std::string escape = "++++";
    std::string identifyCommand = "ATI";
    std::string exit = "ATO";
    unsigned guardMs = 150;
    std::string prefix = "modem/uhf/";
    std::map<std::string, std::string> values;
    std::map<std::string, std::vector<std::string>> allowed;  // none listed: any value
    std::map<std::string, unsigned> lengths;                   // a value of exactly so many digits (a PIN)
    std::set<std::string> reportOnly;
    std::string rateKey;
    std::map<std::string, unsigned> rateCodes;  // code -> baud
    bool rateAtRestart = false;
    std::string listKey = "getdclf";
    std::string defaultKey = "default";
    std::string loadKey = "loadcf";
    std::vector<std::string> channels;  // "ch,freqHz,spacing,maxpower,flag"
    std::set<std::string> noOk;
    std::set<std::string> twoEquals;
    std::map<std::string, std::string> errors;
    std::map<std::string, unsigned> silent;
    // A written value the radio reads back otherwise: a code as its name, a power code as mW, a
    // rate code as baud (key -> code -> text; "reportAs" in a profile is the same table).
    std::map<std::string, std::map<std::string, std::string>> names;
    std::set<std::string> restartKeys;
    std::string bandKey;  // set: the channel table's commands apply to this band's grid
    // With this setting at this value the exit command hands the line to the device behind the
    // radio: the second device when there is one, else a stub that answers "AT" with "OK" after
    // behindMs, or never.
    std::string handOffKey;
    std::string handOffValue;
    bool behindAnswers = true;
    unsigned behindMs = 0;
  };
  // A profile: a JSON object with the fields of State under their own names; null with a one-line
  // reason in error.
  static std::optional<State> ParseProfile(const std::string& json, std::string& error);
  static constexpr std::uint32_t kRestartMs = 2000;
  static constexpr std::uint32_t kRateDelayMs = 100;

  // On a pty of its own, or on the port (open); second: the near end of the cable to the device
  // behind the radio (null: the stub).
  explicit CSimDialectRadio(State state, std::shared_ptr<corvel::IPort> second = nullptr);
  CSimDialectRadio(std::shared_ptr<corvel::IPort> port, State state, std::shared_ptr<corvel::IPort> second = nullptr);
  ~CSimDialectRadio() override;

  std::map<std::string, std::string> Values() const;
  std::string IdentifyAnswer() const;
  std::string LastUpload() const;
  bool InCommandMode() const;
  // The lines it took in command mode, in order (empty lines left out).
  std::vector<std::string> Commands() const;

 private:
  void OnBytes(std::string_view bytes) override;
  std::uint64_t NextDeadline() const override;
  void OnDeadline(std::uint64_t nowMs) override;
  void OnRestart() override;
  void OnSecondBytes(std::string_view bytes) override;
  void OnLine(const std::string& line);
  void OnBehind(char c, std::uint64_t nowMs);
  void OnPrint(const std::string& key);
  void OnSet(const std::string& key, const std::string& value);
  void Restart(std::uint64_t nowMs);

  const State m_factory;
  State m_state;
  bool m_command = false;
  std::string m_line;
  std::string m_candidate;
  std::uint64_t m_lastMs = 0;
  bool m_heard = false;
  std::uint64_t m_deafUntil = 0;
  std::optional<unsigned> m_pendingRate;
  std::uint64_t m_rateAt = 0;  // 0: at the next restart
  std::string m_upload;
  bool m_handedOff = false;
  bool m_hasSecond = false;
  std::string m_behindLine;
  std::uint64_t m_behindAt = 0;  // 0: no answer due
  std::vector<std::string> m_commands;
  bool m_escapeOk = false;
};

}  // namespace ferrox::sim
