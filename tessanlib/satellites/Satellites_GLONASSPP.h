// The satellites sheet's GLONASS page: a satellite-set page on its row of the member table.
//
// Thread safety: UI thread only.
#pragma once

#include "tessanlib/satellites/SatelliteSetPage.h"

class CSatellites_GLONASSPP : public CSatelliteSetPage {
 public:
  explicit CSatellites_GLONASSPP(ReceiverPtr receiver);
};
