// CC2541::CBootCmd: the module's device function "BOOT", which restarts it with the configuration
// "RESET" (its application again) or "UPDATE" (its serial boot loader, where only a firmware
// loader or the Silent model can talk to it). The reboot flag tells the caller to reopen.
//
// Errors: pellard::CWinException 87 without arguments or without "Configuration", 21 when the
// modem is not open in command mode, 20 when the module does not answer, 1460 without "OK" within
// 10 s, 1223 when cancelled; the reboot flag stays 0 on every failure.
//
// Thread safety: runs under the modem's operation lock.
#pragma once

#include <memory>

#include "rcvlib/props/property.h"
#include "sendrel/modem/modemescapefunction.h"

namespace corvel::CC2541 {

class CBootCmd : public CModemEscapeFunction {
 public:
  static constexpr std::uint32_t kAnswerMs = 10000;

  CBootCmd();
  std::shared_ptr<IPropertySet> GetModemArguments(CModem& modem) override;
  std::shared_ptr<IPropertySet> ExecuteOnModem(const std::shared_ptr<IPropertySet>& arguments, CModem& modem,
                                               int* reboot) override;

 private:
  std::shared_ptr<CProperty> m_configuration;
};

}  // namespace corvel::CC2541
