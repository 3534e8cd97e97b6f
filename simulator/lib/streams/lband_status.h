// The L-band receiver's status (LB) as the simulated receiver's tree makes it: tuned to the user
// satellite's channel the tree holds (frequency, symbol rate, service id, scrambler vector),
// locked or not as /par/lband/stat/lock says, decoding the service /par/lband/service names. A
// receiver whose tree names no service has no L-band receiver at work and sends no status.
//
// Thread safety: as CSimReceiver::GetValue.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "simulator/lib/simreceiver.h"

namespace ferrox::sim {

std::optional<std::array<std::uint8_t, 25>> LBandStatus(CSimReceiver& receiver);

}  // namespace ferrox::sim
