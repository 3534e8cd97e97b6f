// The NTRIP sheet's resources in the kernel library's module: its caption, its templates (the
// client page and its dialogs in portrait and landscape form) and its
// controls' ids.
//
// Thread safety: constants; EnsureNtripResources may run on any thread (once).
#pragma once

#include <qwl/wintypes.h>

namespace tessanlib::ntrip {

inline constexpr qwl::UINT IDS_NTRIP = 4601;
// The sheet's icon in the shared icon library.
inline constexpr qwl::UINT IDI_NTRIP_SHEET = 116;
inline constexpr qwl::UINT IDS_NTRIP_SERVER = 4602;

inline constexpr qwl::UINT IDD_NTRIP_CLIENT = 4611;
inline constexpr qwl::UINT IDD_NTRIP_CLIENT_WIDE = 4612;
inline constexpr qwl::UINT IDD_NTRIP_CLIENT_ADVANCED = 4613;
inline constexpr qwl::UINT IDD_NTRIP_CLIENT_ADVANCED_WIDE = 4614;
inline constexpr qwl::UINT IDD_NTRIP_SOURCE_TABLE = 4615;

// The server's advanced dialog.
inline constexpr qwl::UINT IDD_NTRIP_SERVER_ADVANCED = 4617;
inline constexpr int IDC_NTRIP_SERVER_PORT_LABEL = 4660;
inline constexpr int IDC_NTRIP_SERVER_PORT = 4661;
inline constexpr int IDC_NTRIP_SERVER_DESCR_LABEL = 4662;
inline constexpr int IDC_NTRIP_SERVER_DESCR = 4663;

// The server's output dialog.
inline constexpr qwl::UINT IDD_NTRIP_SERVER_OUTPUT = 4618;
inline constexpr int IDC_NTRIP_OUTPUT_DESCR_LABEL = 4670;
inline constexpr int IDC_NTRIP_OUTPUT_DESCR = 4671;
inline constexpr int IDC_NTRIP_OUTPUT_SET_LABEL = 4672;
inline constexpr int IDC_NTRIP_OUTPUT_SET = 4673;
inline constexpr int IDC_NTRIP_OUTPUT_PERIOD_LABEL = 4674;
inline constexpr int IDC_NTRIP_OUTPUT_PERIOD = 4675;
inline constexpr int IDC_NTRIP_OUTPUT_MESSAGES = 4676;

// The client page.
inline constexpr int IDC_NTRIP_ENABLE = 4620;
inline constexpr int IDC_NTRIP_CASTER_LABEL = 4621;
inline constexpr int IDC_NTRIP_CASTER = 4622;
inline constexpr int IDC_NTRIP_CASTER_EDIT = 4623;
inline constexpr int IDC_NTRIP_MOUNTPT_LABEL = 4624;
inline constexpr int IDC_NTRIP_MOUNTPT = 4625;
inline constexpr int IDC_NTRIP_MOUNTPT_PICK = 4626;
inline constexpr int IDC_NTRIP_USER = 4627;
inline constexpr int IDC_NTRIP_PROXY = 4628;
inline constexpr int IDC_NTRIP_ADVANCED = 4629;
inline constexpr int IDC_NTRIP_PROTOCOL_LABEL = 4630;
inline constexpr int IDC_NTRIP_PROTOCOL = 4631;
inline constexpr int IDC_NTRIP_IMODE_LABEL = 4632;
inline constexpr int IDC_NTRIP_IMODE = 4633;
inline constexpr int IDC_NTRIP_STATE_LABEL = 4634;
inline constexpr int IDC_NTRIP_STATE = 4635;
inline constexpr int IDC_NTRIP_ERROR_LABEL = 4636;
inline constexpr int IDC_NTRIP_ERROR = 4637;

// The client's advanced dialog.
inline constexpr int IDC_NTRIP_PORT_LABEL = 4640;
inline constexpr int IDC_NTRIP_PORT = 4641;
inline constexpr int IDC_NTRIP_RESET = 4642;
inline constexpr int IDC_NTRIP_RESET_LABEL = 4648;
inline constexpr int IDC_NTRIP_NMEA_GROUP = 4643;
inline constexpr int IDC_NTRIP_NMEA_NONE = 4644;
inline constexpr int IDC_NTRIP_NMEA_ONCE = 4645;
inline constexpr int IDC_NTRIP_NMEA_PERIODIC = 4646;
inline constexpr int IDC_NTRIP_NMEA_PERIOD = 4647;

// The source table dialog.
inline constexpr int IDC_NTRIP_TABLE = 4650;

void EnsureNtripResources();

}  // namespace tessanlib::ntrip
