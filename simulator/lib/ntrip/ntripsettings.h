// The settings of the simulated receiver's NTRIP client or of one of its servers, read from its
// parameter tree below the connection's folder ("/par/ntrip/caster/", "/par/ntrip/server/",
// "/app/ntrip/server/1/"): the caster and proxy, the mountpoint (a leaf whose name differs between
// client and server), the user and password, and the protocol. A missing leaf is empty, a port
// outside 0-65535 is 0.
//
// Thread safety: reads the tree; the caller holds the receiver's lock.
#pragma once

#include <string_view>

#include "simulator/lib/ntrip/ntripwire.h"
#include "simulator/lib/paramtree.h"

namespace ferrox::sim::ntrip {

CLIENT_SETTINGS ReadSettings(const CParamTree& tree, std::wstring_view folder, std::wstring_view mountpointLeaf);

}  // namespace ferrox::sim::ntrip
