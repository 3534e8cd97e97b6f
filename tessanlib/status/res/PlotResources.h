// The resources of the status sheet's plot and attitude pages: the templates of the scatter,
// position-in-time, level-and-compass and heading pages and of the scatter settings dialog, the
// button and position icons, and the texts drawn on the plots.
//
// Thread safety: the ids are constants; EnsurePlotResources may run on any thread (once).
#pragma once

#include <qwl/wintypes.h>

namespace tessanlib::status {

// Scatter page.
inline constexpr qwl::UINT IDD_STATUS_SCATTER_WIDE = 3104;
inline constexpr qwl::UINT IDC_PLOT = 3054;
inline constexpr qwl::UINT IDC_ZOOM_IN = 3106;
inline constexpr qwl::UINT IDC_ZOOM_OUT = 3002;
inline constexpr qwl::UINT IDC_CLEAR = 3003;
inline constexpr qwl::UINT IDC_FIT = 3057;
inline constexpr qwl::UINT IDC_CENTER = 3058;
inline constexpr qwl::UINT IDC_SETTINGS = 3109;
inline constexpr qwl::UINT IDI_ZOOM_IN = 3456;
inline constexpr qwl::UINT IDI_ZOOM_OUT = 3457;
inline constexpr qwl::UINT IDI_CLEAR = 3458;
inline constexpr qwl::UINT IDI_FIT = 3459;
inline constexpr qwl::UINT IDI_CENTER = 3460;
inline constexpr qwl::UINT IDI_SETTINGS = 3449;
inline constexpr qwl::UINT IDI_POSITION = 3859;
inline constexpr qwl::UINT IDS_NORTH = 3169;

// Scatter settings dialog.
inline constexpr qwl::UINT IDD_SCATTER_SETTINGS = 3743;
inline constexpr qwl::UINT IDC_RANGE_LABEL = 3916;
inline constexpr qwl::UINT IDC_RANGE = 3628;
inline constexpr qwl::UINT IDC_MAX_POINTS_LABEL = 3917;
inline constexpr qwl::UINT IDC_MAX_POINTS = 3629;
inline constexpr qwl::UINT IDC_DRAW_LINES = 3584;

// Position-in-time page.
inline constexpr qwl::UINT IDD_STATUS_POSITION_IN_TIME_WIDE = 3117;
inline constexpr qwl::UINT IDC_GRAPH_1 = 3167;
inline constexpr qwl::UINT IDC_GRAPH_2 = 3168;
inline constexpr qwl::UINT IDC_GRAPH_3 = 3169;
inline constexpr qwl::UINT IDC_TIME_WINDOW = 3062;
inline constexpr qwl::UINT IDS_LATITUDE = 3215;
inline constexpr qwl::UINT IDS_LONGITUDE = 3217;
inline constexpr qwl::UINT IDS_ALTITUDE = 3218;
inline constexpr qwl::UINT IDS_METRES = 3220;
inline constexpr qwl::UINT IDS_AXIS_X = 3284;
inline constexpr qwl::UINT IDS_AXIS_Y = 3285;
inline constexpr qwl::UINT IDS_AXIS_Z = 3286;

// Attitude pages.
inline constexpr qwl::UINT IDC_COMPASS = 3099;
inline constexpr qwl::UINT IDC_TILT = 3100;

// Adds the templates, icons and strings to the library's module (once), after the sheet's own.
void EnsurePlotResources();

}  // namespace tessanlib::status
