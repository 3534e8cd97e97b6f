// The "Obs" page for the RTK engine of generation 3: the plain page's masks plus an elevation mask
// and a PDOP mask of their own for RTK computation.
//
// Thread safety: UI thread, as every window.
#pragma once

#include "tessanlib/tracking/TrackingObservablesPage.h"

class CTrackingPositioning_ObsRTK3PP : public CTrackingObservablesPage {
 public:
  explicit CTrackingPositioning_ObsRTK3PP(ReceiverPtr receiver);
};
