// The resources of the logging sessions page and the start logging dialog in the kernel library's
// module: their templates, the page's two context menus (with and without the front-panel and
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

void EnsureLogsResources();

}  // namespace tessanlib::logs
