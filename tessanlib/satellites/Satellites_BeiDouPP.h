// The satellites sheet's BeiDou page: a satellite-set page on its row of the member table.
//
// Thread safety: UI thread only.
#pragma once

#include "tessanlib/satellites/SatelliteSetPage.h"

class CSatellites_BeiDouPP : public CSatelliteSetPage {
 public:
  explicit CSatellites_BeiDouPP(ReceiverPtr receiver);
};
