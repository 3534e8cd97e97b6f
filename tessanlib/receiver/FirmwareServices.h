// The services of other parts of the program that the firmware wizard reaches, one function each:
// the modem settings exchange runs the exchange window; the Bluetooth LE module is not
// personalised (false) until the engine that writes it lands.
//
// Thread safety: UI thread.
#pragma once

#include <memory>

#include "corvel/IModem.h"
#include "corvel/IPropertySet.h"
#include "corvel/IReceiver.h"

namespace qwl {
class Window;
}

namespace tessanlib::firmware {

// Reads (write false) or writes the modem's parameter set through the settings exchange dialog;
// its modal result.
int ExchangeModemSettings(qwl::Window* parent, const std::shared_ptr<corvel::IModem>& modem,
                          std::shared_ptr<corvel::IPropertySet>& parameters, bool write);
// Writes the receiver's name and identity into the Bluetooth LE module behind it; whether it did.
bool PersonalizeBleModule(qwl::Window* parent, const std::shared_ptr<corvel::IReceiver>& receiver);

}  // namespace tessanlib::firmware
