// The files a simulated receiver's memory holds at start: logs recorded from the scenario's own
// message stream (the sky as it was before the start, one log after another, the last ending a
// minute before the start), one epoch a second, as the receiver's logger writes them.
//
// Thread safety: as CFileStore.
#pragma once

#include "simulator/lib/files/filestore.h"
#include "simulator/lib/scenario/scenario.h"

namespace ferrox::sim {

// Throws std::runtime_error when the almanac files cannot be read.
void FillFileStore(CFileStore& store, const Scenario& scenario);

}  // namespace ferrox::sim
