// The receivers that carry a Bluetooth LE module on a port of their own: an "Arvex Q7" with its
// module port "dev/ble/a" (echo, dup, echo wrapping, end-of-file text, input mode and message
// outputs, as on any port), on top of AddModemPaths. The test cables the module to that port.
//
// Thread safety: as CSimReceiver.
#pragma once

#include "simulator/lib/simreceiver.h"

namespace ferrox::sim {

void MakeArvexQ7(CSimReceiver& receiver);

}  // namespace ferrox::sim
