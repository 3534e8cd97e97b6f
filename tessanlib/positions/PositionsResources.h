// The resources of the coordinate editors: their templates, control ids and texts.
//
// Thread safety: the ids are constants; EnsurePositionsResources may run on any thread (once).
#pragma once

#include <qwl/wintypes.h>

namespace tessanlib::positions {

inline constexpr qwl::UINT IDD_XYZ_COORD = 3247;  // "Cartesian Coordinates"
inline constexpr qwl::UINT IDD_GEO_COORD = 3246;  // "Geodetic Coordinates"
inline constexpr qwl::UINT IDD_ENH_COORD = 3749;  // "Offset"

inline constexpr qwl::UINT IDS_NORTH = 3169;
inline constexpr qwl::UINT IDS_SOUTH = 3170;
inline constexpr qwl::UINT IDS_EAST = 3171;
inline constexpr qwl::UINT IDS_WEST = 3172;

// The button that starts and stops averaging the receiver's positions.
inline constexpr qwl::UINT IDC_FROM_RECEIVER = 3001;
// Its caption while it averages: "Stop (n)".
inline constexpr qwl::UINT IDS_STOP = 3302;

// Cartesian dialog.
inline constexpr qwl::UINT IDC_X_LABEL = 3930;
inline constexpr qwl::UINT IDC_Y_LABEL = 3931;
inline constexpr qwl::UINT IDC_Z_LABEL = 3932;
inline constexpr qwl::UINT IDC_X = 3077;
inline constexpr qwl::UINT IDC_Y = 3078;
inline constexpr qwl::UINT IDC_Z = 3079;

// Geodetic dialog: degrees, minutes, seconds and hemisphere per row, then the height.
inline constexpr qwl::UINT IDC_LAT_DEG = 3032;
inline constexpr qwl::UINT IDC_LAT_MIN = 3035;
inline constexpr qwl::UINT IDC_LAT_SEC = 3036;
inline constexpr qwl::UINT IDC_LAT_HEMI = 3084;
inline constexpr qwl::UINT IDC_LON_DEG = 3033;
inline constexpr qwl::UINT IDC_LON_MIN = 3037;
inline constexpr qwl::UINT IDC_LON_SEC = 3038;
inline constexpr qwl::UINT IDC_LON_HEMI = 3085;
inline constexpr qwl::UINT IDC_HEIGHT = 3034;
inline constexpr qwl::UINT IDC_HEIGHT_UNIT = 3135;
inline constexpr qwl::UINT IDC_LAT_DEG_SIGN = 3129;
inline constexpr qwl::UINT IDC_LAT_MIN_SIGN = 3130;
inline constexpr qwl::UINT IDC_LAT_SEC_SIGN = 3131;
inline constexpr qwl::UINT IDC_LON_DEG_SIGN = 3132;
inline constexpr qwl::UINT IDC_LON_MIN_SIGN = 3133;
inline constexpr qwl::UINT IDC_LON_SEC_SIGN = 3134;

// Offset dialog.
inline constexpr qwl::UINT IDC_EAST_LABEL = 3933;
inline constexpr qwl::UINT IDC_EAST = 3934;
inline constexpr qwl::UINT IDC_NORTH_LABEL = 3935;
inline constexpr qwl::UINT IDC_NORTH = 3936;
inline constexpr qwl::UINT IDC_UP_LABEL = 3937;
inline constexpr qwl::UINT IDC_UP = 3938;

// Auto seed settings.
inline constexpr qwl::UINT IDD_AUTO_SEED = 3248;
inline constexpr qwl::UINT IDD_AUTO_SEED_WIDE = 3249;
inline constexpr qwl::UINT IDS_FIRMWARE_UNSUPPORTED = 3283;
inline constexpr qwl::UINT IDS_SOFT_RESET = 3140;
inline constexpr qwl::UINT IDC_AS_ENABLE = 3028;
inline constexpr qwl::UINT IDC_AS_SPAN_LABEL = 3896;
inline constexpr qwl::UINT IDC_AS_SPAN = 3895;
inline constexpr qwl::UINT IDC_AS_CHECK = 3155;
inline constexpr qwl::UINT IDC_AS_LIMIT_LABEL = 3894;
inline constexpr qwl::UINT IDC_AS_LIMIT = 3893;
inline constexpr qwl::UINT IDC_AS_STB = 3584;
inline constexpr qwl::UINT IDC_AS_RMS_LABEL = 3891;
inline constexpr qwl::UINT IDC_AS_RMS = 3628;
inline constexpr qwl::UINT IDC_AS_POINTS = 3002;

// New point.
inline constexpr qwl::UINT IDD_NEW_POINT = 3250;
inline constexpr qwl::UINT IDD_NEW_POINT_WIDE = 3251;
inline constexpr qwl::UINT IDS_NAME_INVALID = 3282;
inline constexpr qwl::UINT IDC_NP_GROUP = 3140;
inline constexpr qwl::UINT IDC_NP_ID = 3079;
inline constexpr qwl::UINT IDC_NP_NAME = 3081;
inline constexpr qwl::UINT IDC_NP_INDEX = 3077;
inline constexpr qwl::UINT IDC_NP_AUTO = 3154;
inline constexpr qwl::UINT IDC_NP_ARP_GROUP = 3142;
inline constexpr qwl::UINT IDC_NP_ARP = 3083;
inline constexpr qwl::UINT IDC_NP_ARP_EDIT = 3031;
inline constexpr qwl::UINT IDC_NP_PC_GROUP = 3141;
inline constexpr qwl::UINT IDC_NP_PC = 3082;
inline constexpr qwl::UINT IDC_NP_PC_EDIT = 3030;

// Point list.
inline constexpr qwl::UINT IDD_POINT_LIST = 3244;
inline constexpr qwl::UINT IDR_POINT_LIST_MENU = 3245;
inline constexpr qwl::UINT IDC_POINT_LIST = 3031;
inline constexpr qwl::UINT IDI_YES = 3469;
inline constexpr qwl::UINT IDI_NO = 3470;
inline constexpr qwl::UINT ID_POINT_ADD = 32817;
inline constexpr qwl::UINT ID_POINT_EDIT = 32818;
inline constexpr qwl::UINT ID_POINT_DELETE = 32780;
inline constexpr qwl::UINT ID_POINT_DELETE_ALL = 32781;
inline constexpr qwl::UINT ID_POINT_PROTECT = 32802;
inline constexpr qwl::UINT ID_POINT_UNPROTECT = 32803;
inline constexpr qwl::UINT ID_POINT_REFRESH = 32799;
inline constexpr qwl::UINT ID_POINT_EXPORT = 32821;
inline constexpr qwl::UINT ID_POINT_IMPORT = 32822;
inline constexpr qwl::UINT IDS_COL_INDEX = 3269;
inline constexpr qwl::UINT IDS_COL_NAME = 3001;
inline constexpr qwl::UINT IDS_COL_DATE = 3270;
inline constexpr qwl::UINT IDS_COL_TIME = 3271;
inline constexpr qwl::UINT IDS_COL_ARP = 3273;
inline constexpr qwl::UINT IDS_COL_L1PC = 3272;
inline constexpr qwl::UINT IDS_COL_ID = 3004;
inline constexpr qwl::UINT IDS_COL_AUTO = 3234;
inline constexpr qwl::UINT IDS_COL_PROTECT = 3274;
inline constexpr qwl::UINT IDS_POINT_PROTECTED = 3281;
inline constexpr qwl::UINT IDS_DELETE_POINT = 3279;
inline constexpr qwl::UINT IDS_DELETE_ALL_POINTS = 3278;
inline constexpr qwl::UINT IDS_XML_EXT = 3288;
inline constexpr qwl::UINT IDS_XML_FILTER = 3287;
inline constexpr qwl::UINT IDS_REWRITE_FILE = 3259;
inline constexpr qwl::UINT IDS_FILE_CREATED = 3258;
inline constexpr qwl::UINT IDS_FILE_INVALID = 3289;
inline constexpr qwl::UINT IDS_FILE_IMPORTED = 3261;
inline constexpr qwl::UINT IDS_REPLACE_USED = 3262;

// Adds the templates and the strings to the library's module (once).
void EnsurePositionsResources();

}  // namespace tessanlib::positions
