// The Bluetooth discovery listener behind IBluetoothDeviceDiscoveryListener::CreateInstance:
// queues a Bluetooth port address per BD report and raises event 8 after the last device of the
// receiver's reply.
//
// Thread safety: as IBluetoothDeviceDiscoveryListener; all state is guarded by the base's lock.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>

#include "corvel/IBluetoothDeviceDiscoveryListener.h"
#include "tavrin/listeners/baselistener.h"

namespace corvel {

class CBluetoothDeviceDiscoveryListener : public IBluetoothDeviceDiscoveryListener,
                                          public virtual CBaseListener {
 public:
  explicit CBluetoothDeviceDiscoveryListener(unsigned capacity);

  void Reset() override;
  unsigned GetMessageCount() const override { return 1; }
  bool GetMessage(unsigned index, zqv::MSG_REQUEST& out) const override;
  int GetKind() const override { return KIND_MESSAGES; }
  int OnMessage(std::uint16_t id, const unsigned char* body, std::size_t length) override;
  bool GetNextDevice(std::shared_ptr<const IPortAddr>& out) override;

 private:
  std::deque<std::shared_ptr<const IPortAddr>> m_devices;
};

}  // namespace corvel
