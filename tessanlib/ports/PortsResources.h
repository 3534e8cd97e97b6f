// The receiver ports windows' resources in the kernel library's module: the list page's template,
// the one-port sheet's page templates, the captions, column titles and cell texts, and the family
// icons, all written here.
//
// Thread safety: the ids are constants; EnsurePortsResources may run on any thread (once).
#pragma once

#include <qwl/wintypes.h>

namespace tessanlib::ports {

// Sheet captions and tab titles.
inline constexpr qwl::UINT IDS_PORTS_CAPTION = 3727;  // "Receiver Ports"
inline constexpr qwl::UINT IDS_TAB_SERIAL = 3404;
inline constexpr qwl::UINT IDS_TAB_USB = 3405;
inline constexpr qwl::UINT IDS_TAB_TCP = 3441;
inline constexpr qwl::UINT IDS_TAB_ICOMM = 3905;
inline constexpr qwl::UINT IDS_TAB_UDP = 3902;
inline constexpr qwl::UINT IDS_TAB_BLUETOOTH = 3076;
inline constexpr qwl::UINT IDS_TAB_NTRIP = 3534;
inline constexpr qwl::UINT IDS_TAB_MVP = 3406;
inline constexpr qwl::UINT IDS_TAB_MODEM = 3569;
inline constexpr qwl::UINT IDS_SETTINGS = 3519;  // "Settings"

// Column titles and cell texts.
inline constexpr qwl::UINT IDS_COL_NAME = 3001;
inline constexpr qwl::UINT IDS_COL_INPUT = 3728;
inline constexpr qwl::UINT IDS_COL_OUTPUT = 3729;
inline constexpr qwl::UINT IDS_COL_ECHO = 3930;
inline constexpr qwl::UINT IDS_COL_DUP = 3931;
inline constexpr qwl::UINT IDS_COL_PORT = 3834;
inline constexpr qwl::UINT IDS_COL_AUTH = 3856;
inline constexpr qwl::UINT IDS_COL_BAUD = 3990;
inline constexpr qwl::UINT IDS_COL_RTSCTS = 3991;
inline constexpr qwl::UINT IDS_NOT_AVAILABLE = 3584;  // "N/A"
inline constexpr qwl::UINT IDS_ON = 3143;
inline constexpr qwl::UINT IDS_NONE = 3222;
inline constexpr qwl::UINT IDS_USER_DEFINED = 3465;
inline constexpr qwl::UINT IDS_OFF = 3144;

// Icons: the sheet's caption and the port families.
inline constexpr qwl::UINT IDI_PORTS = 3482;
inline constexpr qwl::UINT IDI_SERIAL = 3463;
inline constexpr qwl::UINT IDI_USB = 3464;
inline constexpr qwl::UINT IDI_NETWORK = 3648;
inline constexpr qwl::UINT IDI_BLUETOOTH = 3365;
inline constexpr qwl::UINT IDI_LINK = 3462;
inline constexpr qwl::UINT IDI_MODEM = 3369;

// The list page: one report list.
inline constexpr qwl::UINT IDD_PORT_LIST = 3638;
inline constexpr qwl::UINT IDC_PORT_LIST = 3031;

// The one-port sheet's pages.
inline constexpr qwl::UINT IDD_PORT_GENERAL = 3620;
inline constexpr qwl::UINT IDD_PORT_ECHODUP = 3621;
inline constexpr qwl::UINT IDD_PORT_AIM = 3622;
inline constexpr qwl::UINT IDD_PORT_SERIAL = 3623;
inline constexpr qwl::UINT IDD_PORT_TCP = 3443;
inline constexpr qwl::UINT IDD_PORT_UDP = 3739;

// TCP and UDP pages.
inline constexpr qwl::UINT IDC_TCP_PORT_LABEL = 3390;
inline constexpr qwl::UINT IDC_TCP_PORT = 3391;
inline constexpr qwl::UINT IDC_TCP_AUTH = 3393;
inline constexpr qwl::UINT IDC_UDP_PORT_LABEL = 3908;
inline constexpr qwl::UINT IDC_UDP_PORT = 3909;

void EnsurePortsResources();

}  // namespace tessanlib::ports
