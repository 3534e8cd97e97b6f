// The files a simulated receiver's memory holds at start: logs recorded from the scenario's own
// message stream, with their times.
//
// Thread safety: as CFileStore.
#pragma once

#include "simulator/lib/files/filestore.h"
#include "simulator/lib/scenario/scenario.h"

namespace ferrox::sim {

void FillFileStore(CFileStore& store, const Scenario& scenario);

}  // namespace ferrox::sim
