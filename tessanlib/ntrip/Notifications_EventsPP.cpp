#include "tessanlib/ntrip/Notifications_EventsPP.h"

#include "tessanlib/ntrip/NotificationsResources.h"

namespace {
qwl::UINT Template() {
  tessanlib::notifications::EnsureNotificationsResources();
  return tessanlib::notifications::IDD_NOTIF_EVENTS;
}
}  // namespace

CNotifications_EventsPP::CNotifications_EventsPP(ReceiverPtr receiver) : CStatusPendingPP(std::move(receiver), Template()) {}
