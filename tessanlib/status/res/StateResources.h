// Resources of the status sheet's data-link, PPP, miscellaneous and real-time logging pages and of
// the multiple-files settings dialog: their templates, control ids and strings, drawn and written
// here into the kernel library's module.
//
// Thread safety: the ids are constants; EnsureStateResources may run on any thread (once).
#pragma once

#include <qwl/wintypes.h>

namespace tessanlib::status {

// Data link page.
inline constexpr qwl::UINT IDC_DATALINK_LIST = 3109;
inline constexpr qwl::UINT IDI_DATALINK_MARK = 3861;
inline constexpr qwl::UINT IDS_DATALINK = 3304;

// PPP and miscellaneous pages: one list each.
inline constexpr qwl::UINT IDC_STATE_LIST = 3031;
inline constexpr qwl::UINT IDS_PARAMETER = 3732;
inline constexpr qwl::UINT IDS_VALUE = 3002;

// Real-time logging page.
inline constexpr qwl::UINT IDD_STATUS_LOGGING_WIDE = 3641;
inline constexpr qwl::UINT IDC_LOG_PATH = 3077;
inline constexpr qwl::UINT IDC_LOG_BROWSE = 3001;
inline constexpr qwl::UINT IDC_LOG_MULTIPLE = 3584;
inline constexpr qwl::UINT IDC_LOG_SETTINGS = 3594;
inline constexpr qwl::UINT IDC_LOG_ELEVATION = 3208;
inline constexpr qwl::UINT IDC_LOG_ELEVATION_SPIN = 3209;
inline constexpr qwl::UINT IDC_LOG_PERIOD = 3079;
inline constexpr qwl::UINT IDC_LOG_DEFAULT = 3287;
inline constexpr qwl::UINT IDC_LOG_BYTES = 3186;
inline constexpr qwl::UINT IDC_LOG_RATE = 3187;
inline constexpr qwl::UINT IDC_LOG_ELAPSED = 3204;
inline constexpr qwl::UINT IDC_LOG_START = 3030;
inline constexpr qwl::UINT IDC_LOG_MESSAGES = 3007;
inline constexpr qwl::UINT IDC_LOG_SITE = 3210;
// The logging page's group boxes, named so that they grow with the page.
inline constexpr qwl::UINT IDC_LOG_PATH_GROUP = 3990;
inline constexpr qwl::UINT IDC_LOG_RAW_GROUP = 3991;
inline constexpr qwl::UINT IDC_LOG_STATS_GROUP = 3992;
inline constexpr qwl::UINT IDS_START_LOGGING = 3317;
inline constexpr qwl::UINT IDS_STOP_LOGGING = 3318;

// Multiple-files settings dialog.
inline constexpr qwl::UINT IDD_LOGGING_FILES = 3643;
inline constexpr qwl::UINT IDC_FILES_PREFIX = 3595;
inline constexpr qwl::UINT IDC_FILES_SUFFIX = 3596;
inline constexpr qwl::UINT IDC_FILES_COUNTER = 3597;
inline constexpr qwl::UINT IDC_FILES_EVERY = 3598;
inline constexpr qwl::UINT IDC_FILES_UNIT = 3599;
inline constexpr qwl::UINT IDC_FILES_OVERWRITE = 3527;

// Adds the templates, the icon and the strings to the library's module (once), after the
// sheet's own.
void EnsureStateResources();

}  // namespace tessanlib::status
