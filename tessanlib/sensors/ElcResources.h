// The resources of the level and compass dialogs and of the handheld tools sheet: their forms
// (each control's place in both templates and its resizing in one table), the caption icon and
// the texts.
//
// Thread safety: the ids and forms are constants; EnsureElcResources may run on any thread (once).
#pragma once

#include <qwl/wintypes.h>

#include "tessanlib/modems/frequency/FrequencyForms.h"

namespace tessanlib::sensors {

// The level and compass dialog.
inline constexpr qwl::UINT IDD_ELC = 3487;
inline constexpr qwl::UINT IDI_ELC = 3649;
inline constexpr qwl::UINT IDC_ELC_ENABLE = 3539;
inline constexpr qwl::UINT IDC_ELC_RANGE_LABEL = 3566;
inline constexpr qwl::UINT IDC_ELC_RANGE = 3565;
inline constexpr qwl::UINT IDC_ELC_CALIBRATION = 3599;

// The calibration dialog.
inline constexpr qwl::UINT IDD_ELC_CALIBRATION = 3666;
inline constexpr qwl::UINT IDD_ELC_CALIBRATION_WIDE = 3667;
inline constexpr qwl::UINT IDC_LEVEL_GROUP = 3554;
inline constexpr qwl::UINT IDC_LEVEL_LABEL = 3556;
inline constexpr qwl::UINT IDC_LEVEL_DATE = 3546;
inline constexpr qwl::UINT IDC_LEVEL_CALIBRATE = 3552;
inline constexpr qwl::UINT IDC_COMPASS_GROUP = 3553;
inline constexpr qwl::UINT IDC_COMPASS_LABEL = 3555;
inline constexpr qwl::UINT IDC_COMPASS_DATE = 3545;
inline constexpr qwl::UINT IDC_COMPASS_CALIBRATE = 3551;
inline constexpr qwl::UINT IDC_ALIGNMENT_LABEL = 3557;
inline constexpr qwl::UINT IDC_ALIGNMENT_DATE = 3547;
inline constexpr qwl::UINT IDC_ALIGNMENT_ALIGN = 3558;
// The need mark of the shared icon library.
inline constexpr qwl::UINT IDI_NEEDED = 120;

inline constexpr qwl::UINT IDS_ELC_NOT_SUPPORTED = 3342;
inline constexpr qwl::UINT IDS_CALIBRATION_HAS_FAILED = 3660;
inline constexpr qwl::UINT IDS_COMPASS_CALIBRATING = 3664;
inline constexpr qwl::UINT IDS_LEVEL_CALIBRATING = 3665;
inline constexpr qwl::UINT IDS_COMPASS_ALIGNING = 3985;
inline constexpr qwl::UINT IDS_HIMU_CAPTION = 3854;
inline constexpr qwl::UINT IDS_ELC_NA = 3584;

// The handheld tools sheet.
inline constexpr qwl::UINT IDS_LUMO_TOOLS = 3226;
inline constexpr qwl::UINT IDD_LUMO_RECEIVER = 3098;
inline constexpr qwl::UINT IDD_LUMO_RECEIVER_WIDE = 3230;
inline constexpr qwl::UINT IDD_LUMO_MODEM = 3228;
inline constexpr qwl::UINT IDD_LUMO_MODEM_WIDE = 3231;
inline constexpr qwl::UINT IDD_LUMO_COMPASS = 3113;
inline constexpr qwl::UINT IDD_LUMO_COMPASS_WIDE = 3229;
inline constexpr qwl::UINT IDD_COMPASS_CALIBRATION = 3115;
inline constexpr qwl::UINT IDC_LUMO_POWER = 3001;
inline constexpr qwl::UINT IDC_LUMO_NVRAM = 3002;
inline constexpr qwl::UINT IDC_LUMO_RESET = 3003;
inline constexpr qwl::UINT IDC_LUMO_STATE = 3025;
inline constexpr qwl::UINT IDC_LUMO_FLAG1 = 3026;
inline constexpr qwl::UINT IDC_LUMO_FLAG2 = 3027;
inline constexpr qwl::UINT IDC_LUMO_FLAG3 = 3028;
inline constexpr qwl::UINT IDC_LUMO_GROUP = 3029;
inline constexpr qwl::UINT IDC_LUMO_MODEL = 3030;
inline constexpr qwl::UINT IDC_LUMO_COMPASS = 3099;
inline constexpr qwl::UINT IDC_COMPASS_CALIBRATION_TEXT = 3101;
inline constexpr qwl::UINT IDS_LUMO_ON = 3143;
inline constexpr qwl::UINT IDS_LUMO_OFF = 3144;
inline constexpr qwl::UINT IDS_LUMO_POWER_ON = 3145;
inline constexpr qwl::UINT IDS_LUMO_POWER_OFF = 3146;
// The internal modem's models 2 to 7, in order.
inline constexpr qwl::UINT kModemModelTexts[] = {3242, 3243, 3244, 3245, 3431, 3432};
inline constexpr qwl::UINT IDS_COMPASS_CALIBRATION_DONE = 3230;
inline constexpr qwl::UINT IDS_COMPASS_CALIBRATION_RETRY = 3229;

const frequency::DialogForm& ElcForm();
const frequency::DialogForm& ElcCalibrationForm();
const frequency::DialogForm& LumoReceiverForm();
const frequency::DialogForm& LumoModemForm();
const frequency::DialogForm& LumoCompassForm();
const frequency::DialogForm& CompassCalibrationForm();

// Adds the forms, the icon and the strings to the library's module (once).
void EnsureElcResources();

}  // namespace tessanlib::sensors
