// The simulated receiver's sky: satellites placed from almanacs as the receiver's clock runs,
// levels and used flags from elevation and mask, a position with small noise and the solution of
// the scenario's timeline. InstallSky makes a port's epoch output report it.
//
// Thread safety: InstallSky before the pump runs.
#pragma once

#include "simulator/lib/epochs/epoch_pump.h"
#include "simulator/lib/scenario/scenario.h"

namespace ferrox::sim {

// The pump's clock readings are receiver UTC milliseconds since 1970.
void InstallSky(CEpochPump& pump, const Scenario& scenario);

}  // namespace ferrox::sim
