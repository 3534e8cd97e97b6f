/*
 * Holds the forms, strings and icon of the level and compass dialogs and the handheld tools pages,
 * and registers them with the library's module. A control row gives id, kind and text, then its
 * rectangles (x, y, width, height) in the first and second template, then its resizing in each. A
 * form joins two template ids and sizes to such a table. EnsureElcResources must run before a
 * dialog relies on these ids; the accessors return the constant forms without registering
 * anything.
 */
#include "tessanlib/sensors/ElcResources.h"

#include <qwl/drawnicon.h>
#include <qwl/resources.h>

#include <pellard/stringtable.h>

#include <QPainter>
#include <array>

#include "tessanlib/TessanLibApp.h"
#include "tessanlib/TessanLibStrings.h"

namespace tessanlib::sensors {

namespace {

using frequency::ControlKind;
using frequency::DialogForm;
using frequency::FormControl;
using frequency::FormFit;
using K = ControlKind;

// The first two numbers move a control and the last two stretch it, as shares of the extra width
// and height. With 20 units of extra width, kHalfRight shifts a button by 10 and kRight by 20.
constexpr FormFit kElcResourcesStay{0, 0, 0, 0}, kWiden{0, 0, 1, 0}, kFill{0, 0, 1, 1};
constexpr FormFit kHalfRight{0.5, 0, 0, 0}, kRight{1, 0, 0, 0}, kCorner{1, 1, 0, 0}, kBottomCentre{0.5, 1, 0, 0};
constexpr FormFit kElcResourcesHalf1{0, 0, 0.5, 0}, kHalf2{0.5, 0, 0.5, 0};

// One template (156 x 180) on every screen.
constexpr std::array<FormControl, 4> kElc = {{
    {IDC_ELC_ENABLE, K::Check, L"Enable ELC", {7, 7, 142, 12}, {7, 7, 142, 12}, kWiden, kWiden},
    {IDC_ELC_RANGE_LABEL, K::Label, L"Level Range, deg:", {7, 27, 76, 8}, {7, 27, 76, 8}, kWiden, kWiden},
    {IDC_ELC_RANGE, K::Edit, L"", {86, 25, 63, 12}, {86, 25, 63, 12}, kWiden, kWiden},
    {IDC_ELC_CALIBRATION, K::Button, L"Calibration", {43, 158, 70, 14}, {43, 158, 70, 14}, kBottomCentre,
     kBottomCentre},
}};
// Both templates have the same id and size, so the two halves of a row are equal. The Calibration
// button leaves 43 units on either side (43 + 70 + 43 = 156), and the half share in kBottomCentre
// keeps it centred as the window widens.
constexpr DialogForm kElcForm{IDD_ELC, IDD_ELC, 156, 180, 156, 180, L"Level & Compass", kElc};

// Portrait: each button under its date; wide: beside it.
constexpr std::array<FormControl, 11> kCalibration = {{
    {IDC_LEVEL_GROUP, K::Group, L"Level", {4, 4, 148, 52}, {4, 2, 200, 36}, kWiden, kWiden},
    {IDC_LEVEL_LABEL, K::Label, L"Last Calibration Time (UTC):", {10, 14, 136, 10}, {10, 11, 190, 10}, kWiden, kWiden},
    {IDC_LEVEL_DATE, K::ReadOnlyEdit, L"", {10, 25, 136, 12}, {10, 22, 130, 12}, kWiden, kWiden},
    {IDC_LEVEL_CALIBRATE, K::Button, L"Calibrate", {86, 39, 60, 14}, {144, 21, 56, 14}, kHalfRight, kRight},
    {IDC_COMPASS_GROUP, K::Group, L"Compass", {4, 60, 148, 98}, {4, 40, 200, 72}, kWiden, kWiden},
    {IDC_COMPASS_LABEL, K::Label, L"Last Calibration Time (UTC):", {10, 70, 136, 10}, {10, 49, 190, 10}, kWiden,
     kWiden},
    {IDC_COMPASS_DATE, K::ReadOnlyEdit, L"", {10, 81, 136, 12}, {10, 60, 130, 12}, kWiden, kWiden},
    {IDC_COMPASS_CALIBRATE, K::Button, L"Calibrate", {86, 95, 60, 14}, {144, 59, 56, 14}, kHalfRight, kRight},
    {IDC_ALIGNMENT_LABEL, K::Label, L"Last Alignment Time (UTC):", {10, 114, 136, 10}, {10, 76, 190, 10}, kWiden,
     kWiden},
    {IDC_ALIGNMENT_DATE, K::ReadOnlyEdit, L"", {10, 125, 136, 12}, {10, 87, 130, 12}, kWiden, kWiden},
    {IDC_ALIGNMENT_ALIGN, K::Button, L"Align", {86, 139, 60, 14}, {144, 86, 56, 14}, kHalfRight, kRight},
}};
// In the wide template a date ends at 10 + 130 = 140 and its button starts at 144. The date
// stretches by the full extra width and the button moves by the same amount, so the gap of 4
// stays.
constexpr DialogForm kCalibrationForm{
    IDD_ELC_CALIBRATION, IDD_ELC_CALIBRATION_WIDE, 156, 180, 208, 114, L"ELC Calibration", kCalibration};

// The state and the power button start as "Off" and "Power On", words that also stand in the
// string table, so a change of wording has to be made in both places.
constexpr std::array<FormControl, 9> kLumoReceiver = {{
    {IDC_LUMO_GROUP, K::Group, L"Internal GNSS Receiver Power Management", {3, 3, 149, 80}, {3, 3, 202, 48}, kFill,
     kFill},
    {0, K::Label, L"Current Power State:", {8, 15, 74, 8}, {8, 15, 84, 8}, kElcResourcesStay, kElcResourcesStay},
    {IDC_LUMO_STATE, K::CentredText, L"Off", {84, 15, 63, 8}, {94, 15, 106, 8}, kWiden, kWiden},
    {IDC_LUMO_POWER, K::Button, L"Power On", {8, 28, 139, 14}, {8, 30, 62, 15}, kWiden, kElcResourcesHalf1},
    {IDC_LUMO_RESET, K::Button, L"Reset the Receiver", {8, 46, 139, 14}, {72, 30, 64, 15}, kWiden, kHalf2},
    {IDC_LUMO_NVRAM, K::Button, L"Clear NVRAM", {8, 64, 139, 14}, {138, 30, 62, 15}, kWiden, kHalf2},
    {IDC_LUMO_FLAG1, K::Check, L"Turn power ON when connecting to the internal receiver", {5, 88, 147, 20},
     {5, 55, 200, 16}, kWiden, kWiden},
    {IDC_LUMO_FLAG2, K::Check, L"Turn power OFF when disconnecting from the internal receiver", {5, 111, 147, 20},
     {5, 74, 200, 16}, kWiden, kWiden},
    {IDC_LUMO_FLAG3, K::Check, L"Turn power OFF on exit", {5, 134, 147, 12}, {5, 93, 200, 12}, kWiden, kWiden},
}};
constexpr DialogForm kLumoReceiverForm{
    IDD_LUMO_RECEIVER, IDD_LUMO_RECEIVER_WIDE, 155, 165, 208, 114, L"Receiver", kLumoReceiver};

// Shares the receiver page's ids for the group, state, power button and check boxes. Two labels
// have id 0 here, so that id cannot single out a control.
constexpr std::array<FormControl, 9> kLumoModem = {{
    {IDC_LUMO_GROUP, K::Group, L"Internal Modem Power Management", {3, 3, 149, 62}, {3, 3, 202, 48}, kFill, kFill},
    {0, K::Label, L"Model:", {8, 15, 74, 8}, {8, 15, 84, 8}, kElcResourcesStay, kElcResourcesStay},
    {IDC_LUMO_MODEL, K::CentredText, L"", {84, 15, 63, 8}, {94, 15, 106, 8}, kWiden, kWiden},
    {0, K::Label, L"Current Power State:", {8, 27, 74, 8}, {8, 27, 84, 8}, kElcResourcesStay, kElcResourcesStay},
    {IDC_LUMO_STATE, K::CentredText, L"Off", {84, 27, 63, 8}, {94, 27, 106, 8}, kWiden, kWiden},
    {IDC_LUMO_POWER, K::Button, L"Power On", {8, 42, 139, 14}, {8, 39, 192, 10}, kWiden, kWiden},
    {IDC_LUMO_FLAG1, K::Check, L"Turn power ON when connecting to the internal modem", {5, 70, 147, 20},
     {5, 55, 200, 16}, kWiden, kWiden},
    {IDC_LUMO_FLAG2, K::Check, L"Turn power OFF when disconnecting from the internal modem", {5, 93, 147, 20},
     {5, 74, 200, 16}, kWiden, kWiden},
    {IDC_LUMO_FLAG3, K::Check, L"Turn power OFF on exit", {5, 116, 147, 12}, {5, 93, 200, 12}, kWiden, kWiden},
}};
constexpr DialogForm kLumoModemForm{IDD_LUMO_MODEM, IDD_LUMO_MODEM_WIDE, 155, 165, 208, 114, L"Modem", kLumoModem};

// The Calibrate button carries IDC_LUMO_POWER, so code handling that id must know which page it
// serves. In the first template the text ends at 3 + 140 = 143 and the button starts at 146; the
// text stretches while the button moves with the corner, which keeps the 3 units between them.
constexpr std::array<FormControl, 2> kLumoCompass = {{
    {IDC_LUMO_COMPASS, K::Label, L"Compass", {3, 3, 149, 140}, {3, 3, 202, 90}, kFill, kFill},
    {IDC_LUMO_POWER, K::Button, L"Calibrate", {92, 146, 60, 14}, {145, 96, 60, 14}, kCorner, kCorner},
}};
constexpr DialogForm kLumoCompassForm{
    IDD_LUMO_COMPASS, IDD_LUMO_COMPASS_WIDE, 155, 165, 208, 114, L"Compass", kLumoCompass};

constexpr std::array<FormControl, 1> kCompassCalibration = {{
    {IDC_COMPASS_CALIBRATION_TEXT, K::Label,
     L"Perform the compass calibration procedure according to the manual.\n\nThen press OK.", {7, 7, 142, 60},
     {7, 7, 142, 60}, kWiden, kWiden},
}};
constexpr DialogForm kCompassCalibrationForm{IDD_COMPASS_CALIBRATION, IDD_COMPASS_CALIBRATION, 156, 100, 156, 100,
                                             L"Compass Calibration", kCompassCalibration};

// The model rows follow kModemModelTexts, whose index is the model minus 2: model 5 is index 3, id
// 3245. Strings and forms are registered separately, so they may share a number: 3230 is the
// completion text here and also the wide receiver form.
const pellard::StringRow kElcResourcesStrings[] = {
    {IDS_ELC_NOT_SUPPORTED, L"The functionality is not supported by the connected hardware."},
    {IDS_CALIBRATION_HAS_FAILED, L"Calibration has failed."},
    {IDS_COMPASS_CALIBRATING, L"Compass is being calibrated."},
    {IDS_LEVEL_CALIBRATING, L"Level is being calibrated."},
    {IDS_COMPASS_ALIGNING, L"Compass is being aligned."},
    {IDS_HIMU_CAPTION, L"HIMU (Level & Compass)"},
    {IDS_ELC_NA, L"N/A"},
    {IDS_LUMO_TOOLS, L"HVL Tools"},
    {IDS_LUMO_ON, L"On"},
    {IDS_LUMO_OFF, L"Off"},
    {IDS_LUMO_POWER_ON, L"Power On"},
    {IDS_LUMO_POWER_OFF, L"Power Off"},
    {kModemModelTexts[0], L"Wavecom Q26"},
    {kModemModelTexts[1], L"Wavecom Q24"},
    {kModemModelTexts[2], L"Cinterion HC28"},
    {kModemModelTexts[3], L"Cinterion HC25"},
    {kModemModelTexts[4], L"Cinterion HC28J"},
    {kModemModelTexts[5], L"Wavecom Q26 Elite"},
    {IDS_COMPASS_CALIBRATION_DONE, L"Calibration completed successfully."},
    {IDS_COMPASS_CALIBRATION_RETRY, L"Calibration failed. Try again?"},
};

// A bubble level over a compass needle.
void DrawElcIcon(QPainter& p, double u) {
  // Lengths are multiples of u around the centre (8, 8). The ring runs from 1.5 to 14.5 and half
  // its pen adds 0.6 outside, so at u = 2 the drawing spans 1.8 to 30.2.
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(QColor(0x20, 0x20, 0x20), 1.2 * u));
  p.setBrush(Qt::NoBrush);
  p.drawEllipse(QRectF(1.5 * u, 1.5 * u, 13 * u, 13 * u));
  const QPointF north[] = {{8 * u, 2.5 * u}, {10 * u, 8 * u}, {6 * u, 8 * u}};
  // The needle has no outline: its halves share the base from 6 to 10 at height 8, and a pen would
  // draw a line across it.
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0xE0, 0, 0));
  p.drawPolygon(north, 3);
  const QPointF south[] = {{8 * u, 13.5 * u}, {10 * u, 8 * u}, {6 * u, 8 * u}};
  p.setBrush(QColor(0x20, 0x20, 0x20));
  p.drawPolygon(south, 3);
}

}  // namespace

const DialogForm& ElcForm() {
  return kElcForm;
}
const DialogForm& ElcCalibrationForm() {
  return kCalibrationForm;
}
const DialogForm& LumoReceiverForm() {
  return kLumoReceiverForm;
}
const DialogForm& LumoModemForm() {
  return kLumoModemForm;
}
const DialogForm& LumoCompassForm() {
  return kLumoCompassForm;
}
const DialogForm& CompassCalibrationForm() {
  return kCompassCalibrationForm;
}

void EnsureElcResources() {
  // The initialiser of a local static runs once, and concurrent callers wait until it has
  // finished. If it throws, the next call starts it again.
  static const bool added = [] {
    pellard::RegisterStringTable(kModuleName, kElcResourcesStrings);
    g_TessanLibApp.GetModuleState();  // the module exists from here on
    // Without a module the forms and icon are left out, and as true is stored anyway, later calls
    // do not try again.
    if (qwl::ResourceModule* module = qwl::ResourceModule::Find(kModuleName)) {
      for (const DialogForm* form : {&kElcForm, &kCalibrationForm, &kLumoReceiverForm, &kLumoModemForm,
                                     &kLumoCompassForm, &kCompassCalibrationForm}) {
        frequency::AddForm(*module, *form);
      }
      // An icon already present under this id is kept.
      if (!module->FindIcon(IDI_ELC)) module->AddIcon(IDI_ELC, qwl::DrawnIcon(&DrawElcIcon));
    }
    return true;
  }();
  (void)added;
}

}  // namespace tessanlib::sensors
