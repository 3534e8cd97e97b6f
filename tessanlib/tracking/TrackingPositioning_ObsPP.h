// The plain "Obs" page: tracking and position elevation masks and one PDOP mask, for any RTK
// engine generation but 3.
//
// Thread safety: UI thread, as every window.
#pragma once

#include "tessanlib/tracking/TrackingObservablesPage.h"

class CTrackingPositioning_ObsPP : public CTrackingObservablesPage {
 public:
  explicit CTrackingPositioning_ObsPP(ReceiverPtr receiver);
};
