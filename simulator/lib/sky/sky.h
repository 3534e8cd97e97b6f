// The simulated receiver's sky: satellites placed from almanacs as the receiver's clock runs,
// levels and used flags from elevation and mask, a position with small noise and the solution of
// the scenario's timeline. InstallSky makes a port's epoch output report it.
//
// Thread safety: InstallSky before the pump runs. The receiver must outlive the pump's stream.
#pragma once

#include <memory>

#include "simulator/lib/epochs/epoch_pump.h"
#include "simulator/lib/scenario/scenario.h"

namespace ferrox::sim {

class CSkyModel;

// The sky of the scenario for a receiver started at UTC milliseconds startMs, from the shipped
// almanacs. Throws std::runtime_error when an almanac file cannot be read.
std::shared_ptr<const CSkyModel> MakeSkyModel(const Scenario& scenario, std::uint64_t startMs);

// The pump's clock readings are receiver UTC milliseconds since 1970, its stream's start the
// scenario's start. Makes the stream messages (DL and the others) known as well. The elevation
// mask is the receiver's /par/pos/elev, read every epoch (5 degrees when it has none). Throws
// as MakeSkyModel.
void InstallSky(CEpochPump& pump, const Scenario& scenario);
// The same with a sky made before, which the ports of one receiver share.
void InstallSky(CEpochPump& pump, std::shared_ptr<const CSkyModel> sky);

}  // namespace ferrox::sim
