// The resources of the satellite list and sky plot pages: their templates, the hour buttons'
// icons and the strings the two pages and the satellite tooltip show.
//
// Thread safety: the ids are constants; EnsureSatelliteViewResources may run on any thread (once).
#pragma once

#include <qwl/wintypes.h>

namespace tessanlib::status {

// Satellite list page.
inline constexpr qwl::UINT IDC_SATLIST_LIST = 3031;

// Sky plot page (portrait 3102, landscape 3636).
inline constexpr qwl::UINT IDD_STATUS_SKYPLOT_WIDE = 3636;
inline constexpr qwl::UINT IDC_SKY_PLOT = 3054;
inline constexpr qwl::UINT IDC_SKY_SLIDER = 3044;
inline constexpr qwl::UINT IDC_SKY_HOUR_BACK = 3456;
inline constexpr qwl::UINT IDC_SKY_HOUR_FORWARD = 3457;
inline constexpr qwl::UINT IDI_SKY_BACK = 3645;
inline constexpr qwl::UINT IDI_SKY_FORWARD = 3646;
inline constexpr qwl::UINT IDI_SKY_BACK_WIDE = 3647;
inline constexpr qwl::UINT IDI_SKY_FORWARD_WIDE = 3638;

// Strings.
inline constexpr qwl::UINT IDS_SKY_NORTH = 3169;
inline constexpr qwl::UINT IDS_SKY_TIME = 3271;
inline constexpr qwl::UINT IDS_SKY_SHOW_ORBITS = 3711;
inline constexpr qwl::UINT IDS_SKY_PLANNING_MODE = 3712;
inline constexpr qwl::UINT IDS_SKY_PLANNING_CAPTION = 3713;
inline constexpr qwl::UINT IDS_SV_SCINTILLATION = 3831;

// Adds the templates, icons and strings to the library's module (once).
void EnsureSatelliteViewResources();

}  // namespace tessanlib::status
