// The table of every modem and radio model the modem library supports: one never-opened
// prototype per model, keyed and ordered by its id ("Vendor|Model", compared exactly, code unit by
// code unit), for listing the models, naming a detected one and the default settings of a
// receiver port for a modem.
//
// The prototypes are handed out as raw pointers owned by the registry; they stay valid while the
// registry lives. Look-ups by id and by index never raise: an id no model has, or an index at or
// past the count, gives null.
//
// Errors: FindByDescription raises pellard::CWinException 87 for an empty description, one of
// another class than modem, or one without an identification set holding "UID".
//
// Thread safety: read-only after construction; any number of threads may use it at once.
#pragma once

#include <memory>

#include "corvel/IDeviceDescription.h"
#include "corvel/IModem.h"
#include "corvel/IPropertySet.h"

namespace corvel {

class IModemRegistry {
 public:
  virtual ~IModemRegistry() = default;
  virtual unsigned GetCount() const = 0;
  // The model the description's "UID" names, or null.
  virtual const IModem* FindByDescription(const std::shared_ptr<const IDeviceDescription>& description) const = 0;
  virtual const IModem* FindById(const wchar_t* id) const = 0;
  // In id order.
  virtual const IModem* GetAt(unsigned index) const = 0;
  // Editable default settings of a modem behind the receiver port (a zqv::EDev value): "port",
  // and on the serial ports "rate" 38400, "rtscts" off, "bits" 8, "parity" none, "stops" one.
  virtual std::shared_ptr<IPropertySet> CreatePortSettings(int receiverPort) const = 0;

  // A new registry of every supported model on each call.
  static std::shared_ptr<const IModemRegistry> CreateInstance();
};

using IModemRegistryPtr = std::shared_ptr<const IModemRegistry>;

}  // namespace corvel
