// The frequency editors' resources in the kernel library's module: template, control and string
// ids, the dialog forms and their strings.
//
// Thread safety: constants; EnsureFrequencyResources may run on any thread (once).
#pragma once

#include <qwl/wintypes.h>

#include <pellard/ustring.h>

#include "tessanlib/modems/frequency/FrequencyForms.h"

namespace tessanlib::frequency {

// Templates.
inline constexpr qwl::UINT IDD_CCF = 3393, IDD_CCF_WIDE = 3394;
inline constexpr qwl::UINT IDD_DCF = 3395, IDD_DCF_WIDE = 3396;
inline constexpr qwl::UINT IDD_CCF_ENTRY = 3397, IDD_CCF_ENTRY_WIDE = 3398;
inline constexpr qwl::UINT IDD_DCF_ENTRY = 3399, IDD_DCF_ENTRY_WIDE = 3400;
inline constexpr qwl::UINT IDD_DCF_ENTRY_MULTI = 3446, IDD_DCF_ENTRY_MULTI_WIDE = 3447;
inline constexpr qwl::UINT IDD_CHANNELS_LIST = 3368;
inline constexpr qwl::UINT IDD_MCF = 3468, IDD_MCF_WIDE = 3469;
inline constexpr qwl::UINT IDD_MCF_ENTRY = 3470, IDD_MCF_ENTRY_WIDE = 3471;
inline constexpr qwl::UINT IDD_RCLF = 3675, IDD_RCLF_WIDE = 3676;
inline constexpr qwl::UINT IDD_DCLF = 3677, IDD_DCLF_WIDE = 3678;
inline constexpr qwl::UINT IDD_DCLF_ENTRY_MULTI = 3679, IDD_DCLF_ENTRY_MULTI_WIDE = 3680;
inline constexpr qwl::UINT IDD_DCLF_ENTRY = 3681, IDD_DCLF_ENTRY_WIDE = 3682;
inline constexpr qwl::UINT IDD_RCLF_ENTRY = 3683, IDD_RCLF_ENTRY_WIDE = 3684;

// Controls.
inline constexpr qwl::UINT IDC_DCF_ADD = 3001;
inline constexpr qwl::UINT IDC_CCF_EDIT = 3002;
inline constexpr qwl::UINT IDC_FREQUENCY = 3077;
inline constexpr qwl::UINT IDC_CHANNEL_NUMBER = 3079;
inline constexpr qwl::UINT IDC_SPACING_COMBO = 3078;  // the DCF entry's spacing list
inline constexpr qwl::UINT IDC_END_FREQUENCY = 3078;  // the CCF entry's end frequency
inline constexpr qwl::UINT IDC_CCF_LIST = 3109;
inline constexpr qwl::UINT IDC_SAVE = 3215;
inline constexpr qwl::UINT IDC_LOAD = 3216;
inline constexpr qwl::UINT IDC_CHANNELS_GROUP = 3281;
inline constexpr qwl::UINT IDC_POWER = 3314;
inline constexpr qwl::UINT IDC_DCF_EDIT = 3332;
inline constexpr qwl::UINT IDC_SPACING_25 = 3333, IDC_SPACING_12_5 = 3334, IDC_SPACING_20 = 3335;
inline constexpr qwl::UINT IDC_CCF_ADD = 3328, IDC_CCF_DELETE = 3329, IDC_BANDS_GROUP = 3330;
inline constexpr qwl::UINT IDC_BAND_GROUP = 3336, IDC_START_LABEL = 3337, IDC_END_LABEL = 3338;
inline constexpr qwl::UINT IDC_SPACING_GROUP = 3339, IDC_POWER_GROUP = 3340, IDC_FREQUENCY_GROUP = 3341;
inline constexpr qwl::UINT IDC_DCF_DELETE = 3344;
inline constexpr qwl::UINT IDC_DCF_LIST = 3368;
inline constexpr qwl::UINT IDC_FREQUENCY_LIST = 3368;
inline constexpr qwl::UINT IDC_START_FREQUENCY = 3405;
inline constexpr qwl::UINT IDC_CALLSIGN = 3461, IDC_CALLSIGN_GROUP = 3462;
inline constexpr qwl::UINT IDC_NUMBER_GROUP = 3342;
inline constexpr qwl::UINT IDC_TX_GROUP = 3558, IDC_TX_FREQUENCY = 3559, IDC_RX_FREQUENCY = 3560, IDC_RX_GROUP = 3561;
inline constexpr qwl::UINT IDC_FCS = 3584;
inline constexpr qwl::UINT IDC_DEFAULT_EDIT = 3599;
inline constexpr qwl::UINT IDC_SERIAL = 3628;
inline constexpr qwl::UINT IDC_DEFAULT_CHANNEL = 3675, IDC_DEFAULT_GROUP = 3676, IDC_SERIAL_GROUP = 3677;
inline constexpr qwl::UINT IDC_FCS_GROUP = 3678;
inline constexpr qwl::UINT IDC_SPACING_6_25 = 3797, IDC_SPACING_10 = 3798;

// The light radio's spacing boxes in the order they are shown, with their spacing codes.
struct SpacingBox {
  qwl::UINT id;
  int code;
};
inline constexpr SpacingBox kClfSpacingBoxes[] = {
    {IDC_SPACING_25, 0}, {IDC_SPACING_12_5, 1}, {IDC_SPACING_6_25, 4}, {IDC_SPACING_20, 2}, {IDC_SPACING_10, 3}};

// Strings.
enum EFrequencyString : qwl::UINT {
  IDS_FILE_INVALID = 3289,
  IDS_MCF_FILTER = 3477,
  IDS_CONFIRM_DELETION = 3299,
  IDS_CCF_FILTER = 3453,
  IDS_FILE_SAVED = 3454,
  IDS_DCF_FILTER = 3456,
  IDS_COL_START = 3527,
  IDS_COL_END = 3528,
  IDS_COL_SPACINGS = 3529,
  IDS_COL_MAX_POWER = 3530,
  IDS_COL_FREQUENCY = 3531,
  IDS_COL_SPACING = 3532,
  IDS_CHANNEL_DUPLICATE = 3533,
  IDS_COL_NUMBER = 3602,
  IDS_CCF_LIMIT = 3607,
  IDS_SPACING_NEEDED = 3608,
  IDS_BAND_DUPLICATE = 3609,
  IDS_SPACING_MISSING = 3611,
  IDS_POWER_MISSING = 3612,
  IDS_COL_TX = 3669,
  IDS_COL_RX = 3670,
  IDS_UNDEFINED = 3710,
  IDS_DCLF_FILTER = 3835,
  IDS_RCLF_BAND_LIMIT = 3836,
  IDS_RCLF_FILTER = 3837,
  IDS_BAND_REVERSED = 3859,
  IDS_DEFAULT_CHANNEL_OUTSIDE = 3860,
  IDS_OFF_GRID = 3863,
  IDS_DCLF_CHANNEL_LIMIT = 3864,
  IDS_COL_POWER = 3971,
  IDS_DISCARD_CHANGES = 3972,
};

const DialogForm& DcfForm();
const DialogForm& DcfEntryForm();
const DialogForm& DcfEntryMultiForm();
const DialogForm& CcfForm();
const DialogForm& CcfEntryForm();
const DialogForm& McfForm();
const DialogForm& McfEntryForm();
const DialogForm& RclfForm();
const DialogForm& RclfEntryForm();
const DialogForm& DclfForm();
const DialogForm& DclfEntryForm();
const DialogForm& DclfEntryMultiForm();
// A word shown as it is, through the translator ("MHz", "kHz", "mW").
pellard::ustring Translated(const wchar_t* unit);

// Adds the templates and strings to the library's module (once).
void EnsureFrequencyResources();
// The template id, after making sure the templates are in the module.
qwl::UINT FrequencyTemplate(qwl::UINT id);
// The library's string, translated.
pellard::ustring FrequencyText(qwl::UINT id);

}  // namespace tessanlib::frequency
