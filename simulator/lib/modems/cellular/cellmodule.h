// CSimCellModule: a simulated cellular module speaking the AT command set, on a pty or at the far
// end of a port (behind a simulated receiver's port, or behind a radio's GSM path). It never
// dials anything.
//
// Modes: it starts in command mode, as a module does after power-on; "ATO" takes it to data
// mode. In either mode "+++" framed by a second of silence on each side is the escape: it answers
// "OK" (back in command mode) and is no part of a line; without its silences it is data, or in
// command mode the start of a line. In command mode a command ends at CR (LF is dropped, an empty
// line is no command); echo is on until "ATE0" ("ATE1"
// turns it back on): the command and its CR come back before the answer. Answers are framed as
// V.250 verbose results: "\r\n<info>\r\n" lines, then "\r\nOK\r\n", "\r\nERROR\r\n" or
// "\r\n+CME ERROR: n\r\n".
//
// Commands: the identify commands of its face (cellfaces.h), ATI and ATI0; "AT+NAME" and
// "AT+NAME?" of every value of its state answer "+NAME: value" ("CGMI", "CGMM", "CGMR" from the
// face unless the state names them); "AT+NAME=?" of a value "OK". The SIM: "AT+CPIN?" answers
// "+CPIN: SIM PIN" while the "SC" lock is on and the PIN not given, "READY" after it, "SIM PUK"
// after three wrong PINs ("+CME ERROR: 16" each); "AT+CPIN=<puk>,<new pin>" unblocks it;
// "AT+CLCK=\"SC\",<0|1>[,\"<pin>\"]" switches the lock (without the PIN only once the SIM is
// ready), ",2" reports it. Vendor commands by face: AT^SCFG="Radio/Band"[,mask] (a mask of 0 is
// refused), AT+WMBS=? / AT+WMBS? / AT+WMBS=<band>,1 (a band not offered is refused),
// AT+MOTAIND=1. "ATD*22899;" starts the face's activation script: its lines, gapMs apart on the
// clock; another dial answers "NO CARRIER".
//
// Faults as data (the state): "unsolicited" lines put between a command's information line and
// its "OK", by command prefix; the activation's lines ("activation": an empty list is silence);
// and the wire's faults (silence, error texts such as "+CME ERROR: 10", garbling at a wrong rate).
//
// Thread safety: as CSimPtyPeer.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "simulator/lib/modems/cellular/cellfaces.h"
#include "simulator/lib/modems/ptypeer.h"

namespace ferrox::sim {

class CSimCellModule final : public CSimPtyPeer {
 public:
  static constexpr unsigned kGuardMs = 1000;
  static constexpr unsigned kMaxTries = 3;

  // The module's state (a profile file: see ParseState).
  struct State {
    std::map<std::string, std::string> values;       // "CIMI" -> "244051234567890"
    std::map<std::string, std::string> unsolicited;  // "AT+CGMI" -> "+CREG: 1"
    std::string pin = "1234";
    std::string puk = "12345678";
    bool locked = true;  // the "SC" lock: a PIN is asked for
    bool echo = true;
    unsigned band = 127;  // the Cinterion band mask
    std::string bandOffer = "(0,1,2,3,4,5,6),(0-1)";
    unsigned wavecomBand = 5;
    std::optional<std::vector<std::string>> activation;  // none: the face's script
    unsigned gapMs = 2000;
  };
  // A profile: a JSON object with "values" and "unsolicited" (objects of texts), "pin", "puk",
  // "bandOffer" (texts), "locked", "echo" (true or false), "band", "wavecomBand", "gapMs"
  // (numbers), "activation" (array of texts). Null with a one-line reason in error.
  static std::optional<State> ParseState(const std::string& json, std::string& error);

  CSimCellModule(const CellFace& face, State state);
  CSimCellModule(std::shared_ptr<corvel::IPort> port, const CellFace& face, State state);
  ~CSimCellModule() override;

  bool InCommandMode() const;
  bool Echo() const;
  bool Locked() const;
  bool PinGiven() const;
  unsigned Band() const;
  unsigned WavecomBand() const;
  // The lines the activation script has still to send.
  std::size_t ScriptLeft() const;

 private:
  void OnBytes(std::string_view bytes) override;
  std::uint64_t NextDeadline() const override;
  void OnDeadline(std::uint64_t nowMs) override;
  void OnRestart() override;
  void OnLine(const std::string& line);
  // The answer to one command, without echo and framing of the final result.
  std::string Answer(const std::string& command);
  std::string Value(const std::string& name) const;
  std::string Sim(const std::string& command);
  std::string Dial(const std::string& command);
  std::string Bands(const std::string& command, bool& handled);

  const CellFace& m_face;
  const State m_initial;
  State m_state;
  bool m_command = true;
  bool m_pinGiven = false;
  unsigned m_tries = 0;
  std::string m_line;
  // The "+" of a possible escape, when the last byte came, when the escape was whole.
  unsigned m_plus = 0;
  std::uint64_t m_lastMs = 0;
  bool m_heard = false;
  std::uint64_t m_escapeMs = 0;
  bool m_escapeDue = false;
  std::vector<std::string> m_script;  // activation lines still to come
  std::uint64_t m_nextLineMs = 0;
};

}  // namespace ferrox::sim
