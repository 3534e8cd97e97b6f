// The locators behind IPortLocator::CreateInstance.
//
//   0 Serial     the serial devices of the machine: /dev/serial/by-id links (friendly name = the
//                link's name, physical name = the link, which stays the same across re-plugging),
//                then /dev/ttyS*, ttyUSB*, ttyACM* and rfcomm* that no link names; a ttyS whose
//                UART type is unknown (no hardware) is left out. One event 1 per device, then 8.
//   1 Bluetooth  with an adapter: on the first search (option 2) the devices the system has paired,
//                then an inquiry (rounds of about 5 s until the time-out, one round without one).
//                Names come from the system's Bluetooth cache where it is readable.
//   4 Bluetooth LE, drivers 1 and 3: not available (no serial-over-GATT profile is defined); a
//                search ends at once with event 8.
// Other transports have no locator (TCP and UDP devices are typed in, not searched).
//
// Thread safety: as IPortLocator.
#pragma once

#include <memory>
#include <string>

#include "corvel/IPortLocator.h"

namespace corvel::detail {

// Where the serial locator looks (tests point it at a folder of their own).
struct SerialScanRoots {
  std::string dev = "/dev";
  std::string byId = "/dev/serial/by-id";
  std::string sysTty = "/sys/class/tty";
};
std::shared_ptr<IPortLocator> MakeSerialLocator(SerialScanRoots roots);

}  // namespace corvel::detail
