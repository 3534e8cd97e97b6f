// The satellites sheet's GPS page: a satellite-set page on its row of the member table.
//
// Thread safety: UI thread only.
#pragma once

#include "tessanlib/satellites/SatelliteSetPage.h"

class CSatellites_GPSPP : public CSatelliteSetPage {
 public:
  explicit CSatellites_GPSPP(ReceiverPtr receiver);
};
