// The network sheet's resources in the kernel library's module: the page templates, the sheet's
// caption and icon and the texts of its pages, all written here.
//
// Thread safety: the ids are constants; EnsureNetworkResources may run on any thread (once).
#pragma once

#include <qwl/wintypes.h>

namespace tessanlib::network {

inline constexpr qwl::UINT IDS_NETWORK_CAPTION = 3515;  // "Network"
inline constexpr qwl::UINT IDI_NETWORK = 3648;
inline constexpr qwl::UINT IDS_NOT_SUPPORTED = 3342;
inline constexpr qwl::UINT IDS_RESET_QUESTION = 3140;
inline constexpr qwl::UINT IDS_RESET_REFUSED = 3141;
inline constexpr qwl::UINT IDS_INVALID_VALUE = 3706;  // "Invalid %ls value."
inline constexpr qwl::UINT IDS_FIELD_ADDRESS = 3746;
inline constexpr qwl::UINT IDS_FIELD_MASK = 3747;
inline constexpr qwl::UINT IDS_FIELD_GATEWAY = 3748;
inline constexpr qwl::UINT IDS_FIELD_DNS = 3749;
inline constexpr qwl::UINT IDS_STATIC_IP = 3717;
inline constexpr qwl::UINT IDS_DHCP = 3718;
inline constexpr qwl::UINT IDS_USE_FOLLOWING = 3969;
inline constexpr qwl::UINT IDS_OBTAIN_AUTOMATICALLY = 3970;

// Page templates.
inline constexpr qwl::UINT IDD_NET_ETHERNET = 3423;
inline constexpr qwl::UINT IDD_NET_IPV4 = 3873;
inline constexpr qwl::UINT IDD_NET_IPV6 = 3874;
inline constexpr qwl::UINT IDD_NET_WLAN = 3632;
inline constexpr qwl::UINT IDD_NET_TCP_OLD = 3437;
inline constexpr qwl::UINT IDD_NET_TCP_NEW = 3442;
inline constexpr qwl::UINT IDD_NET_TCP_CLIENT = 3699;
inline constexpr qwl::UINT IDD_NET_HTTP = 3646;
inline constexpr qwl::UINT IDD_NET_FTP = 3438;
inline constexpr qwl::UINT IDD_NET_PPP = 3640;
inline constexpr qwl::UINT IDD_NET_CELL = 3740;
inline constexpr qwl::UINT IDD_NET_CELL_WIDE = 3741;

// Ethernet page.
inline constexpr qwl::UINT IDC_ETH_MAC_LABEL = 3868;
inline constexpr qwl::UINT IDC_ETH_MAC = 3628;
inline constexpr qwl::UINT IDC_ETH_HOST_LABEL = 3667;
inline constexpr qwl::UINT IDC_ETH_HOST = 3081;
inline constexpr qwl::UINT IDC_ETH_MODE_LABEL = 3576;
inline constexpr qwl::UINT IDC_ETH_MODE = 3084;

// IPv4 and IPv6 pages.
inline constexpr qwl::UINT IDC_IP_SETUP_LABEL = 3588;
inline constexpr qwl::UINT IDC_IP_SETUP = 3587;
inline constexpr qwl::UINT IDC_IP_ADDR_LABEL = 3625;
inline constexpr qwl::UINT IDC_IP_ADDR = 3077;
inline constexpr qwl::UINT IDC_IP_MASK_LABEL = 3968;
inline constexpr qwl::UINT IDC_IP_MASK = 3078;
inline constexpr qwl::UINT IDC_IP_PREFIX_LABEL = 3971;
inline constexpr qwl::UINT IDC_IP_PREFIX = 3595;
inline constexpr qwl::UINT IDC_IP_GW_LABEL = 3969;
inline constexpr qwl::UINT IDC_IP_GW = 3079;
inline constexpr qwl::UINT IDC_IP_DNS_LABEL = 3970;
inline constexpr qwl::UINT IDC_IP_DNS = 3080;

// Host address dialog.
inline constexpr qwl::UINT IDD_IPV4_DLG = 3706;
inline constexpr qwl::UINT IDC_HOST_LABEL = 3602;
inline constexpr qwl::UINT IDC_HOST = 3081;
inline constexpr qwl::UINT IDC_PORT_LABEL = 3805;
inline constexpr qwl::UINT IDC_PORT = 3629;
inline constexpr qwl::UINT IDC_VALIDATE = 3599;
inline constexpr qwl::UINT IDC_VALIDATE_TIP = 3603;
inline constexpr qwl::UINT IDS_NOT_RESOLVED = 3866;
inline constexpr qwl::UINT IDS_NOT_REACHED = 3867;
inline constexpr qwl::UINT IDS_SERVICE_EXISTS = 3868;
inline constexpr qwl::UINT IDS_VALIDATING = 3869;
inline constexpr qwl::UINT IDS_VALIDATE = 3973;
inline constexpr qwl::UINT IDS_CANCEL = 3974;

// User credentials dialog.
inline constexpr qwl::UINT IDD_CREDENTIALS_DLG = 3707;
inline constexpr qwl::UINT IDC_NAME_LABEL = 3600;
inline constexpr qwl::UINT IDC_NAME = 3079;
inline constexpr qwl::UINT IDC_PASSWORD_LABEL = 3812;
inline constexpr qwl::UINT IDC_PASSWORD = 3716;

// TCP server pages.
inline constexpr qwl::UINT IDC_TCP_PORT_LABEL = 3390;
inline constexpr qwl::UINT IDC_TCP_PORT = 3391;
inline constexpr qwl::UINT IDC_TCP_TIMEOUT_LABEL = 3394;
inline constexpr qwl::UINT IDC_TCP_TIMEOUT = 3392;
inline constexpr qwl::UINT IDC_TCP_PASSWORD_LABEL = 3395;
inline constexpr qwl::UINT IDC_TCP_PASSWORD = 3080;
inline constexpr qwl::UINT IDC_TCP_AUTH = 3393;
inline constexpr qwl::UINT IDC_TCP_NODELAY = 3584;
inline constexpr qwl::UINT IDC_TCP_HIGHPRIO = 3585;

// TCP client page.
inline constexpr qwl::UINT IDC_TCPC_ENABLE = 3539;
inline constexpr qwl::UINT IDC_TCPC_GROUP = 3714;
inline constexpr qwl::UINT IDC_TCPC_ADDR_LABEL = 3625;
inline constexpr qwl::UINT IDC_TCPC_ADDR = 3077;
inline constexpr qwl::UINT IDC_TCPC_PORT_LABEL = 3686;
inline constexpr qwl::UINT IDC_TCPC_PORT = 3799;
inline constexpr qwl::UINT IDC_TCPC_TIMEOUT_LABEL = 3715;
inline constexpr qwl::UINT IDC_TCPC_TIMEOUT = 3392;

// Web server page.
inline constexpr qwl::UINT IDC_HTTP_ACCOUNTS = 3612;
inline constexpr qwl::UINT IDC_HTTP_LOGIN_HEADING = 3585;
inline constexpr qwl::UINT IDC_HTTP_PASSWORD_HEADING = 3586;
inline constexpr qwl::UINT IDC_HTTP_LOGIN1 = 3613;
inline constexpr qwl::UINT IDC_HTTP_PASSWORD1 = 3614;
inline constexpr qwl::UINT IDC_HTTP_LOGIN2 = 3610;
inline constexpr qwl::UINT IDC_HTTP_PASSWORD2 = 3615;
inline constexpr qwl::UINT IDC_HTTP_PORTS = 3617;
inline constexpr qwl::UINT IDC_HTTP_PORT_LABEL = 3618;
inline constexpr qwl::UINT IDC_HTTP_PORT = 3619;
inline constexpr qwl::UINT IDC_HTTPS_PORT_LABEL = 3620;
inline constexpr qwl::UINT IDC_HTTPS_PORT = 3621;

// FTP server page.
inline constexpr qwl::UINT IDC_FTP_PORT_LABEL = 3798;
inline constexpr qwl::UINT IDC_FTP_PORT = 3799;
inline constexpr qwl::UINT IDC_FTP_TIMEOUT_LABEL = 3391;
inline constexpr qwl::UINT IDC_FTP_TIMEOUT = 3392;
inline constexpr qwl::UINT IDC_FTP_LOGIN_LABEL = 3585;
inline constexpr qwl::UINT IDC_FTP_LOGIN = 3393;
inline constexpr qwl::UINT IDC_FTP_PASSWORD_LABEL = 3586;
inline constexpr qwl::UINT IDC_FTP_PASSWORD = 3080;

// Wi-Fi page.
inline constexpr qwl::UINT IDD_NET_WLAN_WIDE = 3633;
inline constexpr qwl::UINT IDC_WLAN_MODE_LABEL = 3576;
inline constexpr qwl::UINT IDC_WLAN_MODE = 3084;
inline constexpr qwl::UINT IDC_WLAN_MAC_LABEL = 3868;
inline constexpr qwl::UINT IDC_WLAN_MAC = 3628;
inline constexpr qwl::UINT IDC_WLAN_AP_GROUP = 3571;
inline constexpr qwl::UINT IDC_WLAN_AP_NAME_LABEL = 3577;
inline constexpr qwl::UINT IDC_WLAN_AP_NAME = 3564;
inline constexpr qwl::UINT IDC_WLAN_AP_PASSWORD_LABEL = 3573;
inline constexpr qwl::UINT IDC_WLAN_AP_PASSWORD = 3565;
inline constexpr qwl::UINT IDC_WLAN_AP_ADDR_LABEL = 3578;
inline constexpr qwl::UINT IDC_WLAN_AP_ADDR = 3566;
inline constexpr qwl::UINT IDC_WLAN_AP_MASK_LABEL = 3574;
inline constexpr qwl::UINT IDC_WLAN_AP_MASK = 3567;
inline constexpr qwl::UINT IDC_WLAN_AP_HIDE_SSID = 3533;
inline constexpr qwl::UINT IDC_WLAN_CLIENT_GROUP = 3572;
inline constexpr qwl::UINT IDC_WLAN_CLIENT_NETWORK_LABEL = 3579;
inline constexpr qwl::UINT IDC_WLAN_CLIENT_NETWORK = 3568;
inline constexpr qwl::UINT IDC_WLAN_CLIENT_USER_LABEL = 3949;
inline constexpr qwl::UINT IDC_WLAN_CLIENT_USER = 3950;
inline constexpr qwl::UINT IDC_WLAN_CLIENT_PASSWORD_LABEL = 3575;
inline constexpr qwl::UINT IDC_WLAN_CLIENT_PASSWORD = 3569;
inline constexpr qwl::UINT IDC_WLAN_CLIENT_ADDR_LABEL = 3580;
inline constexpr qwl::UINT IDC_WLAN_CLIENT_ADDR = 3570;
inline constexpr qwl::UINT IDS_WLAN_FIELD_AP_ADDRESS = 3707;  // "Access Point's IP Address"
inline constexpr qwl::UINT IDS_WLAN_FIELD_AP_MASK = 3708;
inline constexpr qwl::UINT IDS_LENGTH_AT_LEAST = 3744;  // "Length of \"%ls\" cannot be less than %u symbols."
inline constexpr qwl::UINT IDS_WLAN_FIELD_AP_PASSWORD = 3745;

// PPP page.
inline constexpr qwl::UINT IDC_PPP_MODE_LABEL = 3576;
inline constexpr qwl::UINT IDC_PPP_MODE = 3084;
inline constexpr qwl::UINT IDC_PPP_DIAL_LABEL = 3592;
inline constexpr qwl::UINT IDC_PPP_DIAL = 3590;
inline constexpr qwl::UINT IDC_PPP_APN_LABEL = 3593;
inline constexpr qwl::UINT IDC_PPP_APN = 3591;
inline constexpr qwl::UINT IDC_PPP_LOGIN_LABEL = 3594;
inline constexpr qwl::UINT IDC_PPP_LOGIN = 3393;
inline constexpr qwl::UINT IDC_PPP_PASSWORD_LABEL = 3595;
inline constexpr qwl::UINT IDC_PPP_PASSWORD = 3080;
inline constexpr qwl::UINT IDC_PPP_STATUS_LABEL = 3596;
inline constexpr qwl::UINT IDC_PPP_STATUS = 3307;
inline constexpr qwl::UINT IDC_PPP_DIAL_NOW = 3599;
inline constexpr qwl::UINT IDC_PPP_HANG_UP = 3600;
inline constexpr qwl::UINT IDS_PPP_OFF = 3144;
inline constexpr qwl::UINT IDS_PPP_CONNECTING = 3777;
inline constexpr qwl::UINT IDS_PPP_CONNECTED = 3778;
inline constexpr qwl::UINT IDS_PPP_DISCONNECTED = 3779;

// Adds the templates and strings to the library's module (once).
void EnsureNetworkResources();

// Cellular profiles page: the slot list and the parameter list with their menus and icons.
inline constexpr qwl::UINT IDC_CELL_SLOTS_LABEL = 3911;
inline constexpr qwl::UINT IDC_CELL_SLOTS = 3664;
inline constexpr qwl::UINT IDC_CELL_PARAMETERS_LABEL = 3912;
inline constexpr qwl::UINT IDC_CELL_PARAMETERS = 3663;
inline constexpr qwl::UINT IDR_CELL_SLOT_MENU = 3856;
inline constexpr qwl::UINT IDR_CELL_PARAMETER_MENU = 3857;
inline constexpr qwl::UINT ID_CELL_PROPERTIES = 33006;
inline constexpr qwl::UINT ID_CELL_START = 33002;
inline constexpr qwl::UINT ID_CELL_STOP = 33003;
inline constexpr qwl::UINT ID_CELL_PROFILES = 33004;
inline constexpr qwl::UINT ID_CELL_EDIT = 32876;
inline constexpr qwl::UINT ID_CELL_VIEW_OVERVIEW = 32917;
inline constexpr qwl::UINT ID_CELL_VIEW_DETAILED = 32918;
// Profile i of the selected slot is command ID_CELL_PROFILE_FIRST + i.
inline constexpr qwl::UINT ID_CELL_PROFILE_FIRST = 1000;
inline constexpr qwl::UINT ID_CELL_PROFILE_LAST = 1255;
inline constexpr qwl::UINT IDI_CELL_NO_DRIVER = 3853;
inline constexpr qwl::UINT IDI_CELL_RUNNING = 3854;
inline constexpr qwl::UINT IDI_CELL_OFF = 3855;
inline constexpr qwl::UINT IDI_CELL_STOPPING = 3857;
inline constexpr qwl::UINT IDI_CELL_PARAMETER = 3472;
inline constexpr qwl::UINT IDI_CELL_PARAMETER_LOCKED = 3858;

}  // namespace tessanlib::network
