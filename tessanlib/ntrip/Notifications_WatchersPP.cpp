#include "tessanlib/ntrip/Notifications_WatchersPP.h"

#include "tessanlib/ntrip/NotificationsResources.h"

namespace {
qwl::UINT Template() {
  tessanlib::notifications::EnsureNotificationsResources();
  return tessanlib::notifications::IDD_NOTIF_WATCHERS;
}
}  // namespace

CNotifications_WatchersPP::CNotifications_WatchersPP(ReceiverPtr receiver)
    : CStatusPendingPP(std::move(receiver), Template()) {}
