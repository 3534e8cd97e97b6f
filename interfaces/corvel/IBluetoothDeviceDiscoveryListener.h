// The Bluetooth devices the receiver finds during an inquiry (BD messages), each as a Bluetooth
// port address with its class of device, name, RSSI and signal quality.
//
// Events as IListener, and 8 after the event 1 of the last device of the receiver's reply.
//
// Thread safety: OnMessage runs on the receiver's I/O thread, GetNextDevice and Reset on client
// threads, all under the listener's own lock.
#pragma once

#include <memory>

#include "corvel/IListener.h"
#include "corvel/IPortAddr.h"

namespace corvel {

class IBluetoothDeviceDiscoveryListener : public virtual IListener {
 public:
  static constexpr unsigned EVENT_LAST_DEVICE = 8;

  ~IBluetoothDeviceDiscoveryListener() override = default;

  // The oldest queued device; false when the queue is empty.
  virtual bool GetNextDevice(std::shared_ptr<const IPortAddr>& out) = 0;

  // capacity: the most devices queued.
  static std::shared_ptr<IBluetoothDeviceDiscoveryListener> CreateInstance(unsigned capacity);
};

using IBluetoothDeviceDiscoveryListenerPtr = std::shared_ptr<IBluetoothDeviceDiscoveryListener>;

}  // namespace corvel
