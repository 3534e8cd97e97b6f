// The parameters a simulated receiver needs to host a modem: the internal modem's power switch
// ("pwr/pb/vq/mode", off), the internal modems "modem/a" to "modem/d" (port "/dev/null", mode
// off, state "stopped"), the communication slots "com/a" to "com/d" (mode off, "cur/state"
// "stopped", "id" naming each slot's own port: serial A, serial B, the internal modem, serial D)
// and the internal modem's port "dev/modem/a" with the frame of serial B (the line settings it
// lacks where the tree has the port already). Values the tree has already are kept, so a test
// presets its own before or after.
//
// A modem is then bound to a port of the receiver through the receiver's serial bridge: a link
// of the receiver on one end of a serial pair, the simulated modem on the other.
//
// Thread safety: as CSimReceiver.
#pragma once

#include "simulator/lib/simreceiver.h"

namespace ferrox::sim {

void AddModemPaths(CSimReceiver& receiver);

// A "PLC6": AddModemPaths, the model text, and the reset switch "spc/ble/reset" (off) of its
// Bluetooth Smart module, which the test cables to serial D.
void MakePlc6(CSimReceiver& receiver);

}  // namespace ferrox::sim
