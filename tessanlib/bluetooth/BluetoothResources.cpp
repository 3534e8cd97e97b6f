/*
 * Builds the dialog templates, strings and icon of the Bluetooth windows in code and registers
 * them with the library's module. ModuleRows lays out the name, PIN and address block, which three
 * of the template functions place and then extend with their own controls. Positions are dialog
 * units, computed from the dialog's width. EnsureBluetoothResources runs all the builders once,
 * and the windows call it before their base class is constructed with a template or string id.
 */
#include "tessanlib/bluetooth/BluetoothResources.h"

#include <qwl/dialogtemplate.h>
#include <qwl/drawnicon.h>
#include <qwl/resources.h>

#include <pellard/stringtable.h>

#include <QPainter>
#include <QPainterPath>

#include "tessanlib/TessanLibApp.h"
#include "tessanlib/TessanLibStrings.h"

namespace tessanlib::bluetooth {

namespace {

using namespace qwl::tmpl;

const pellard::StringRow kBluetoothResourcesStrings[] = {
    {IDS_POWER_UNREADABLE,
     L"The transmit power could not be read from the receiver, so it cannot be changed here."},
    {IDS_BLUETOOTH_CAPTION, L"Bluetooth"},
    {IDS_BAD_NAME, L"Bluetooth name contains inadmissible symbols"},
    {IDS_BAD_PIN, L"Bluetooth PIN contains inadmissible symbols"},
};

// The sheet's pages are child windows; their template caption supplies the text of the tab. The
// other dialogs leave the style to the default of Dialog.
constexpr qwl::DWORD kBluetoothResourcesPageStyle = qwl::WS_CHILD | qwl::WS_CAPTION | qwl::DS_SETFONT;
constexpr qwl::DWORD kBluetoothResourcesReadOnly = qwl::ES_AUTOHSCROLL | qwl::ES_READONLY;
// The edit starts masked, which matches a Show box that starts unticked.
constexpr qwl::DWORD kMasked = qwl::ES_AUTOHSCROLL | qwl::ES_PASSWORD | qwl::WS_TABSTOP;

// A label left of its edit, one row of a form.
void BluetoothResourcesRow(qwl::DialogTemplate& t, const wchar_t* label, qwl::UINT labelId, qwl::UINT editId, int x, int y, int w,
         qwl::DWORD style = qwl::ES_AUTOHSCROLL | qwl::WS_TABSTOP) {
  // The label is 44 wide and the edit starts 46 to the right, leaving a gap of 2. For x = 10 and w
  // = 114 the edit runs from 56 to 124. The label sits 2 lower to line up with the text inside the
  // edit.
  t.controls.push_back(LText(label, int(labelId), x, y + 2, 44, 8));
  t.controls.push_back(EditText(int(editId), x + 46, y, w - 46, 13, style));
}

// Name, PIN with its Show box and address, in a "Parameters" group from y down; the bottom.
int ModuleRows(qwl::DialogTemplate& t, int y, int w) {
  // The group box is the first control added here. Callers that enlarge it through controls[0]
  // rely on that, and on having added nothing before calling ModuleRows.
  t.controls.push_back(GroupBox(L"Parameters", int(IDC_BT_PARAMS_GROUP), 4, y, w - 8, 72));
  BluetoothResourcesRow(t, L"Name:", IDC_BT_NAME_LABEL, IDC_BT_NAME, 10, y + 12, w - 20);
  BluetoothResourcesRow(t, L"PIN:", IDC_BT_PIN_LABEL, IDC_BT_PIN, 10, y + 28, w - 20, kMasked);
  // The 56 is the row's x of 10 plus 46, so the box stands under the PIN edit. It covers y + 43 to
  // y + 53, between the PIN edit's end at y + 41 and the address row at y + 55.
  t.controls.push_back(AutoCheckBox(L"Show", int(IDC_BT_SHOW_PIN), 56, y + 43, w - 66, 10));
  BluetoothResourcesRow(t, L"Address:", IDC_BT_ADDRESS_LABEL, IDC_BT_ADDRESS, 10, y + 55, w - 20, kBluetoothResourcesReadOnly);
  return y + 72;
}

// One dialog in two shapes, each under its own id with the same control ids, so the same dialog
// code can serve both.
qwl::DialogTemplate VelskTemplate(bool wide) {
  const int w = wide ? 240 : 155;
  qwl::DialogTemplate t = Dialog(wide ? IDD_BT_VELSK_WIDE : IDD_BT_VELSK, w, wide ? 120 : 180, L"Bluetooth");
  // ModuleRows returns 76 here. The group grows from 72 to 88 and so ends at 92, which encloses
  // the version row from 76 to 89; the check boxes then start at 98.
  int y = ModuleRows(t, 4, w);
  // The group grows by the version row.
  t.controls[0].cy += 16;
  BluetoothResourcesRow(t, L"F/W Version:", IDC_BT_FW_VERSION_LABEL, IDC_BT_FW_VERSION, 10, y, w - 20, kBluetoothResourcesReadOnly);
  y += 22;
  if (wide) {
    // In the wide shape w / 2 is 120: this box covers 6 to 118 and the next one 122 to 234.
    t.controls.push_back(AutoCheckBox(L"Multiplexing Mode", int(IDC_BT_MUX), 6, y, w / 2 - 8, 10));
    t.controls.push_back(AutoCheckBox(L"Bluetooth Power", int(IDC_BT_POWER), w / 2 + 2, y, w / 2 - 8, 10));
  } else {
    t.controls.push_back(AutoCheckBox(L"Multiplexing Mode", int(IDC_BT_MUX), 6, y, w - 12, 10));
    t.controls.push_back(AutoCheckBox(L"Bluetooth Power", int(IDC_BT_POWER), 6, y + 14, w - 12, 10));
  }
  return t;
}

qwl::DialogTemplate LinuxTemplate() {
  constexpr int w = 134;
  qwl::DialogTemplate t = Dialog(IDD_BT_LINUX, w, 140, L"General", kBluetoothResourcesPageStyle);
  t.controls.push_back(AutoCheckBox(L"Enable", int(IDC_BT_ENABLE), 6, 4, w - 12, 10));
  // The Enable box is controls[0] here, so the group must not be resized by that index as the
  // other templates do.
  ModuleRows(t, 18, w);
  return t;
}

qwl::DialogTemplate RyvexTemplate() {
  constexpr int w = 134;
  qwl::DialogTemplate t = Dialog(IDD_BT_RYVEX, w, 140, L"Ryvex\u2122", kBluetoothResourcesPageStyle);
  int y = ModuleRows(t, 4, w);
  t.controls[0].cy += 16;
  t.controls.push_back(LText(L"Service:", int(IDC_BT_SERVICE_LABEL), 10, y + 2, 44, 8));
  // The height of 60 includes the drop-down list, not just the closed box.
  t.controls.push_back(ComboBox(int(IDC_BT_SERVICE), 56, y, w - 66, 60));
  // Shown once the page has read the module.
  t.controls.push_back(PushButton(L"BT Power", int(IDC_BT_POWER_BUTTON), w / 2 - 25, y + 22, 50, 14, qwl::WS_TABSTOP));
  // back() is the button just added, so nothing may be inserted between the two statements.
  t.controls.back().style &= ~qwl::WS_VISIBLE;
  return t;
}

qwl::DialogTemplate RoverTemplate() {
  constexpr int w = 134;
  qwl::DialogTemplate t = Dialog(IDD_BT_ROVER, w, 140, L"Client", kBluetoothResourcesPageStyle);
  t.controls.push_back(AutoCheckBox(L"Enable", int(IDC_ROVER_ENABLE), 6, 4, w - 12, 10));
  t.controls.push_back(GroupBox(L"Settings of the Base", int(IDC_ROVER_GROUP), 4, 18, w - 8, 88));
  // The address takes the group's width: its 17 characters do not fit beside a label.
  t.controls.push_back(LText(L"Address:", int(IDC_ROVER_ADDRESS_LABEL), 10, 30, 44, 8));
  // With w = 134 the edit ends at 100 and the browse button covers 102 to 124, the same right edge
  // as the PIN edit below.
  t.controls.push_back(EditText(int(IDC_ROVER_ADDRESS), 10, 40, w - 44, 13, kBluetoothResourcesReadOnly));
  t.controls.push_back(PushButton(L"...", int(IDC_ROVER_BROWSE), w - 32, 40, 22, 13));
  t.controls.push_back(LText(L"Port:", int(IDC_ROVER_PORT_LABEL), 10, 60, 44, 8));
  t.controls.push_back(ComboBox(int(IDC_ROVER_PORT), 56, 58, w - 66, 60));
  BluetoothResourcesRow(t, L"PIN:", IDC_ROVER_PIN_LABEL, IDC_ROVER_PIN, 10, 74, w - 20, kMasked);
  t.controls.push_back(AutoCheckBox(L"Show", int(IDC_ROVER_SHOW_PIN), 56, 90, w - 66, 10));
  return t;
}

qwl::DialogTemplate PowerTemplate() {
  qwl::DialogTemplate t = Dialog(IDD_BT_POWER, 155, 180, L"Bluetooth Transmit Power");
  t.controls.push_back(LText(L"Maximum transmit power, dBm:", int(IDC_MAX_POWER_LABEL), 4, 4, 147, 8));
  t.controls.push_back(EditText(int(IDC_MAX_POWER), 4, 14, 147, 14));
  t.controls.push_back(LText(L"Default transmit power, dBm:", int(IDC_DEF_POWER_LABEL), 4, 34, 147, 8));
  t.controls.push_back(EditText(int(IDC_DEF_POWER), 4, 44, 147, 14));
  // The note starts without text and keeps 32 units of height for several lines.
  t.controls.push_back(LText(L"", int(IDC_POWER_NOTE), 4, 64, 147, 32));
  return t;
}

// The Bluetooth rune on a blue oval.
void DrawBluetoothIcon(QPainter& p, double u) {
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0x1E, 0x6F, 0xD0));
  // The corner radius of 5 is half the width of 10, which turns the ends into half circles.
  p.drawRoundedRect(QRectF(3 * u, 1 * u, 10 * u, 14 * u), 5 * u, 5 * u);
  QPainterPath rune;
  // One unbroken stroke: down across to the right, back to the stem's foot, up the stem, and down
  // across to the left.
  rune.moveTo(5 * u, 5 * u);
  rune.lineTo(11 * u, 10.5 * u);
  rune.lineTo(8 * u, 13 * u);
  rune.lineTo(8 * u, 3 * u);
  rune.lineTo(11 * u, 5.5 * u);
  rune.lineTo(5 * u, 11 * u);
  p.setPen(QPen(Qt::white, 1.2 * u, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  // Without this the blue brush would still be set and drawPath would fill the areas the stroke
  // encloses.
  p.setBrush(Qt::NoBrush);
  p.drawPath(rune);
}

}  // namespace

void EnsureBluetoothResources() {
  // The static's initialiser runs once, and a second thread waits until it has finished. Should it
  // throw, the next call tries again.
  static const bool added = [] {
    pellard::RegisterStringTable(kModuleName, kBluetoothResourcesStrings);
    g_TessanLibApp.GetModuleState();  // the module exists from here on
    if (qwl::ResourceModule* module = qwl::ResourceModule::Find(kModuleName)) {
      module->AddTemplate(PowerTemplate());
      module->AddTemplate(VelskTemplate(false));
      module->AddTemplate(VelskTemplate(true));
      module->AddTemplate(LinuxTemplate());
      module->AddTemplate(RyvexTemplate());
      module->AddTemplate(RoverTemplate());
      module->AddIcon(IDI_BLUETOOTH, qwl::DrawnIcon(&DrawBluetoothIcon));
    }
    return true;
  }();
  (void)added;
}

}  // namespace tessanlib::bluetooth
