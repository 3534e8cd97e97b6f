// The resources of the logging sessions page, the start logging dialog, the file rotation page, the
// site dialog and the front-panel dialog in the kernel library's module: their templates, the page's two context menus (with and without the front-panel and
// rotation items) and their texts.
//
// Thread safety: the ids are constants; EnsureLogsResources may run on any thread (once).
#pragma once

#include <qwl/wintypes.h>

namespace tessanlib::logs {

inline constexpr qwl::UINT IDD_EXPLORER_LOGS = 4400;
inline constexpr qwl::UINT IDC_LOGS_LIST = 4401;

inline constexpr qwl::UINT IDR_LOGS_MENU = 4402;
inline constexpr qwl::UINT IDR_LOGS_MENU_EXTENDED = 4403;

inline constexpr qwl::UINT IDD_START_LOGGING = 4404;
inline constexpr qwl::UINT IDC_START_LOG_GROUP = 4405;
inline constexpr qwl::UINT IDC_START_LOG = 4406;
inline constexpr qwl::UINT IDC_START_NAME_GROUP = 4407;
inline constexpr qwl::UINT IDC_START_NAME_AUTO = 4408;
inline constexpr qwl::UINT IDC_START_NAME_TYPED = 4409;
inline constexpr qwl::UINT IDC_START_NAME = 4410;
inline constexpr qwl::UINT IDC_START_PERIOD_GROUP = 4411;
inline constexpr qwl::UINT IDC_START_PERIOD_SET = 4412;
inline constexpr qwl::UINT IDC_START_PERIOD_DEFAULT = 4413;
inline constexpr qwl::UINT IDC_START_PERIOD_TYPED = 4414;
inline constexpr qwl::UINT IDC_START_PERIOD = 4415;

inline constexpr qwl::UINT IDS_LOGS_NONE = 4420;
inline constexpr qwl::UINT IDS_LOGS_ERROR = 4421;
inline constexpr qwl::UINT IDS_LOGS_VARIABLE = 4422;
inline constexpr qwl::UINT IDS_LOGS_NAME_SHORT = 4423;
inline constexpr qwl::UINT IDS_LOGS_NAME_SYMBOLS = 4424;
inline constexpr qwl::UINT IDS_LOGS_PERIOD_RATE = 4425;
inline constexpr qwl::UINT IDS_LOGS_FILE_EXISTS = 4426;

// The page's commands.
inline constexpr qwl::UINT ID_LOG_EDIT = 32965;
inline constexpr qwl::UINT ID_LOG_START_DEFAULT = 32979;
inline constexpr qwl::UINT ID_LOG_START_MANUAL = 32974;
inline constexpr qwl::UINT ID_LOG_STOP = 32967;
inline constexpr qwl::UINT ID_LOG_MINTER_ADVANCED = 32968;
inline constexpr qwl::UINT ID_LOG_SETS_DUMMY = 32990;
inline constexpr qwl::UINT ID_LOG_SET_FIRST = 1000;
inline constexpr qwl::UINT ID_LOG_SET_LAST = 1010;
inline constexpr qwl::UINT ID_LOG_SITE = 32978;
inline constexpr qwl::UINT ID_LOG_VIEW_CURRENT = 32985;
inline constexpr qwl::UINT ID_LOG_VIEW_MINTER = 32986;
inline constexpr qwl::UINT ID_LOG_VIEW_RINEX = 32987;
inline constexpr qwl::UINT ID_LOG_VIEW_DESTINATION = 33047;
inline constexpr qwl::UINT ID_LOG_VIEW_QUOTAS = 33048;

// The logging session sheet and its pages.
inline constexpr qwl::UINT IDS_LOG_SHEET_CAPTION = 4427;
inline constexpr qwl::UINT IDS_LOG_PATH_SYMBOLS = 4428;
inline constexpr qwl::UINT IDD_LOG_GENERAL = 4430;
inline constexpr qwl::UINT IDC_LOG_MASK_LABEL = 4431;
inline constexpr qwl::UINT IDC_LOG_MASK = 4432;
inline constexpr qwl::UINT IDC_LOG_PREFIX_LABEL = 4433;
inline constexpr qwl::UINT IDC_LOG_PREFIX = 4434;
inline constexpr qwl::UINT IDC_LOG_PERIOD_LABEL = 4435;
inline constexpr qwl::UINT IDC_LOG_PERIOD = 4436;
inline constexpr qwl::UINT IDC_LOG_ROTATION_LABEL = 4437;
inline constexpr qwl::UINT IDC_LOG_ROTATION = 4438;
inline constexpr qwl::UINT IDC_LOG_MULTIPLIER = 4439;
inline constexpr qwl::UINT IDC_LOG_SET_LABEL = 4440;
inline constexpr qwl::UINT IDC_LOG_SET = 4441;
inline constexpr qwl::UINT IDC_LOG_RINEX_LABEL = 4442;
inline constexpr qwl::UINT IDC_LOG_RINEX = 4443;
inline constexpr qwl::UINT IDC_LOG_USE_FOR_MINTER = 4444;
inline constexpr qwl::UINT IDD_LOG_DESTINATION = 4445;
inline constexpr qwl::UINT IDC_LOG_DRIVE_LABEL = 4446;
inline constexpr qwl::UINT IDC_LOG_DRIVE = 4447;
inline constexpr qwl::UINT IDC_LOG_FOLDER_LABEL = 4448;
inline constexpr qwl::UINT IDC_LOG_FOLDER = 4449;
inline constexpr qwl::UINT IDD_LOG_QUOTAS = 4450;
inline constexpr qwl::UINT IDC_LOG_QUOTA_SIZE_ON = 4451;
inline constexpr qwl::UINT IDC_LOG_QUOTA_SIZE = 4452;
inline constexpr qwl::UINT IDC_LOG_QUOTA_FILES_ON = 4453;
inline constexpr qwl::UINT IDC_LOG_QUOTA_FILES = 4454;
inline constexpr qwl::UINT IDC_LOG_QUOTA_TIME_ON = 4455;
inline constexpr qwl::UINT IDC_LOG_QUOTA_TIME = 4456;

// The automatic file rotation page.
inline constexpr qwl::UINT IDD_EXPLORER_AFRM = 3276;
inline constexpr qwl::UINT IDD_EXPLORER_AFRM_WIDE = 3277;
inline constexpr qwl::UINT IDC_AFRM_ENABLE = 3224;
inline constexpr qwl::UINT IDC_AFRM_REMOVE_OLD = 3225;
inline constexpr qwl::UINT IDC_AFRM_GROUP = 3829;
inline constexpr qwl::UINT IDC_AFRM_PERIOD_LABEL = 3830;
inline constexpr qwl::UINT IDC_AFRM_PHASE_LABEL = 3831;
inline constexpr qwl::UINT IDC_AFRM_COUNTER_LABEL = 3832;
inline constexpr qwl::UINT IDC_AFRM_RUNNING_LABEL = 3833;
inline constexpr qwl::UINT IDC_AFRM_PERIOD = 3077;
inline constexpr qwl::UINT IDC_AFRM_PHASE = 3207;
inline constexpr qwl::UINT IDC_AFRM_COUNTER = 3079;
inline constexpr qwl::UINT IDC_AFRM_RUNNING = 3080;
inline constexpr qwl::UINT IDC_AFRM_FORCE = 3001;

// The site configuration dialog.
inline constexpr qwl::UINT IDD_SITE = 3270;
inline constexpr qwl::UINT IDD_SITE_WIDE = 3271;
inline constexpr qwl::UINT IDC_SITE_GROUP = 3212;
inline constexpr qwl::UINT IDC_SITE_NAME = 3077;
inline constexpr qwl::UINT IDC_SITE_DESCRIPTION = 3078;
inline constexpr qwl::UINT IDC_SITE_ANTENNA_GROUP = 3213;
inline constexpr qwl::UINT IDC_SITE_TYPE = 3079;
inline constexpr qwl::UINT IDC_SITE_HEIGHT = 3080;
inline constexpr qwl::UINT IDC_SITE_SLANT = 3211;
inline constexpr qwl::UINT IDC_SITE_DYNAMICS_LABEL = 3920;
inline constexpr qwl::UINT IDC_SITE_STATIC = 3232;
inline constexpr qwl::UINT IDC_SITE_DYNAMIC = 3233;
inline constexpr qwl::UINT IDC_SITE_AUTO_SEND = 3466;

// The front-panel logging dialog.
inline constexpr qwl::UINT IDD_MINTER = 3408;
inline constexpr qwl::UINT IDD_MINTER_WIDE = 3409;
inline constexpr qwl::UINT IDC_MINTER_KEY_GROUP = 3346;
inline constexpr qwl::UINT IDC_MINTER_KEY_LED = 3309;
inline constexpr qwl::UINT IDC_MINTER_KEY_DYN = 3310;
inline constexpr qwl::UINT IDC_MINTER_DYN_GROUP = 3347;
inline constexpr qwl::UINT IDC_MINTER_STATIC = 3065;
inline constexpr qwl::UINT IDC_MINTER_KINEMATIC = 3066;
inline constexpr qwl::UINT IDC_MINTER_AUTO_GROUP = 3348;
inline constexpr qwl::UINT IDC_MINTER_AUTO_OFF = 3067;
inline constexpr qwl::UINT IDC_MINTER_AUTO_ON = 3068;
inline constexpr qwl::UINT IDC_MINTER_AUTO_ALWAYS = 3069;
inline constexpr qwl::UINT IDC_MINTER_FILE_GROUP = 3489;
inline constexpr qwl::UINT IDC_MINTER_FILE = 3490;
inline constexpr qwl::UINT IDS_LOGS_PWR_KEY = 3855;

void EnsureLogsResources();

}  // namespace tessanlib::logs
