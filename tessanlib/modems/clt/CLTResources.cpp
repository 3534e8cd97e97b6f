#include "tessanlib/modems/clt/CLTResources.h"

#include <qwl/dialogtemplate.h>
#include <qwl/listctrl.h>
#include <qwl/resources.h>

#include <pellard/stringtable.h>

#include "tessanlib/TessanLibApp.h"
#include "tessanlib/TessanLibStrings.h"
#include "tessanlib/receiver/UpdateFirmwareResources.h"

namespace tessanlib::clt {

namespace {

using namespace qwl::tmpl;

qwl::DialogTemplate HelpTemplate() {
  qwl::DialogTemplate t = Dialog(IDD_CLT_HELP, 155, 180, L"Help");
  t.controls = {EditText(IDC_CLT_HELP_TEXT, 0, 0, 154, 179,
                         qwl::ES_MULTILINE | qwl::ES_READONLY | qwl::ES_AUTOVSCROLL | qwl::ES_AUTOHSCROLL |
                             qwl::WS_VSCROLL | qwl::WS_HSCROLL)};
  return t;
}

const pellard::StringRow kCLTResourcesStrings[] = {
    {IDS_CLT_RECEIVER_DEVICE, L"Receiver/Modem/Bluetooth"},
    {IDS_CLT_UPLOADING, L"Uploading"},
    {IDS_CLT_EXTERNAL_MODEM, L"External Modem"},
};

constexpr qwl::DWORD kReadOnlyEdit = qwl::ES_AUTOHSCROLL | qwl::ES_READONLY;

qwl::DialogTemplate PyreloTemplate() {
  qwl::DialogTemplate t = Dialog(IDD_CLT_PYRELO, 155, 180, L"Firmware Loading");
  t.controls = {
      GroupBox(L"Device", IDC_CLT_DEVICE_GROUP, 2, 1, 152, 29),
      EditText(IDC_CLT_DEVICE, 6, 11, 144, 14, kReadOnlyEdit),
      GroupBox(L"Firmware", IDC_CLT_FIRMWARE_GROUP, 2, 32, 152, 53),
      LText(L"RAM Image (.ldr):", -1, 6, 44, 60, 8),
      EditText(IDC_CLT_RAM_IMAGE, 67, 44, 82, 14, kReadOnlyEdit),
      LText(L"Flash Image (.ldp):", -1, 6, 63, 60, 8),
      EditText(IDC_CLT_FLASH_IMAGE, 67, 63, 82, 14, kReadOnlyEdit),
      GroupBox(L"Capture Method", IDC_CLT_CAPTURE_GROUP, 2, 85, 152, 30),
      EditText(IDC_CLT_CAPTURE, 6, 96, 144, 14, kReadOnlyEdit),
      LText(L"", IDC_CLT_STAGE, 2, 120, 152, 11),
      Control(L"", IDC_CLT_PROGRESS, L"msctls_progress32", kChild | qwl::WS_BORDER, 2, 132, 152, 11),
  };
  return t;
}

qwl::DialogTemplate NMPyreloTemplate() {
  qwl::DialogTemplate t = Dialog(IDD_CLT_NM_PYRELO, 155, 180, L"Native Modem Firmware Loading");
  t.controls = {
      GroupBox(L"Device", IDC_CLT_DEVICE_GROUP, 2, 1, 152, 29),
      EditText(IDC_CLT_DEVICE, 6, 11, 144, 14, kReadOnlyEdit),
      GroupBox(L"Firmware", IDC_CLT_FIRMWARE_GROUP, 2, 32, 152, 29),
      EditText(IDC_CLT_FLASH_IMAGE, 6, 42, 144, 14, kReadOnlyEdit),
      LText(L"", IDC_CLT_STAGE, 2, 65, 152, 11),
      Control(L"", IDC_CLT_PROGRESS, L"msctls_progress32", kChild | qwl::WS_BORDER, 2, 77, 152, 11),
  };
  return t;
}

qwl::DialogTemplate InstallDriverTemplate() {
  qwl::DialogTemplate t = Dialog(IDD_CLT_INSTALL_DRIVER, 155, 180, L"Installing the driver");
  t.controls = {
      LText(L"Status:", -1, 2, 1, 112, 8),
      Control(L"", IDC_CLT_STEPS, L"SysListView32",
              kChild | qwl::LVS_REPORT | qwl::LVS_SINGLESEL | qwl::LVS_SHOWSELALWAYS | qwl::LVS_NOSORTHEADER |
                  qwl::WS_BORDER | qwl::WS_TABSTOP,
              1, 10, 152, 169),
  };
  return t;
}

}  // namespace

qwl::UINT CLTTemplate(qwl::UINT id) {
  static const bool added = [] {
    (void)g_TessanLibApp.GetModuleState();  // the module exists from here on
    qwl::ResourceModule* module = qwl::ResourceModule::Find(kModuleName);
    if (!module) return false;
    module->AddTemplate(HelpTemplate());
    module->AddTemplate(InstallDriverTemplate());
    module->AddTemplate(PyreloTemplate());
    module->AddTemplate(NMPyreloTemplate());
    pellard::RegisterStringTable(kModuleName, kCLTResourcesStrings);
    return true;
  }();
  (void)added;
  return id;
}

}  // namespace tessanlib::clt

namespace tessanlib::clt {

pellard::ustring CLTText(qwl::UINT id) {
  CLTTemplate(id);
  firmware::EnsureUpdateFirmwareResources();
  return g_TessanLibApp.XLoadString(id);
}

}  // namespace tessanlib::clt
