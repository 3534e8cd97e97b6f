#include "tavrin/listeners/btdiscovery_listener.h"

#include "rcvlib/zqv/schedule.h"
#include "tavrin/listeners/btdiscovery_bodies.h"
#include "tavrin/listeners/status_bodies.h"

namespace corvel {

namespace {
constexpr std::uint16_t kBD = bodies::Id('B', 'D');
}

std::shared_ptr<IBluetoothDeviceDiscoveryListener> IBluetoothDeviceDiscoveryListener::CreateInstance(
    unsigned capacity) {
  return std::make_shared<CBluetoothDeviceDiscoveryListener>(capacity);
}

CBluetoothDeviceDiscoveryListener::CBluetoothDeviceDiscoveryListener(unsigned capacity)
    : CBaseListener(capacity) {
  Reset();
}

void CBluetoothDeviceDiscoveryListener::Reset() {
  pellard::CLocker lock(GetLock());
  m_devices.clear();
}

bool CBluetoothDeviceDiscoveryListener::GetMessage(unsigned index, zqv::MSG_REQUEST& out) const {
  if (index != 0) return false;
  // The inquiry's reports come when the receiver finds devices: no period.
  out = zqv::MSG_REQUEST(L"wyn/BD", {});
  return true;
}

int CBluetoothDeviceDiscoveryListener::OnMessage(std::uint16_t id, const unsigned char* body,
                                                 std::size_t length) {
  if (body == nullptr) return -1;
  pellard::CLocker lock(GetLock());
  if (id != kBD) return static_cast<int>(length);
  const auto report = bodies::ParseBD(body, length);
  if (!report) return static_cast<int>(length);
  // Created before the queue changes: a failure leaves the queue as it was.
  auto address = CBluetoothPortAddr::CreateInstance(report->address, report->classOfDevice, report->name,
                                                    nullptr, report->rssi, report->signalQuality);
  QueueRecord(m_devices, std::move(address));
  if (report->last) Notify(EVENT_LAST_DEVICE);
  return static_cast<int>(length);
}

bool CBluetoothDeviceDiscoveryListener::GetNextDevice(std::shared_ptr<const IPortAddr>& out) {
  return PullRecord(m_devices, out);
}

}  // namespace corvel
