// Reading the receiver's auto seed slots: one slot for the point list (in the form the coordinate
// system selects) and one for the point list file (both forms). A free slot ("UNUSED", in any
// case) reads as false after its name alone.
//
// Thread safety: the mate's; any thread.
#pragma once

#include "rcvlib/mate/mate.h"
#include "tessanlib/positions/AutoSeedPoint.h"
#include "tessanlib/positions/AutoSeedPointFile.h"

namespace tessanlib::positions {

bool IsFreePointName(const pellard::ustring& name);
bool ReadListedPoint(corvel::CZqvReceiverMate& mate, int slot, bool cartesian, AUTOSEED_POINT& out);
bool ReadFilePoint(corvel::CZqvReceiverMate& mate, int slot, POINT_FILE_ENTRY& out);

}  // namespace tessanlib::positions
