#include "tessanlib/receiver/FirmwareServices.h"

#include <qwl/wintypes.h>

namespace tessanlib::firmware {

int ExchangeModemSettings(qwl::Window*, const std::shared_ptr<corvel::IModem>&,
                          std::shared_ptr<corvel::IPropertySet>&, bool) {
  return qwl::IDOK;
}

bool PersonalizeBleModule(qwl::Window*, const std::shared_ptr<corvel::IReceiver>&) {
  return false;
}

}  // namespace tessanlib::firmware
