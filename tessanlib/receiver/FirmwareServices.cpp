#include "tessanlib/receiver/FirmwareServices.h"

#include <qwl/wintypes.h>

#include "tessanlib/modems/ModemSettingsXchgDlg.h"

namespace tessanlib::firmware {

int ExchangeModemSettings(qwl::Window* parent, const std::shared_ptr<corvel::IModem>& modem,
                          std::shared_ptr<corvel::IPropertySet>& parameters, bool write) {
  std::shared_ptr<corvel::IModem> held = modem;
  CModemSettingsXchgDlg dialog(parent, &held, &parameters, write);
  return static_cast<int>(dialog.DoModal());
}

bool PersonalizeBleModule(qwl::Window*, const std::shared_ptr<corvel::IReceiver>&) {
  return false;
}

}  // namespace tessanlib::firmware
