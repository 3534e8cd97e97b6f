// The resources of the explorer's RINEX page and of its header dialog in the kernel library's
// module: their portrait and wide-screen templates, control ids and the conversion states' texts.
// The FTP account button shows the explorer's account icon.
//
// Thread safety: the ids are constants; EnsureRinexResources may run on any thread (once).
#pragma once

#include <qwl/wintypes.h>

namespace tessanlib::rinex {

inline constexpr qwl::UINT IDD_EXPLORER_RINEX = 3650;
inline constexpr qwl::UINT IDD_EXPLORER_RINEX_WIDE = 3651;
inline constexpr qwl::UINT IDC_RINEX_ENABLE = 3539;
inline constexpr qwl::UINT IDC_RINEX_SNR = 3584;
inline constexpr qwl::UINT IDC_RINEX_SMOOTH = 3631;
inline constexpr qwl::UINT IDC_RINEX_HATANAKA = 3632;
inline constexpr qwl::UINT IDC_RINEX_V3_NAMES = 3717;
inline constexpr qwl::UINT IDC_RINEX_ZIP_LABEL = 3851;
inline constexpr qwl::UINT IDC_RINEX_ZIP = 3633;
inline constexpr qwl::UINT IDC_RINEX_LOCAL_LABEL = 3852;
inline constexpr qwl::UINT IDC_RINEX_LOCAL = 3637;
inline constexpr qwl::UINT IDC_RINEX_FTP_LABEL = 3853;
inline constexpr qwl::UINT IDC_RINEX_FTP = 3638;
inline constexpr qwl::UINT IDC_RINEX_ACCOUNT = 3600;
inline constexpr qwl::UINT IDC_RINEX_STATUS_LABEL = 3854;
inline constexpr qwl::UINT IDC_RINEX_STATUS = 3307;
inline constexpr qwl::UINT IDC_RINEX_HEADER = 3599;

inline constexpr qwl::UINT IDD_RINEX_HEADER = 3722;
inline constexpr qwl::UINT IDD_RINEX_HEADER_WIDE = 3723;
inline constexpr qwl::UINT IDC_HEADER_COUNTRY_LABEL = 3863;
inline constexpr qwl::UINT IDC_HEADER_COUNTRY = 3664;
inline constexpr qwl::UINT IDC_HEADER_AGENCY_LABEL = 3855;
inline constexpr qwl::UINT IDC_HEADER_AGENCY = 3628;
inline constexpr qwl::UINT IDC_HEADER_OBSERVER_LABEL = 3856;
inline constexpr qwl::UINT IDC_HEADER_OBSERVER = 3629;
inline constexpr qwl::UINT IDC_HEADER_MARKER_NAME_LABEL = 3857;
inline constexpr qwl::UINT IDC_HEADER_MARKER_NAME = 3630;
inline constexpr qwl::UINT IDC_HEADER_MARKER_NUMBER_LABEL = 3858;
inline constexpr qwl::UINT IDC_HEADER_MARKER_NUMBER = 3631;
inline constexpr qwl::UINT IDC_HEADER_ANTENNA_NUMBER_LABEL = 3859;
inline constexpr qwl::UINT IDC_HEADER_ANTENNA_NUMBER = 3632;
inline constexpr qwl::UINT IDC_HEADER_POSITION_LABEL = 3860;
inline constexpr qwl::UINT IDC_HEADER_POSITION = 3716;
inline constexpr qwl::UINT IDC_HEADER_EDIT_POSITION = 3599;

// The conversion states.
inline constexpr qwl::UINT IDS_RINEX_OFF = 3144;
inline constexpr qwl::UINT IDS_RINEX_PENDING = 3771;
inline constexpr qwl::UINT IDS_RINEX_RUNNING = 3466;

void EnsureRinexResources();

}  // namespace tessanlib::rinex
