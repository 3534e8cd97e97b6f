// IPort::CreateInstance: the driver for an address's transport.
#include "corvel/IPort.h"
#include "corvelport/netports.h"
#include "corvelport/portseams.h"
#include "corvelport/serialport.h"

namespace corvel {

std::shared_ptr<IPort> IPort::CreateInstance(const std::shared_ptr<const IPortAddr>& address,
                                             unsigned driver) {
  // The override is consulted before any check, so it also receives null addresses and other
  // driver numbers, and its result is returned unchanged.
  if (auto seam = detail::PortFactoryOverride()) return (*seam)(address, driver);
  // A null address or a driver other than 1 gives an empty pointer, as an unlisted address type
  // does below, so callers must test the result.
  if (!address || driver != 1) return {};
  switch (address->GetType()) {
    case IPortAddr::Serial:
    case IPortAddr::USB:  // CDC-ACM and USB serial adapters are ttys
      return std::make_shared<detail::CSerialPort>(address);
    case IPortAddr::Bluetooth:
      return std::make_shared<detail::CRfcommPort>(address);
    case IPortAddr::TCP:
      return std::make_shared<detail::CTcpPort>(address);
    case IPortAddr::UDP:
      return std::make_shared<detail::CUdpPort>(address);
    case IPortAddr::BluetoothSmart:
      return std::make_shared<detail::CBlePort>(address);
    default:
      return {};
  }
}

}  // namespace corvel
