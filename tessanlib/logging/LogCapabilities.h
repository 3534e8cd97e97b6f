// LogCapabilities: what the receiver's logs offer. An optional parameter whose first read fails
// is taken as absent: no later log asks for it, no column shows it and nothing writes it.
//
// Thread safety: a value.
#pragma once

#include "rcvlib/zqv/fwversion.h"

struct LogCapabilities {
  bool extended = false;  // the receiver has the extension subtree
  bool hasRotationMultiplier = true;
  bool hasRinex = true;
  bool hasMessageSet = true;
  bool hasDestination = true;
  bool hasQuotas = true;
  int maxQuotaFiles = 3000;  // 6000 on a KB33 board
  corvel::zqv::FW_VERSION firmware;
};
