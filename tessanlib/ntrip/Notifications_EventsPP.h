// The notifications sheet's "Events" page. It keeps its place among the sheet's pages; it reads
// and writes nothing yet.
//
// Thread safety: UI thread only.
#pragma once

#include "tessanlib/status/StatusPendingPP.h"

class CNotifications_EventsPP : public CStatusPendingPP {
 public:
  explicit CNotifications_EventsPP(ReceiverPtr receiver);
};
