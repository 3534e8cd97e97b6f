// The satellites sheet's "SBAS" page. It keeps its place among the pages the receiver's answers
// choose; it reads and writes nothing yet.
//
// Thread safety: UI thread only.
#pragma once

#include "tessanlib/status/StatusPendingPP.h"

class CSatellites_SBAS_NewPP : public CStatusPendingPP {
 public:
  explicit CSatellites_SBAS_NewPP(ReceiverPtr receiver);
};
