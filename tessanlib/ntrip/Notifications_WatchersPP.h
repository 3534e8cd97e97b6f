// The notifications sheet's "Watchers" page. It keeps its place among the sheet's pages; it reads
// and writes nothing yet.
//
// Thread safety: UI thread only.
#pragma once

#include "tessanlib/status/StatusPendingPP.h"

class CNotifications_WatchersPP : public CStatusPendingPP {
 public:
  explicit CNotifications_WatchersPP(ReceiverPtr receiver);
};
