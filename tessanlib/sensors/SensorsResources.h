// The resources of the pulse, event and frequency sheet: its pages' portrait and landscape
// templates, the caption icon and the texts.
//
// Thread safety: the ids are constants; EnsureSensorsResources may run on any thread (once).
#pragma once

#include <qwl/wintypes.h>

namespace tessanlib::sensors {

inline constexpr qwl::UINT IDS_PULSES_CAPTION = 3885;  // "Input & Output Pulses"
inline constexpr qwl::UINT IDI_PULSES = 3648;
inline constexpr qwl::UINT IDS_ON = 3143;
inline constexpr qwl::UINT IDS_OFF = 3144;
inline constexpr qwl::UINT IDS_PPS = 3975;
inline constexpr qwl::UINT IDS_EVENT = 3976;

// The tilt and compass indicators.
inline constexpr qwl::UINT IDS_HEADING = 3618;
inline constexpr qwl::UINT IDS_INCLINATION = 3620;
inline constexpr qwl::UINT IDS_DIR_N = 3169;
inline constexpr qwl::UINT IDS_DIR_NE = 3310;
inline constexpr qwl::UINT IDS_DIR_E = 3171;
inline constexpr qwl::UINT IDS_DIR_SE = 3311;
inline constexpr qwl::UINT IDS_DIR_S = 3170;
inline constexpr qwl::UINT IDS_DIR_SW = 3312;
inline constexpr qwl::UINT IDS_DIR_W = 3172;
inline constexpr qwl::UINT IDS_DIR_NW = 3313;
inline constexpr qwl::UINT IDS_MAG_FIELD = 3689;  // "Mag. Field: %u µT"
inline constexpr qwl::UINT IDS_CALIBRATION_REQUIRED = 3827;
inline constexpr qwl::UINT IDS_METRES = 3220;
inline constexpr qwl::UINT IDS_TILT = 3228;

inline constexpr qwl::UINT IDD_PPS = 3725;
inline constexpr qwl::UINT IDD_PPS_WIDE = 3728;
inline constexpr qwl::UINT IDD_EVENT = 3726;
inline constexpr qwl::UINT IDD_EVENT_WIDE = 3729;
inline constexpr qwl::UINT IDD_FRQ = 3727;
inline constexpr qwl::UINT IDD_FRQ_WIDE = 3730;

// The controls the pages share by id.
inline constexpr qwl::UINT IDC_ENABLE = 3811;
inline constexpr qwl::UINT IDC_EDIT1 = 3628;
inline constexpr qwl::UINT IDC_EDIT2 = 3629;
inline constexpr qwl::UINT IDC_EDIT3 = 3630;
inline constexpr qwl::UINT IDC_EDIT4 = 3631;
inline constexpr qwl::UINT IDC_LIST1 = 3664;
inline constexpr qwl::UINT IDC_LIST2 = 3665;
inline constexpr qwl::UINT IDC_CHECK2 = 3584;  // marked pulses, clock synchronisation
inline constexpr qwl::UINT IDC_TIED = 3717;
inline constexpr qwl::UINT IDC_EDGE_LABEL = 3875;
inline constexpr qwl::UINT IDC_TIME_LABEL = 3876;

// Pulse output page.
inline constexpr qwl::UINT IDC_PPS_PERIOD_LABEL = 3871;
inline constexpr qwl::UINT IDC_PPS_OFFSET_LABEL = 3873;
inline constexpr qwl::UINT IDC_PPS_MARKED_LABEL = 3874;
inline constexpr qwl::UINT IDC_PPS_MARKED_GROUP = 3885;
inline constexpr qwl::UINT IDC_PPS_PERIOD = IDC_EDIT1;
inline constexpr qwl::UINT IDC_PPS_OFFSET = IDC_EDIT3;
inline constexpr qwl::UINT IDC_PPS_MARKED_PERIOD = IDC_EDIT4;
inline constexpr qwl::UINT IDC_PPS_MARKED = IDC_CHECK2;

// Event input page.
inline constexpr qwl::UINT IDC_EVENT_SYNC_GROUP = 3877;
inline constexpr qwl::UINT IDC_EVENT_SYNC = IDC_CHECK2;
inline constexpr qwl::UINT IDC_EVENT_STATUS_LABEL = 3854;
inline constexpr qwl::UINT IDC_EVENT_REPEAT = 3599;
inline constexpr qwl::UINT IDC_EVENT_STATUS = IDC_EDIT1;

// External frequency page.
inline constexpr qwl::UINT IDC_FRQ_SOURCE_GROUP = 3878;
inline constexpr qwl::UINT IDC_FRQ_SOURCE_LABEL = 3879;
inline constexpr qwl::UINT IDC_FRQ_PARAMS_GROUP = 3880;
inline constexpr qwl::UINT IDC_FRQ_FREQUENCY_LABEL = 3881;
inline constexpr qwl::UINT IDC_FRQ_STATUS_LABEL = 3882;
inline constexpr qwl::UINT IDC_FRQ_AMPLITUDE_LABEL = 3883;
inline constexpr qwl::UINT IDC_FRQ_OSC_GROUP = 3884;
inline constexpr qwl::UINT IDC_FRQ_SOURCE = IDC_LIST1;
inline constexpr qwl::UINT IDC_FRQ_OSC = IDC_LIST2;
inline constexpr qwl::UINT IDC_FRQ_FREQUENCY = IDC_EDIT1;
inline constexpr qwl::UINT IDC_FRQ_STATUS = IDC_EDIT2;
inline constexpr qwl::UINT IDC_FRQ_AMPLITUDE = IDC_EDIT3;

// Adds the templates, the icon and the strings to the library's module (once).
void EnsureSensorsResources();

}  // namespace tessanlib::sensors
