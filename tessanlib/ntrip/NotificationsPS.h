// CNotificationsPS: the "Notifications" sheet, the receiver's own e-mail notifications: the
// events it reports, the account it sends from, the watchers it sends to. While it runs the
// receiver's parameter cache is on, with the notifications' entries dropped first so the pages
// read what the receiver holds now. Pages write on OK in their order; Cancel writes nothing.
//
// Thread safety: UI thread only.
#pragma once

#include "tessanlib/TessanPropertySheet.h"
#include "tessanlib/ntrip/Notifications_EMailAccountPP.h"
#include "tessanlib/ntrip/Notifications_EventsPP.h"
#include "tessanlib/ntrip/Notifications_WatchersPP.h"

class CNotificationsPS : public CTessanPropertySheet {
 public:
  CNotificationsPS(ReceiverPtr receiver, qwl::Window* parent);

  qwl::INT_PTR DoModal() override;

 private:
  CNotifications_EventsPP m_pageEvents;
  CNotifications_EMailAccountPP m_pageAccount;
  CNotifications_WatchersPP m_pageWatchers;
};
