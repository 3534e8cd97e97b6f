// A test's override of the modem library's factories, for windows that create their own detector
// and modem: while one is installed, IModemDetector::CreateInstance, IModem::CreateInstance and
// IModemRegistry::CreateInstance hand back what its functions return (a scripted detector or modem, or an exception to play a
// factory that fails). Any function may be empty: that form then does the library's own work.
//
// Thread safety: as ScopedFactory.
#pragma once

#include <functional>
#include <memory>

#include "corvel/IDeviceDescription.h"
#include "corvel/IModem.h"
#include "corvel/IModemDetector.h"
#include "corvel/IModemRegistry.h"
#include "corvelport/scopedfactory.h"

namespace corvel::test {

struct ModemFactory {
  std::function<std::shared_ptr<IModemDetector>(std::shared_ptr<IPort> port, unsigned flags,
                                                std::shared_ptr<const IModem> primary)>
      detectorOnPort;
  std::function<std::shared_ptr<IModemDetector>(std::shared_ptr<IReceiver> receiver, const wchar_t* portPath,
                                                unsigned flags, std::shared_ptr<const IModem> primary)>
      detectorOnReceiver;
  std::function<std::shared_ptr<IModem>(std::shared_ptr<IPort> port, std::shared_ptr<IReceiver> receiver,
                                        std::shared_ptr<const IDeviceDescription> description)>
      modem;
  std::function<std::shared_ptr<const IModemRegistry>()> registry;
};

using ScopedModemFactory = ScopedFactory<ModemFactory>;
extern template class ScopedFactory<ModemFactory>;

}  // namespace corvel::test
