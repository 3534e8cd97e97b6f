// The services of other parts of the program that the firmware wizard reaches, one function each:
// the modem settings exchange runs the exchange window; the Bluetooth LE module behind the
// receiver is personalised through its engine.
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
// Opens the Bluetooth LE module behind the receiver, resets it and writes the receiver's name and
// identity into it; whether it did. A receiver without a module, or a module that does not answer,
// raises.
bool PersonalizeBleModule(qwl::Window* parent, const std::shared_ptr<corvel::IReceiver>& receiver);

}  // namespace tessanlib::firmware
