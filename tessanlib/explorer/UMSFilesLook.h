// One look at the receiver's USB stick, as the stick files page's worker takes it each second: the
// mount state, and the files when mounted (two queries; one without a stick).
//
// Thread safety: as the mate's commands.
#pragma once

#include <vector>

#include "rcvlib/mate/mate.h"

struct UMS_FILES_LOOK {
  bool mounted = false;
  std::vector<corvel::RECEIVER_FILE> files;
};

UMS_FILES_LOOK LookAtStick(corvel::CZqvReceiverMate& mate);
