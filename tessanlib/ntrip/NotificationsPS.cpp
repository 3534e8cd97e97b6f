/*
 * Runs the notification pages as one modal sheet; the scope object in DoModal lasts until the
 * sheet has closed.
 */
#include "tessanlib/ntrip/NotificationsPS.h"

#include "tessanlib/ReceiverFlagScope.h"
#include "tessanlib/ntrip/NotificationsResources.h"

namespace {

using namespace tessanlib::notifications;

// Called in the base initializer so that the resources are registered before the sheet's
// constructor runs; the receiver passes through unchanged.
std::shared_ptr<corvel::IReceiver>&& NotificationsPSResources(std::shared_ptr<corvel::IReceiver>&& receiver) {
  EnsureNotificationsResources();
  return std::move(receiver);
}

}  // namespace

CNotificationsPS::CNotificationsPS(ReceiverPtr receiver, qwl::Window* parent)
    : CTessanPropertySheet(NotificationsPSResources(std::move(receiver)), IDS_NOTIFICATIONS, parent, 0, IDI_NOTIFICATIONS,
                           nullptr),
      m_pageEvents(m_pReceiver),
      m_pageAccount(m_pReceiver),
      m_pageWatchers(m_pReceiver) {
  m_psh.dwFlags |= qwl::PSH_NOAPPLYNOW;
}

// Pages left from an earlier run are removed first, so a second call does not add them twice.
qwl::INT_PTR CNotificationsPS::DoModal() {
  while (GetPageCount() != 0) RemovePage(0);
  CReceiverFlagScope cache(m_pReceiver);
  m_pReceiver->InvalidateCache(L"/app/notif/*");
  AddPage(&m_pageEvents);
  AddPage(&m_pageAccount);
  AddPage(&m_pageWatchers);
  return CTessanPropertySheet::DoModal();
}
