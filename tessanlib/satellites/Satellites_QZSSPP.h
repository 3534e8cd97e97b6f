// The satellites sheet's QZSS page: a satellite-set page on its row of the member table.
//
// Thread safety: UI thread only.
#pragma once

#include "tessanlib/satellites/SatelliteSetPage.h"

class CSatellites_QZSSPP : public CSatelliteSetPage {
 public:
  explicit CSatellites_QZSSPP(ReceiverPtr receiver);
};
