// The satellites sheet's Galileo page: a satellite-set page on its row of the member table.
//
// Thread safety: UI thread only.
#pragma once

#include "tessanlib/satellites/SatelliteSetPage.h"

class CSatellites_GalileoPP : public CSatelliteSetPage {
 public:
  explicit CSatellites_GalileoPP(ReceiverPtr receiver);
};
