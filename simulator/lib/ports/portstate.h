// What the simulated receiver holds for its ports, for tests that compare it before and after an
// operation: each port's settings, its message output and the power switches.
//
// Thread safety: reads through CSimReceiver::GetValue, which takes the receiver's lock.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace ferrox::sim {

class CSimReceiver;

// The settings every simulated port may have ("rate", "echo" ...).
const std::vector<std::wstring>& PortSettingNames();
// The ports of the default parameter tree ("dev/ser/a" ...).
const std::vector<std::wstring>& SimulatedPorts();

// Path -> value of every setting the receiver has for the ports, of "/par/out/<port>" for each,
// and of the power switches "/par/pwr/...".
std::map<std::wstring, std::wstring> SnapshotPorts(const CSimReceiver& receiver,
                                                   const std::vector<std::wstring>& ports = SimulatedPorts());

}  // namespace ferrox::sim
