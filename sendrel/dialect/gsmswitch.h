// The switch of a radio's serial port to the cellular module behind it, through the radio's GSM
// mode setting: the mode is set to "Direct" (written by the mode parameter's own write, so in the
// radio's own form of the dialect), the radio leaves command mode with its exit command, and the
// module is asked "AT" each second until it answers "OK" or 15 s have passed. The switch back
// writes the mode as it was found.
//
// The radio's setting is never lost: a mode that was never read is read first (a failed read ends
// the switch with nothing changed); a module that does not answer, or a cancel during the waits,
// takes the radio back into command mode and writes the saved mode back (false; 1223 for the
// cancel). The modem stays in command mode (state 1) unless the module answered (state 2).
//
// Thread safety: under the modem's operation lock, on the caller's thread; Cancel from another.
#pragma once

#include <cstdint>
#include <memory>

#include "sendrel/modem/modem.h"
#include "sendrel/modem/modemparameter.h"

namespace corvel::dialect {

class CGsmSwitch {
 public:
  static constexpr std::uint32_t kSettleMs = 1000;
  static constexpr std::uint32_t kPollMs = 1000;
  static constexpr std::uint32_t kAnswerMs = 15000;
  static constexpr std::uint8_t kDirect = 3;

  // mode: the radio's GSM mode parameter, which lives as long as the modem.
  CGsmSwitch(CModem& modem, std::shared_ptr<CModemParameter> mode);

  bool ToSecondary();
  bool ToPrimary();

 private:
  // The radio back in command mode with the saved mode written.
  void Restore(CModemStream& stream);
  void WriteMode(CModemStream& stream, std::uint8_t mode);

  CModem& m_modem;
  const std::shared_ptr<CModemParameter> m_mode;
  std::uint8_t m_saved = 0xFF;  // none saved
};

}  // namespace corvel::dialect
