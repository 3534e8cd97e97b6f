// The satellites sheet's IRNSS page: a satellite-set page on its row of the member table.
//
// Thread safety: UI thread only.
#pragma once

#include "tessanlib/satellites/SatelliteSetPage.h"

class CSatellites_IRNSSPP : public CSatelliteSetPage {
 public:
  explicit CSatellites_IRNSSPP(ReceiverPtr receiver);
};
