// The notifications sheet's resources in the kernel library's module: its templates, its caption
// and its controls' ids.
//
// Thread safety: constants; EnsureNotificationsResources may run on any thread (once).
#pragma once

#include <qwl/wintypes.h>

namespace tessanlib::notifications {

inline constexpr qwl::UINT IDS_NOTIFICATIONS = 4201;
inline constexpr qwl::UINT IDI_NOTIFICATIONS = 4202;
inline constexpr qwl::UINT IDD_NOTIF_EVENTS = 4211;
inline constexpr qwl::UINT IDD_NOTIF_ACCOUNT = 4212;
inline constexpr qwl::UINT IDD_NOTIF_WATCHERS = 4213;
inline constexpr qwl::UINT IDD_NOTIF_SERVER = 4214;

// The Email Account page.
inline constexpr int IDC_NOTIF_USER_GROUP = 4221;
inline constexpr int IDC_NOTIF_USER_LABEL = 4222;
inline constexpr int IDC_NOTIF_USER = 4223;
inline constexpr int IDC_NOTIF_PASSWORD_LABEL = 4224;
inline constexpr int IDC_NOTIF_PASSWORD = 4225;
inline constexpr int IDC_NOTIF_SERVER_GROUP = 4226;
inline constexpr int IDC_NOTIF_SERVER_SUMMARY = 4227;
inline constexpr int IDC_NOTIF_SERVER_EDIT = 4228;
// The Outgoing Server dialog.
inline constexpr int IDC_NOTIF_HOST_LABEL = 4231;
inline constexpr int IDC_NOTIF_HOST = 4232;
inline constexpr int IDC_NOTIF_PORT_LABEL = 4233;
inline constexpr int IDC_NOTIF_PORT = 4234;
inline constexpr int IDC_NOTIF_AUTH_LABEL = 4235;
inline constexpr int IDC_NOTIF_AUTH = 4236;
inline constexpr int IDC_NOTIF_TLS = 4237;
inline constexpr int IDC_NOTIF_STARTTLS = 4238;

// The Events page and the Event dialog.
inline constexpr int IDC_NOTIF_EVENTS = 4241;
inline constexpr qwl::UINT IDR_NOTIF_EVENTS_MENU = 4242;
inline constexpr qwl::UINT ID_NOTIF_EDIT = 4243;
inline constexpr qwl::UINT IDD_NOTIF_EVENT = 4215;
inline constexpr int IDC_NOTIF_EVENT_DESCRIPTION = 4244;
inline constexpr int IDC_NOTIF_EVENT_THRESHOLD = 4245;
inline constexpr int IDC_NOTIF_EVENT_ONCE = 4246;
inline constexpr int IDC_NOTIF_EVENT_PERIODIC = 4247;

// The Watchers page and the Watcher dialog.
inline constexpr int IDC_NOTIF_WATCHERS = 4251;
inline constexpr qwl::UINT IDR_NOTIF_WATCHERS_MENU = 4252;
inline constexpr qwl::UINT ID_NOTIF_WATCHER_ADD = 4253;
inline constexpr qwl::UINT ID_NOTIF_WATCHER_EDIT = 4254;
inline constexpr qwl::UINT ID_NOTIF_WATCHER_DELETE = 4255;
inline constexpr qwl::UINT IDD_NOTIF_WATCHER = 4216;
inline constexpr int IDC_NOTIF_WATCHER_ID_LABEL = 4256;
inline constexpr int IDC_NOTIF_WATCHER_ID = 4257;
inline constexpr int IDC_NOTIF_WATCHER_EMAIL_LABEL = 4258;
inline constexpr int IDC_NOTIF_WATCHER_EMAIL = 4259;
inline constexpr int IDC_NOTIF_WATCHER_LEVEL_LABEL = 4260;
inline constexpr int IDC_NOTIF_WATCHER_LEVEL = 4261;
inline constexpr qwl::UINT IDS_NOTIF_CONFIRM_DELETION = 4262;
inline constexpr qwl::UINT IDS_NOTIF_WRONG_EMAIL = 4263;

void EnsureNotificationsResources();

}  // namespace tessanlib::notifications
