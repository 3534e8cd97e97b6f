// A detected device: its class and three property sets. Device information holds its identity
// (a modem's "UID"); port settings are the host port's settings under which it answered
// ("BaudRate", "fOutxCtsFlow", ...); device port settings are those of the device-side port
// behind which it was found (a receiver's "port", "rate", "rtscts", ...). Any set may be empty.
//
// Thread safety: none. The getters hand out the stored sets (shared); a description crosses
// threads as a deep copy.
#pragma once

#include <cstdint>
#include <memory>

#include "corvel/IPropertySet.h"

namespace corvel {

// Not thread-safe: one thread at a time; hand a copy to another thread.
class IDeviceDescription {
 public:
  enum EClassOfDevice : std::int32_t {
    CLASS_UNKNOWN = 0,
    CLASS_RECEIVER = 1,
    CLASS_MODEM = 2,
  };

  virtual ~IDeviceDescription() = default;
  virtual EClassOfDevice GetClassOfDevice() const = 0;
  virtual std::shared_ptr<IPropertySet> GetDeviceInfo() const = 0;
  virtual std::shared_ptr<IPropertySet> GetPortSettings() const = 0;
  virtual std::shared_ptr<IPropertySet> GetDevicePortSettings() const = 0;

  // A description that keeps the given pointers (shared, not copied).
  static std::shared_ptr<const IDeviceDescription> CreateInstance(
      EClassOfDevice cls, std::shared_ptr<IPropertySet> deviceInfo,
      std::shared_ptr<IPropertySet> portSettings, std::shared_ptr<IPropertySet> devicePortSettings);
};

}  // namespace corvel
