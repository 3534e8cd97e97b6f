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

// The one-port sheet's pages (portrait and, where the screen is wide, landscape).
inline constexpr qwl::UINT IDD_PORT_GENERAL = 3283;
inline constexpr qwl::UINT IDD_PORT_GENERAL_WIDE = 3284;
inline constexpr qwl::UINT IDD_PORT_ECHODUP = 3750;
inline constexpr qwl::UINT IDD_PORT_AIM = 3745;
inline constexpr qwl::UINT IDD_AIM = 3746;
inline constexpr qwl::UINT IDD_PORT_SERIAL = 3416;
inline constexpr qwl::UINT IDD_PORT_SERIAL_WIDE = 3417;
inline constexpr qwl::UINT IDD_PORT_TCP = 3443;
inline constexpr qwl::UINT IDD_PORT_UDP = 3739;

// General page.
inline constexpr qwl::UINT IDC_GEN_INPUT_LABEL = 3817;
inline constexpr qwl::UINT IDC_GEN_INPUT = 3084;
inline constexpr qwl::UINT IDC_GEN_OUTPUT_LABEL = 3910;
inline constexpr qwl::UINT IDC_GEN_OUTPUT = 3087;
inline constexpr qwl::UINT IDC_GEN_ELM_LABEL = 3629;
inline constexpr qwl::UINT IDC_GEN_ELM = 3403;
inline constexpr qwl::UINT IDC_GEN_PERIOD_LABEL = 3591;
inline constexpr qwl::UINT IDC_GEN_PERIOD = 3077;
inline constexpr qwl::UINT IDC_GEN_MESSAGES = 3030;
inline constexpr qwl::UINT IDS_PERIOD_TOO_SHORT = 3469;
inline constexpr qwl::UINT IDS_MESSAGES_REFUSED = 3992;
inline constexpr qwl::UINT IDS_OUTPUT_INCOMPLETE = 3993;

// Echo and dup page.
inline constexpr qwl::UINT IDC_ECHO_GROUP = 3941;
inline constexpr qwl::UINT IDC_ECHO_LABEL = 3944;
inline constexpr qwl::UINT IDC_ECHO = 3940;
inline constexpr qwl::UINT IDC_ECHO_WRAP = 3584;
inline constexpr qwl::UINT IDC_ECHO_BUFFER_LABEL = 3945;
inline constexpr qwl::UINT IDC_ECHO_BUFFER = 3628;
inline constexpr qwl::UINT IDC_ECHO_OFF_LABEL = 3946;
inline constexpr qwl::UINT IDC_ECHO_OFF = 3629;
inline constexpr qwl::UINT IDC_DUP_GROUP = 3943;
inline constexpr qwl::UINT IDC_DUP_LABEL = 3947;
inline constexpr qwl::UINT IDC_DUP = 3942;
inline constexpr qwl::UINT IDS_LENGTH_AT_LEAST = 3744;
inline constexpr qwl::UINT IDS_ECHO_OFF = 3929;

// Serial page.
inline constexpr qwl::UINT IDC_SER_RATE = 3085;
inline constexpr qwl::UINT IDC_SER_BITS = 3090;
inline constexpr qwl::UINT IDC_SER_STOPS = 3088;
inline constexpr qwl::UINT IDC_SER_PARITY = 3117;
inline constexpr qwl::UINT IDC_SER_RTSCTS = 3233;

// AIM page and dialog.
inline constexpr qwl::UINT IDR_AIM_MENU = 3841;
inline constexpr qwl::UINT ID_AIM_EDIT = 32876;
inline constexpr qwl::UINT IDC_AIM_STREAM = 3628;
inline constexpr qwl::UINT IDC_AIM_MODE = 3921;
inline constexpr qwl::UINT IDC_AIM_PORT = 3806;
inline constexpr qwl::UINT IDC_AIM_ID_GROUP = 3925;
inline constexpr qwl::UINT IDC_AIM_ID = 3630;
inline constexpr qwl::UINT IDC_AIM_ID_SPIN = 3939;
inline constexpr qwl::UINT IDC_AIM_ASCII = 3629;
inline constexpr qwl::UINT IDC_AIM_SKIP = 3718;
inline constexpr qwl::UINT IDS_ANY_VALUE = 3927;
inline constexpr qwl::UINT IDS_NON_PRINTABLE = 3928;
inline constexpr qwl::UINT IDS_YES = 3104;
inline constexpr qwl::UINT IDS_NO = 3103;

// TCP and UDP pages.
inline constexpr qwl::UINT IDC_TCP_PORT_LABEL = 3390;
inline constexpr qwl::UINT IDC_TCP_PORT = 3391;
inline constexpr qwl::UINT IDC_TCP_AUTH = 3393;
inline constexpr qwl::UINT IDC_UDP_PORT_LABEL = 3908;
inline constexpr qwl::UINT IDC_UDP_PORT = 3909;

void EnsurePortsResources();

}  // namespace tessanlib::ports
