// The status sheet's resources in the kernel library's module: the page templates, the caption
// and solution icons and the strings, all drawn or written here.
//
// Thread safety: the ids are constants; EnsureStatusResources may run on any thread (once).
#pragma once

#include <qwl/wintypes.h>

namespace tessanlib::status {

// Sheet.
inline constexpr qwl::UINT IDS_STATUS_CAPTION = 3152;  // "Status"
inline constexpr qwl::UINT IDS_CLOSE = 3153;           // "Close"
inline constexpr qwl::UINT IDI_STATUS = 3101;
inline constexpr qwl::UINT IDS_SVS_H = 3964;
inline constexpr qwl::UINT IDS_SVS_S1 = 3965;
inline constexpr qwl::UINT IDS_SVS_S2 = 3966;

// Page templates.
inline constexpr qwl::UINT IDD_STATUS_POSITION = 3099;
inline constexpr qwl::UINT IDD_STATUS_POSITION_WIDE = 3101;
inline constexpr qwl::UINT IDD_STATUS_SATLIST = 3100;
inline constexpr qwl::UINT IDD_STATUS_SKYPLOT = 3102;
inline constexpr qwl::UINT IDD_STATUS_SCATTER = 3103;
inline constexpr qwl::UINT IDD_STATUS_POSITION_IN_TIME = 3105;
inline constexpr qwl::UINT IDD_STATUS_DATALINK = 3266;
inline constexpr qwl::UINT IDD_STATUS_ATTITUDE = 3478;
inline constexpr qwl::UINT IDD_STATUS_ELC = 3486;
inline constexpr qwl::UINT IDD_STATUS_MISC = 3639;
inline constexpr qwl::UINT IDD_STATUS_LOGGING = 3642;
inline constexpr qwl::UINT IDD_STATUS_PPP = 3668;

// Position page controls.
inline constexpr qwl::UINT IDC_POS_GROUP = 3041;
inline constexpr qwl::UINT IDC_POS_DATE = 3043;
inline constexpr qwl::UINT IDC_POS_TIME = 3044;
inline constexpr qwl::UINT IDC_POS_SOLUTION = 3048;
inline constexpr qwl::UINT IDC_POS_PDOP = 3049;
inline constexpr qwl::UINT IDC_POS_HRMS = 3050;
inline constexpr qwl::UINT IDC_POS_VRMS = 3051;
inline constexpr qwl::UINT IDC_POS_SOLUTION_ICON = 3052;
inline constexpr qwl::UINT IDC_POS_BASE_DIST = 3053;
inline constexpr qwl::UINT IDC_POS_COORD1 = 3077;
inline constexpr qwl::UINT IDC_POS_COORD2 = 3078;
inline constexpr qwl::UINT IDC_POS_COORD3 = 3079;
inline constexpr qwl::UINT IDC_POS_LABEL1 = 3164;
inline constexpr qwl::UINT IDC_POS_LABEL2 = 3165;
inline constexpr qwl::UINT IDC_POS_LABEL3 = 3166;
inline constexpr qwl::UINT IDC_POS_COUNTS_GROUP = 3422;
inline constexpr qwl::UINT IDC_POS_BASE_LABEL = 3423;
inline constexpr qwl::UINT IDI_SOLUTION = 3106;

// The constellations of the count fields: code, used field, not-used field.
struct CountField {
  int constellation;
  qwl::UINT used;
  qwl::UINT notUsed;
};
inline constexpr CountField kCountFields[] = {
    {1, 3056, 3057}, {2, 3058, 3059}, {3, 3064, 3065}, {4, 3066, 3459}, {5, 3060, 3061}, {7, 3062, 3063}, {8, 3067, 3068},
};

// Strings of the position page.
inline constexpr qwl::UINT IDS_LAT = 3780;
inline constexpr qwl::UINT IDS_LON = 3781;
inline constexpr qwl::UINT IDS_ALT = 3782;
inline constexpr qwl::UINT IDS_NETWORK = 3515;
inline constexpr qwl::UINT IDS_LOCAL = 3762;
inline constexpr qwl::UINT IDS_SMOOTH = 3459;
inline constexpr qwl::UINT IDS_FINEGRADE = 3760;
inline constexpr qwl::UINT IDS_BASE_DIST_M = 3513;
inline constexpr qwl::UINT IDS_BASE_DIST_KM = 3514;
inline constexpr qwl::UINT IDS_NOT_AVAILABLE = 3584;
inline constexpr qwl::UINT IDS_SOLUTION_UNKNOWN = 3101;

// Adds the templates, icons and strings to the library's module (once).
void EnsureStatusResources();

}  // namespace tessanlib::status
