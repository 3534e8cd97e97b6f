#include "tessanlib/bluetooth/ModuleResources.h"

#include <qwl/dialogtemplate.h>
#include <qwl/listctrl.h>
#include <qwl/resources.h>

#include <pellard/stringtable.h>

#include "tessanlib/TessanLibApp.h"
#include "tessanlib/TessanLibStrings.h"
#include "tessanlib/bluetooth/BluetoothResources.h"

namespace tessanlib::bluetooth {

namespace {

using namespace qwl::tmpl;

const pellard::StringRow kModuleResourcesStrings[] = {
    {IDS_DETECTING_BT, L"Detecting Bluetooth"},
    {IDS_BT_NOT_FOUND, L"Bluetooth not found"},
    {IDS_WRONG_NAME, L"Wrong name"},
    {IDS_BLE_CAPTION, L"Bluetooth LE"},
    {IDS_DETECTING_BLE, L"Detecting Bluetooth LE"},
    {IDS_BLE_NOT_FOUND, L"Bluetooth LE Not Found"},
    {IDS_BLE_CONFIRM_RESET, L"The device's settings will be reset to their factory values. Please confirm."},
    {IDS_INITIALIZING_BLE, L"Initializing Bluetooth LE"},
    {IDS_PROPERTY, L"Property"},
    {IDS_VALUE_COLUMN, L"Value"},
    {IDS_MODULE_LINK_LOST,
     L"The connection to the receiver was lost while its Bluetooth module was being set up. The receiver's "
     L"ports %ls and %ls may still pass everything to each other: connect again, and if the receiver does not "
     L"answer, switch it off and on."},
    {IDS_MODULE_BAD_TEXT, L"A Bluetooth name or PIN cannot contain a comma, a double quote or a line end."},
};

constexpr qwl::DWORD kModuleResourcesPageStyle = qwl::WS_CHILD | qwl::WS_CAPTION | qwl::DS_SETFONT;
constexpr qwl::DWORD kModuleResourcesEdit = qwl::ES_AUTOHSCROLL | qwl::WS_TABSTOP;
constexpr qwl::DWORD kModuleResourcesReadOnly = qwl::ES_AUTOHSCROLL | qwl::ES_READONLY;

void ModuleResourcesRow(qwl::DialogTemplate& t, const wchar_t* label, qwl::UINT labelId, qwl::UINT editId, int y, int w,
         qwl::DWORD style = kModuleResourcesEdit) {
  t.controls.push_back(LText(label, int(labelId), 10, y + 2, 40, 8));
  t.controls.push_back(EditText(int(editId), 52, y, w - 62, 13, style));
}

qwl::DialogTemplate ClassicTemplate(bool wide) {
  const int w = wide ? 240 : 155;
  qwl::DialogTemplate t = Dialog(wide ? IDD_BT_CLASSIC_WIDE : IDD_BT_CLASSIC, w, wide ? 120 : 180, L"Bluetooth");
  const int rows = wide ? 48 : 74;
  t.controls.push_back(GroupBox(L"Parameters", int(IDC_BT_PARAMS_GROUP), 4, 4, w - 8, rows));
  ModuleResourcesRow(t, L"Name:", IDC_BT_NAME_LABEL, IDC_BT_NAME, 16, wide ? w / 2 + 20 : w);
  ModuleResourcesRow(t, L"PIN:", IDC_BT_PIN_LABEL, IDC_BT_PIN, 32, wide ? w / 2 + 20 : w);
  if (wide) {
    t.controls.push_back(AutoCheckBox(L"Encryption", int(IDC_BT_ENCRYPTION), w / 2 + 24, 17, w / 2 - 32, 10));
    t.controls.push_back(AutoCheckBox(L"Authentication", int(IDC_BT_AUTHENTICATION), w / 2 + 24, 33, w / 2 - 32, 10));
  } else {
    t.controls.push_back(AutoCheckBox(L"Encryption", int(IDC_BT_ENCRYPTION), 10, 48, w - 20, 10));
    t.controls.push_back(AutoCheckBox(L"Authentication", int(IDC_BT_AUTHENTICATION), 10, 61, w - 20, 10));
  }
  const int y = rows + 8;
  const int h = (wide ? 120 : 180) - y - 4;
  t.controls.push_back(GroupBox(L"Identification", int(IDC_BT_IDENT_GROUP), 4, y, w - 8, h));
  t.controls.push_back(EditText(int(IDC_BT_IDENTIFICATION), 10, y + 12, w - 20, h - 18,
                                qwl::ES_MULTILINE | qwl::ES_READONLY | qwl::ES_AUTOVSCROLL | qwl::WS_VSCROLL));
  return t;
}

qwl::DialogTemplate BleGeneralTemplate() {
  constexpr int w = 134;
  qwl::DialogTemplate t = Dialog(IDD_BLE_GENERAL, w, 140, L"General", kModuleResourcesPageStyle);
  t.controls.push_back(GroupBox(L"Parameters", int(IDC_BT_PARAMS_GROUP), 4, 4, w - 8, 80));
  ModuleResourcesRow(t, L"Name:", IDC_BT_NAME_LABEL, IDC_BT_NAME, 16, w);
  ModuleResourcesRow(t, L"PIN:", IDC_BT_PIN_LABEL, IDC_BT_PIN, 32, w, kModuleResourcesEdit | qwl::ES_NUMBER);
  ModuleResourcesRow(t, L"Address:", IDC_BLE_ADDRESS_LABEL, IDC_BT_ADDRESS, 48, w, kModuleResourcesReadOnly);
  t.controls.push_back(AutoCheckBox(L"Enable Bluetooth Smart Radio", int(IDC_BLE_RADIO), 10, 66, w - 20, 10));
  t.controls.push_back(PushButton(L"T", int(IDC_BLE_TERMINAL), 4, 120, 16, 16, qwl::BS_OWNERDRAW | qwl::WS_TABSTOP));
  t.controls.push_back(PushButton(L"Factory Reset", int(IDC_BLE_FACTORY_RESET), 24, 120, w - 28, 16, qwl::WS_TABSTOP));
  return t;
}

qwl::DialogTemplate BleInformationTemplate() {
  constexpr int w = 134;
  qwl::DialogTemplate t = Dialog(IDD_BLE_INFORMATION, w, 140, L"Information", kModuleResourcesPageStyle);
  t.controls.push_back(Control(L"", int(IDC_BLE_LIST), L"SysListView32",
                               kChild | qwl::WS_BORDER | qwl::WS_TABSTOP | qwl::LVS_REPORT, 0, 0, w, 140));
  return t;
}

}  // namespace

void EnsureModuleResources() {
  static const bool added = [] {
    EnsureBluetoothResources();
    pellard::RegisterStringTable(kModuleName, kModuleResourcesStrings);
    if (qwl::ResourceModule* module = qwl::ResourceModule::Find(kModuleName)) {
      module->AddTemplate(ClassicTemplate(false));
      module->AddTemplate(ClassicTemplate(true));
      module->AddTemplate(BleGeneralTemplate());
      module->AddTemplate(BleInformationTemplate());
    }
    return true;
  }();
  (void)added;
}

}  // namespace tessanlib::bluetooth
