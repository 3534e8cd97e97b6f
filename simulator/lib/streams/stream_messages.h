// Makes the messages of stream_bodies.h (DL, Bs, LB, S1, S2, CL, BD, LC) known to the simulated
// receiver behind an epoch pump, so that "em" switches them on like the epoch's own messages.
//
// Thread safety: as CEpochPump::RegisterMessage.
#pragma once

#include "simulator/lib/epochs/epoch_pump.h"

namespace ferrox::sim {

void RegisterStreamMessages(CEpochPump& pump);

}  // namespace ferrox::sim
