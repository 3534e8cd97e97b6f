/*
 * Builds the sheet's page and dialog templates in code, as lists of controls placed in dialog
 * units, and registers them with the library module together with the strings and the icon. Each
 * template function starts from an empty dialog, appends its controls and returns the result by
 * value. Templates that exist in two widths take a flag and derive their positions from the width,
 * so one function serves both ids. The order of the list matters, since it decides the tab order
 * and which radio buttons form a group. Nothing reaches the module until EnsureTrackingResources
 * runs, which builds everything in one pass.
 */
#include "tessanlib/tracking/TrackingResources.h"

#include <qwl/dialogtemplate.h>
#include <qwl/drawnicon.h>
#include <qwl/resources.h>

#include <pellard/stringtable.h>

#include <QPainter>

#include "tessanlib/TessanLibApp.h"
#include "tessanlib/TessanLibStrings.h"

namespace tessanlib::tracking {

namespace {

using namespace qwl::tmpl;

// The rate text takes two integers in this order: the lower limit and the divisor. The upper
// limit, 5000, is part of the text itself, so a changed limit has to be changed here too.
const pellard::StringRow kTrackingResourcesStrings[] = {
    {IDS_TRACKING_CAPTION, L"Tracking & Positioning"},
    {IDS_ADV_RATE_RANGE, L"The update rate value should fall in range from %d to 5000. It also should be divisible by %d."},
    {IDS_ADV_SOFT_RESET, L"The changes will take effect after the receiver is soft reset. Proceed?"},
};

// A portrait page is as wide as the handheld's page area is with the platform's dialog font: a
// wider one is squeezed there, and what keeps its width or follows only part of the change leaves
// the page. The dialogs over the pages keep their own width.
constexpr int kNarrow = 134;
constexpr int kNarrowDialog = 160;
constexpr int kWide = 250;
// Height shared by the pages. Buttons at a page's foot are placed from it: 140 - 16 puts a 14 high
// button at 124 to 138, so the rows above have to end by 124. The dialogs over the pages pass
// heights of their own.
constexpr int kTrackingResourcesHeight = 140;

qwl::DialogTemplate TrackingResourcesPage(qwl::UINT id, const wchar_t* caption, int cx) {
  return qwl::tmpl::Dialog(id, cx, kTrackingResourcesHeight, caption, qwl::WS_CHILD | qwl::WS_CAPTION | qwl::DS_SETFONT);
}

// A control the window shows only when it applies.
qwl::ControlTemplate Hidden(qwl::ControlTemplate ct) {
  // ct is this function's own copy: the visible bit is cleared and the other styles, the size and
  // the id stay as built. The window has to show such a control itself.
  ct.style &= ~qwl::WS_VISIBLE;
  return ct;
}

// WS_GROUP starts a new radio group, and the buttons appended after it belong to that group until
// the next control with WS_GROUP. A set of radios therefore begins with FirstRadio and goes on
// with plain AutoRadioButton; a second WS_GROUP inside the set would stop its choices from
// excluding one another.
qwl::ControlTemplate FirstRadio(std::wstring_view text, int id, int x, int y, int cx) {
  return AutoRadioButton(text, id, x, y, cx, 10, qwl::WS_GROUP | qwl::WS_TABSTOP);
}

qwl::DialogTemplate TrackingResourcesGeneralTemplate() {
  qwl::DialogTemplate t = TrackingResourcesPage(IDD_TP_GENERAL, L"Positioning", kNarrow);
  auto& c = t.controls;
  c.push_back(GroupBox(L"Positioning Mode", IDC_GEN_MODE_GROUP, 2, 0, 66, 80, qwl::WS_GROUP));
  const wchar_t* modes[] = {L"Standalone", L"DGNSS", L"RTK Float", L"RTK Fixed", L"PPP", L"Aerolane\u2122"};
  // Captions and kModeButtons are matched by index, so both need the same six entries in the same
  // order. Rows are 11 apart: the last, i = 5, stands at 11 + 55 = 66 and ends at 76, inside the
  // group's 80.
  for (int i = 0; i < 6; ++i) {
    const int y = 11 + 11 * i;
    c.push_back(i == 0 ? FirstRadio(modes[i], int(kModeButtons[i]), 6, y, 58)
                       : AutoRadioButton(modes[i], int(kModeButtons[i]), 6, y, 58, 10));
  }
  c.push_back(GroupBox(L"DION", IDC_GEN_DION_GROUP, 70, 0, 62, 80, qwl::WS_GROUP));
  const wchar_t* dions[] = {L"Off", L"Local", L"Smooth", L"HD2 Base"};
  for (int i = 0; i < 4; ++i) {
    const int y = 11 + 11 * i;
    c.push_back(i == 0 ? FirstRadio(dions[i], int(kDionButtons[i]), 74, y, 54)
                       : AutoRadioButton(dions[i], int(kDionButtons[i]), 74, y, 54, 10));
  }
  c.push_back(GroupBox(L"Enable Solutions", IDC_GEN_SOLUTIONS_GROUP, 2, 82, 130, 40, qwl::WS_GROUP));
  c.push_back(AutoCheckBox(L"Standalone", IDC_GEN_SOL_SP, 6, 93, 62, 10, qwl::WS_GROUP | qwl::WS_TABSTOP));
  c.push_back(AutoCheckBox(L"DGNSS", IDC_GEN_SOL_CD, 6, 106, 62, 10));
  // Both RTK solutions start disabled, unlike the two check boxes beside them, and take no input
  // until the window enables them.
  c.push_back(AutoCheckBox(L"RTK Float", IDC_GEN_SOL_FLOAT, 70, 93, 58, 10, qwl::WS_TABSTOP | qwl::WS_DISABLED));
  c.push_back(AutoCheckBox(L"RTK Fixed", IDC_GEN_SOL_FIXED, 70, 106, 58, 10, qwl::WS_TABSTOP | qwl::WS_DISABLED));
  return t;
}

qwl::DialogTemplate Hd2Template() {
  qwl::DialogTemplate t = TrackingResourcesPage(IDD_TP_HD2, L"HD2", kNarrow);
  auto& c = t.controls;
  c.push_back(AutoCheckBox(L"HD2 Rover", IDC_HD2_ROVER, 6, 4, 122, 10));
  c.push_back(GroupBox(L"Antenna Separation", IDC_HD2_SEPARATION_GROUP, 2, 18, 130, 42));
  c.push_back(LText(L"Computed Value, m:", IDC_HD2_SEPARATION_LABEL, 6, 31, 70, 9));
  c.push_back(EditText(IDC_HD2_SEPARATION, 78, 29, 50, 12, qwl::ES_AUTOHSCROLL | qwl::ES_READONLY));
  c.push_back(AutoCheckBox(L"Save Computed Value", IDC_HD2_SAVE_SEPARATION, 6, 45, 122, 10));
  c.push_back(AutoCheckBox(L"Smoothing, radian", IDC_HD2_SMOOTHING, 6, 68, 70, 10));
  c.push_back(EditText(IDC_HD2_WEIGHT, 78, 67, 50, 12));
  return t;
}

qwl::DialogTemplate TrackingResourcesPppTemplate() {
  qwl::DialogTemplate t = TrackingResourcesPage(IDD_TP_PPP, L"PPP", kNarrow);
  auto& c = t.controls;
  c.push_back(LText(L"Correction Data Source:", IDC_PPP_SOURCE_LABEL, 6, 4, 122, 9));
  // A combo box's height includes its dropped list, as in Win32. Hence 14 + 60 = 74 runs past the
  // label at 32 without the closed box covering it.
  c.push_back(ComboBox(IDC_PPP_SOURCE, 6, 14, 122, 60));
  c.push_back(LText(L"Dynamics:", IDC_PPP_DYNAMICS_LABEL, 6, 32, 122, 9));
  c.push_back(ComboBox(IDC_PPP_DYNAMICS, 6, 42, 122, 60));
  c.push_back(AutoCheckBox(L"Integer Resolution", IDC_PPP_INT_RESOLUTION, 6, 62, 122, 10));
  c.push_back(Hidden(AutoCheckBox(L"Analyze QZSS Data Health Flag", IDC_PPP_ALERT_FLAG, 6, 76, 122, 10)));
  return t;
}

qwl::DialogTemplate AntennaTemplate(bool wide) {
  const int w = wide ? kWide : kNarrow;
  qwl::DialogTemplate t = TrackingResourcesPage(wide ? IDD_TP_ANTENNA_WIDE : IDD_TP_ANTENNA, L"Antenna", w);
  auto& c = t.controls;
  c.push_back(GroupBox(L"GNSS Antenna", IDC_ANT_GROUP, 2, 0, w - 4, 66));
  c.push_back(FirstRadio(L"Internal", IDC_ANT_INTERNAL, 6, 11, 80));
  c.push_back(AutoRadioButton(L"External", IDC_ANT_EXTERNAL, 6, 23, 80, 10));
  c.push_back(AutoRadioButton(L"Auto", IDC_ANT_AUTO, 6, 35, 80, 10));
  c.push_back(LText(L"Current Input:", IDC_ANT_CURRENT_LABEL, 10, 50, 52, 9, qwl::WS_GROUP));
  c.push_back(EditText(IDC_ANT_CURRENT, 64, 48, w - 80, 12, qwl::ES_AUTOHSCROLL | qwl::ES_READONLY));
  c.push_back(Hidden(AutoCheckBox(L"Activate Twin Antenna System", IDC_ANT_TWIN, 6, 70, w - 12, 10)));
  c.push_back(Hidden(LText(L"Marker to ARP Offset (ENH):", IDC_ANT_OFFSET_LABEL, 6, 86, w - 12, 9)));
  // The edit and its button share a row at any width: the edit ends at w - 26 and the button
  // covers w - 24 to w - 6. On the narrow page that is 6 to 108 and 110 to 128.
  c.push_back(Hidden(EditText(IDC_ANT_OFFSET, 6, 97, w - 32, 12, qwl::ES_AUTOHSCROLL | qwl::ES_READONLY)));
  c.push_back(Hidden(PushButton(L"...", IDC_ANT_OFFSET_EDIT, w - 24, 97, 18, 12)));
  return t;
}

// One row of an observables page: label and edit, the edit at editX.
void MaskRow(std::vector<qwl::ControlTemplate>& c, const wchar_t* label, int labelId, int editId, int y, int editX) {
  // The label sits 2 lower than the edit so that its text lines up with the text inside the edit's
  // frame, and it ends 2 before the edit: with editX = 88 the label covers 6 to 86 and the edit 88
  // to 128.
  c.push_back(LText(label, labelId, 6, y + 2, editX - 8, 9));
  c.push_back(EditText(editId, editX, y, 40, 12));
}

// The group width and the mask edits' column of an observables page.
struct ObsColumns {
  int group;
  int editX;
};
// Narrow gives a group of 130 and edits at 88, which end at 128, within the group's edge at 132.
// Wide gives 246 and 92: the extra width goes to the group, while the mask edits stay 40 wide.
constexpr ObsColumns ObsColumnsFor(bool wide) {
  return wide ? ObsColumns{kWide - 4, 92} : ObsColumns{kNarrow - 4, kNarrow - 46};
}

qwl::DialogTemplate ObsTemplate(bool wide) {
  qwl::DialogTemplate t = TrackingResourcesPage(wide ? IDD_TP_OBS_WIDE : IDD_TP_OBS, L"Obs", wide ? kWide : kNarrow);
  auto& c = t.controls;
  const ObsColumns k = ObsColumnsFor(wide);
  c.push_back(GroupBox(L"Elevation Mask, deg", IDC_OBS_ELEVATION_GROUP, 2, 0, k.group, 44));
  MaskRow(c, L"Satellites Tracking:", -1, IDC_OBS_TRACKING_MASK, 12, k.editX);
  MaskRow(c, L"Position Computation:", -1, IDC_OBS_POSITION_MASK, 27, k.editX);
  c.push_back(GroupBox(L"PDOP mask for position computation", IDC_OBS_PDOP_GROUP, 2, 48, k.group, 30));
  c.push_back(EditText(IDC_OBS_PDOP, 6, 60, k.group - 18, 12));
  return t;
}

// Shares the tracking and position mask ids with ObsTemplate and adds an RTK row. The single
// IDC_OBS_PDOP edit is replaced by a position and an RTK one, so code that handles PDOP must know
// which of the two templates its window was made from.
qwl::DialogTemplate ObsRtk3Template(bool wide) {
  qwl::DialogTemplate t =
      TrackingResourcesPage(wide ? IDD_TP_OBS_RTK3_WIDE : IDD_TP_OBS_RTK3, L"Obs", wide ? kWide : kNarrow);
  auto& c = t.controls;
  const ObsColumns k = ObsColumnsFor(wide);
  c.push_back(GroupBox(L"Elevation Mask, deg", IDC_OBS_ELEVATION_GROUP, 2, 0, k.group, 59));
  MaskRow(c, L"Satellites Tracking:", 3097, IDC_OBS_TRACKING_MASK, 12, k.editX);
  MaskRow(c, L"Position Computation:", 3098, IDC_OBS_POSITION_MASK, 27, k.editX);
  MaskRow(c, L"RTK Computation:", 3371, IDC_OBS_RTK_MASK, 42, k.editX);
  c.push_back(GroupBox(L"PDOP Mask", IDC_OBS_PDOP_GROUP, 2, 63, k.group, 44));
  if (wide) {
    // Side by side, each label over its edit in its half of the group: the halves share the
    // width the page gains.
    const int half = (k.group - 8) / 2;
    // With half = (246 - 8) / 2 = 119 the fields cover 6 to 123 and 127 to 244, inside the group's
    // edge at 248.
    c.push_back(LText(L"Position Computation:", int(IDC_OBS_POSITION_PDOP_LABEL), 6, 74, half - 2, 9));
    c.push_back(EditText(int(IDC_OBS_POSITION_PDOP), 6, 85, half - 2, 12));
    c.push_back(LText(L"RTK Computation:", int(IDC_OBS_RTK_PDOP_LABEL), 8 + half, 74, half - 2, 9));
    c.push_back(EditText(int(IDC_OBS_RTK_PDOP), 8 + half, 85, half - 2, 12));
  } else {
    MaskRow(c, L"Position Computation:", int(IDC_OBS_POSITION_PDOP_LABEL), int(IDC_OBS_POSITION_PDOP), 75, k.editX);
    MaskRow(c, L"RTK Computation:", int(IDC_OBS_RTK_PDOP_LABEL), int(IDC_OBS_RTK_PDOP), 90, k.editX);
  }
  return t;
}

qwl::DialogTemplate RtkTemplate(bool wide) {
  const int w = wide ? kWide : kNarrow;
  qwl::DialogTemplate t = TrackingResourcesPage(wide ? IDD_TP_RTK_WIDE : IDD_TP_RTK, L"RTK", w);
  auto& c = t.controls;
  c.push_back(GroupBox(L"RTK Mode", IDC_RTK_MODE_GROUP, 2, 0, w - 4, 56, qwl::WS_GROUP));
  c.push_back(FirstRadio(L"Delay", IDC_RTK_DELAY, 6, 11, 60));
  c.push_back(AutoRadioButton(L"Extrapolation", IDC_RTK_EXTRAPOLATION, 70, 11, wide ? 72 : w - 76, 10));
  c.push_back(LText(L"Extrapolation Time, s:", -1, 6, 26, 90, 9, qwl::WS_GROUP));
  c.push_back(EditText(IDC_RTK_EXTRAPOLATION_TIME, 98, 24, w - 104, 12));
  c.push_back(LText(L"Base Corrections Period, s:", -1, 6, 41, 90, 9));
  c.push_back(EditText(IDC_RTK_CORRECTIONS_PERIOD, 98, 39, w - 104, 12));
  const int half = (w - 6) / 2;
  const bool side = wide;  // on a wide screen the two lists stand side by side
  // Wide: half is 122, so the boxes cover 2 to 124 and 126 to 248 in one row at y 58. Narrow: each
  // box is 130 wide and the second, at y 86, ends at 112, above the Advanced button at 124.
  const int listW = side ? half : w - 4;
  c.push_back(GroupBox(L"Dynamics", IDC_RTK_DYNAMICS_GROUP, 2, 58, listW, 26));
  c.push_back(ComboBox(IDC_RTK_DYNAMICS, 6, 69, listW - 8, 60));
  const int fx = side ? 4 + half : 2;
  const int fy = side ? 58 : 86;
  c.push_back(GroupBox(L"Ambiguity Fixing Level", IDC_RTK_FIXING_GROUP, fx, fy, listW, 26));
  c.push_back(ComboBox(IDC_RTK_FIXING_LEVEL, fx + 4, fy + 11, listW - 8, 60));
  c.push_back(PushButton(L"Advanced", IDC_RTK_ADVANCED, w - 62, kTrackingResourcesHeight - 16, 60, 14));
  return t;
}

qwl::DialogTemplate KeldaTemplate(bool wide) {
  const int w = wide ? kWide : kNarrow;
  qwl::DialogTemplate t = TrackingResourcesPage(wide ? IDD_TP_KELDA_WIDE : IDD_TP_KELDA, L"Kelda", w);
  auto& c = t.controls;
  const int field = w - 88;
  c.push_back(GroupBox(L"Kelda Engine", IDC_KELDA_GROUP, 2, 0, w - 4, 54));
  c.push_back(AutoCheckBox(L"Enable Kelda", IDC_KELDA_ENABLE, 6, 11, wide ? 110 : w - 12, 10, qwl::WS_TABSTOP));
  // Beside the first check box when wide (6 to 116 and 120 to 230, both at y 11), below it at y 23
  // when narrow. The rows from 37 down keep their places in both widths.
  c.push_back(AutoCheckBox(L"Use L2 for VHD", IDC_KELDA_USE_L2, wide ? 120 : 6, wide ? 11 : 23, wide ? 110 : w - 12,
                           10, qwl::WS_TABSTOP));
  c.push_back(LText(L"Initialization Type:", IDC_KELDA_INIT_TYPE_LABEL, 6, 39, 76, 9));
  c.push_back(ComboBox(IDC_KELDA_INIT_TYPE, 84, 37, field, 60));
  c.push_back(GroupBox(L"Antenna Separation", IDC_KELDA_SEPARATION_GROUP, 2, 56, w - 4, 58));
  c.push_back(LText(L"Manual Value, m:", IDC_KELDA_MANUAL_LABEL, 6, 69, 76, 9));
  c.push_back(EditText(IDC_KELDA_MANUAL, 84, 67, field, 12));
  c.push_back(LText(L"Computed Value, m:", IDC_KELDA_COMPUTED_LABEL, 6, 84, 76, 9));
  c.push_back(EditText(IDC_KELDA_COMPUTED, 84, 82, field, 12, qwl::ES_AUTOHSCROLL | qwl::ES_READONLY));
  c.push_back(AutoCheckBox(L"Save Computed Value", IDC_KELDA_SAVE_COMPUTED, 6, 99, w - 12, 10, qwl::WS_TABSTOP));
  c.push_back(PushButton(L"Advanced", IDC_KELDA_ADVANCED, w - 62, kTrackingResourcesHeight - 16, 60, 14));
  return t;
}

qwl::DialogTemplate AdvancedKeldaTemplate(bool wide) {
  const int w = wide ? kWide : kNarrowDialog;
  qwl::DialogTemplate t = Dialog(wide ? IDD_TP_ADV_KELDA_WIDE : IDD_TP_ADV_KELDA, w, 150, L"Adv. Kelda");
  auto& c = t.controls;
  const int field = w - 88;
  // Captures c and field by reference, which holds because it is called only inside this function.
  // The labels share the id -1, so the same two captions can serve both groups; the ids of the
  // edits tell the angles from the shifts.
  auto angleRow = [&](const wchar_t* label, qwl::UINT id, int y) {
    c.push_back(LText(label, -1, 6, y + 2, 76, 9));
    c.push_back(EditText(id, 84, y, field, 12));
  };
  c.push_back(GroupBox(L"Initial Angles", IDC_AKD_ANGLES_GROUP, 2, 0, w - 4, 42));
  angleRow(L"Heading, deg:", IDC_AKD_HEADING, 11);
  angleRow(L"Inclination, deg:", IDC_AKD_INCLINATION, 26);
  c.push_back(GroupBox(L"Shifts", IDC_AKD_SHIFTS_GROUP, 2, 44, w - 4, 42));
  angleRow(L"Heading, deg:", IDC_AKD_HEADING_SHIFT, 55);
  angleRow(L"Inclination, deg:", IDC_AKD_INCLINATION_SHIFT, 70);
  c.push_back(GroupBox(L"Advanced", IDC_AKD_SWITCHES_GROUP, 2, 88, w - 4, 60));
  // Wide: two columns of 119 at x 6 and 125, with rows at 99 and 111. Narrow: one column of 148,
  // where row2 moves the second pair to 123 and 135, so that it ends at 145, inside the group's
  // edge at 148.
  const int half = wide ? (w - 12) / 2 : w - 12;
  const int col2 = wide ? 6 + half : 6;
  const int row2 = wide ? 0 : 24;
  c.push_back(AutoCheckBox(L"Save Line Biases", IDC_AKD_LINE_BIASES, 6, 99, half, 10, qwl::WS_TABSTOP));
  c.push_back(AutoCheckBox(L"Adjust Cable Difference", IDC_AKD_CABLE, 6, 111, half, 10, qwl::WS_TABSTOP));
  c.push_back(AutoCheckBox(L"Adaptive Smoothing", IDC_AKD_SMOOTHING, col2, 99 + row2, half, 10, qwl::WS_TABSTOP));
  c.push_back(AutoCheckBox(L"Heading Only", IDC_AKD_HEADING_ONLY, col2, 111 + row2, half, 10, qwl::WS_TABSTOP));
  return t;
}

qwl::DialogTemplate AdvancedRtkTemplate(bool wide) {
  const int w = wide ? kWide : kNarrowDialog;
  qwl::DialogTemplate t = Dialog(wide ? IDD_TP_ADV_RTK_WIDE : IDD_TP_ADV_RTK, w, 110, L"Adv. RTK");
  auto& c = t.controls;
  // The labels' column as wide as the longest, "Maximum Residual Value, mm:" (every control
  // follows the dialog's width): a narrow dialog squeezed onto the handheld's screen wraps it to
  // two lines.
  const int labelCx = 106, fieldX = 6 + labelCx + 2, field = w - fieldX - 4;
  // When narrow, the residual label grows from 9 to 17 high (58 to 75), its edit drops by 4 to
  // stand at the label's middle (60 to 72), and the AMP list moves down by the full 8, to 82. When
  // wide the same expressions add nothing.
  const int twoLines = wide ? 0 : 8;
  c.push_back(AutoCheckBox(L"VRS Mode", IDC_ARTK_VRS, 6, 6, w - 12, 10, qwl::WS_TABSTOP));
  c.push_back(LText(L"IF Baseline, m:", IDC_ARTK_IF_BASELINE_LABEL, 6, 24, labelCx, 9));
  c.push_back(EditText(IDC_ARTK_IF_BASELINE, fieldX, 22, field, 12));
  c.push_back(AutoCheckBox(L"Weighting Based On Residuals", IDC_ARTK_WEIGHT, 6, 40, w - 12, 10, qwl::WS_TABSTOP));
  c.push_back(LText(L"Maximum Residual Value, mm:", IDC_ARTK_MAX_RESIDUAL_LABEL, 6, 58, labelCx, 9 + twoLines));
  c.push_back(EditText(IDC_ARTK_MAX_RESIDUAL, fieldX, 56 + twoLines / 2, field, 12));
  c.push_back(LText(L"AMP Mode:", IDC_ARTK_AMP_MODE_LABEL, 6, 76 + twoLines, labelCx, 9));
  c.push_back(ComboBox(IDC_ARTK_AMP_MODE, fieldX, 74 + twoLines, field, 80));
  return t;
}

qwl::DialogTemplate BaseTemplate(bool wide) {
  const int w = wide ? kWide : kNarrow;
  qwl::DialogTemplate t = TrackingResourcesPage(wide ? IDD_TP_BASE_WIDE : IDD_TP_BASE, L"Base", w);
  auto& c = t.controls;
  c.push_back(GroupBox(L"Antenna Type", IDC_BASE_ANTENNA_GROUP, 2, 0, w - 4, 28));
  // CBS_DROPDOWN lets the user type a text that is not in the list. CBS_SORT keeps the list
  // alphabetical, so an entry's index is not the order in which it was added and can't serve as an
  // index into the list's source.
  c.push_back(ComboBox(IDC_BASE_ANTENNA, 6, 11, w - 12, 80, qwl::CBS_DROPDOWN | qwl::CBS_SORT | qwl::WS_TABSTOP));
  c.push_back(GroupBox(L"Base Station Coordinates", IDC_BASE_COORD_GROUP, 2, 30, w - 4, 80, qwl::WS_GROUP));
  c.push_back(FirstRadio(L"Antenna Reference Point", IDC_BASE_POINT_ARP, 6, 41, w - 12));
  c.push_back(EditText(IDC_BASE_ARP, 6, 53, w - 32, 12, qwl::ES_AUTOHSCROLL | qwl::ES_READONLY));
  c.push_back(PushButton(L"...", IDC_BASE_ARP_EDIT, w - 24, 53, 18, 12));
  // Continues the group FirstRadio opened above, across the edit and the button that stand
  // between. Giving either of those WS_GROUP would cut the pair apart and let both points be
  // chosen at once.
  c.push_back(AutoRadioButton(L"Phase Center L1", IDC_BASE_POINT_PC, 6, 71, w - 12, 10));
  c.push_back(EditText(IDC_BASE_PC, 6, 83, w - 32, 12, qwl::ES_AUTOHSCROLL | qwl::ES_READONLY));
  c.push_back(PushButton(L"...", IDC_BASE_PC_EDIT, w - 24, 83, 18, 12));
  c.push_back(AutoCheckBox(L"Detect Ionospheric Scintillations", IDC_BASE_IONODET, 6, 116, w - 12, 10,
                           qwl::WS_GROUP | qwl::WS_TABSTOP));
  return t;
}

qwl::DialogTemplate AdvTemplate(bool wide) {
  const int w = wide ? kWide : kNarrow;
  qwl::DialogTemplate t = TrackingResourcesPage(wide ? IDD_TP_ADV_WIDE : IDD_TP_ADV, L"Adv", w);
  auto& c = t.controls;
  if (wide) {
    // Each label over its edit in its half of the page: beside it, the label's text reached under
    // the edit, which grows from its left edge as the label does.
    const int half = (w - 6) / 2;
    c.push_back(LText(L"Raw meas. update rate, ms:", IDC_ADV_RAW_LABEL, 6, 4, half - 6, 9));
    c.push_back(EditText(IDC_ADV_RAW, 6, 14, half - 6, 12));
    c.push_back(LText(L"Position update rate, ms:", IDC_ADV_POS_LABEL, half + 6, 4, half - 6, 9));
    c.push_back(EditText(IDC_ADV_POS, half + 6, 14, half - 6, 12));
  } else {
    // On a narrow screen each label stands over its edit, both across the page, so all four
    // follow the page's width without one reaching over another.
    c.push_back(LText(L"Raw measurement update rate, ms:", IDC_ADV_RAW_LABEL, 6, 4, w - 12, 9));
    c.push_back(EditText(IDC_ADV_RAW, 6, 14, w - 12, 12));
    c.push_back(LText(L"Position update rate, ms:", IDC_ADV_POS_LABEL, 6, 30, w - 12, 9));
    c.push_back(EditText(IDC_ADV_POS, 6, 40, w - 12, 12));
  }
  // Everything below hangs on y. The rate edits end at 26 side by side and at 52 stacked, so the
  // list starts at 30 or 56; the last check box then ends at 93 or 119, clear of the button at
  // 124.
  const int y = wide ? 30 : 56;
  c.push_back(ComboBox(IDC_ADV_CODE, 6, y, w - 12, 60));
  // The longest text of the page: on a narrow screen its box takes the page's whole width, the
  // only room it fits in.
  c.push_back(AutoCheckBox(L"C/A carrier phase multipath reduction", IDC_ADV_CARRIER, wide ? 6 : 2, y + 17,
                           wide ? w - 12 : w - 2, 10, qwl::WS_TABSTOP));
  c.push_back(AutoCheckBox(L"Nightshift", IDC_ADV_NIGHTSHIFT, 6, y + 29, w - 12, 10, qwl::WS_TABSTOP));
  c.push_back(AutoCheckBox(L"Quartz Lock Loop", IDC_ADV_QLL, 6, y + 41, w - 12, 10, qwl::WS_TABSTOP));
  c.push_back(AutoCheckBox(L"Spoofing Detector", IDC_ADV_SPOOFING, 6, y + 53, w - 12, 10, qwl::WS_TABSTOP));
  c.push_back(PushButton(L"Anti-jamming", IDC_ADV_ANTI_JAMMING, w - 72, kTrackingResourcesHeight - 16, 70, 14));
  return t;
}

qwl::DialogTemplate AntiJammingTemplate(bool wide) {
  const int w = wide ? kWide : kNarrowDialog;
  qwl::DialogTemplate t = Dialog(wide ? IDD_ANTI_JAMMING_WIDE : IDD_ANTI_JAMMING, w, 90, L"Anti-Jamming Settings");
  auto& c = t.controls;
  c.push_back(LText(L"Anti-jamming:", -1, 6, 6, 56, 9));
  c.push_back(ComboBox(IDC_AJ_MODE, 64, 4, w - 70, 90));
  c.push_back(Hidden(GroupBox(L"GPS", IDC_AJ_GPS_GROUP, 2, 22, w - 4, 26)));
  c.push_back(Hidden(GroupBox(L"GLONASS", IDC_AJ_GLONASS_GROUP, 2, 52, w - 4, 26)));
  const wchar_t* names[] = {L"L1", L"L2", L"L5", L"L1", L"L2"};
  // Indexes 0 to 2 form the GPS row at y 33, 3 and 4 the GLONASS row at y 63, which starts again
  // at x 8: i = 4 gives column 1, x = 48. L1 and L2 occur twice as captions, so the id tells the
  // channels apart, and names must keep the order of kAjChannelBoxes.
  for (int i = 0; i < 5; ++i) {
    const int x = 8 + 40 * (i < 3 ? i : i - 3);
    const int y = i < 3 ? 33 : 63;
    c.push_back(Hidden(AutoCheckBox(names[i], int(kAjChannelBoxes[i]), x, y, 34, 10, qwl::WS_TABSTOP)));
  }
  return t;
}

// A dish on a mast: the sheet's caption icon.
void DrawTrackingIcon(QPainter& p, double u) {
  // Coordinates are multiples of u and lie between 1 and 15, so the drawing fits a 16 by 16 grid,
  // and the pen's width scales with it.
  p.setPen(QPen(QColor(0x33, 0x33, 0x33), 1.0 * u));
  p.setBrush(QColor(0xD0, 0xD0, 0xD0));
  // Qt counts these angles in sixteenths of a degree, counterclockwise from three o'clock.
  // Starting at 180 degrees and spanning 180 gives the lower half of the ellipse: a bowl with its
  // rim at y 6 and its bottom at y 11.
  p.drawChord(QRectF(2 * u, 1 * u, 12 * u, 10 * u), 180 * 16, 180 * 16);
  p.drawLine(QPointF(8 * u, 6 * u), QPointF(8 * u, 15 * u));
  p.drawLine(QPointF(5 * u, 15 * u), QPointF(11 * u, 15 * u));
}

}  // namespace

// The work is done by the initializer of a function-local static: C++ runs it once, and a thread
// that calls meanwhile waits until it has finished. It can therefore be called before each use of
// the resources, and later calls only check that the static is set.
void EnsureTrackingResources() {
  static const bool added = [] {
    pellard::RegisterStringTable(kModuleName, kTrackingResourcesStrings);
    // Find below depends on this call, so the two have to stay in this order. Should Find still
    // give null, the templates and the icon are left out, while the strings have already been
    // registered by name.
    g_TessanLibApp.GetModuleState();  // the module exists from here on
    qwl::ResourceModule* module = qwl::ResourceModule::Find(kModuleName);
    if (module) {
      module->AddTemplate(TrackingResourcesGeneralTemplate());
      module->AddTemplate(Hd2Template());
      module->AddTemplate(TrackingResourcesPppTemplate());
      for (const bool wide : {false, true}) {
        module->AddTemplate(AntennaTemplate(wide));
        module->AddTemplate(ObsTemplate(wide));
        module->AddTemplate(ObsRtk3Template(wide));
        module->AddTemplate(AdvancedRtkTemplate(wide));
        module->AddTemplate(RtkTemplate(wide));
        module->AddTemplate(KeldaTemplate(wide));
        module->AddTemplate(AdvancedKeldaTemplate(wide));
        module->AddTemplate(BaseTemplate(wide));
        module->AddTemplate(AdvTemplate(wide));
        module->AddTemplate(AntiJammingTemplate(wide));
      }
      module->AddIcon(IDI_TRACKING, qwl::DrawnIcon(&DrawTrackingIcon));
    }
    return true;
  }();
  (void)added;
}

}  // namespace tessanlib::tracking
