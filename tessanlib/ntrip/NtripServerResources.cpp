#include "tessanlib/ntrip/NtripServerResources.h"

#include <qwl/dialogtemplate.h>
#include <qwl/resources.h>

#include "tessanlib/TessanLibApp.h"
#include "tessanlib/TessanLibStrings.h"

namespace tessanlib::ntrip {

namespace {

using namespace qwl::tmpl;

constexpr qwl::DWORD kPageStyle = qwl::WS_CHILD | qwl::WS_CAPTION | qwl::DS_SETFONT;
constexpr qwl::DWORD kEdit = qwl::ES_AUTOHSCROLL | qwl::WS_TABSTOP;
constexpr qwl::DWORD kReadOnly = qwl::ES_AUTOHSCROLL | qwl::ES_READONLY;

// The server form: the portrait and the landscape form hold the same controls, the landscape one
// wider and with closer rows.
qwl::DialogTemplate ServerTemplate(qwl::UINT id, int cx, int cy, int step) {
  qwl::DialogTemplate t = Dialog(id, cx, cy, L"Server", kPageStyle);
  auto& c = t.controls;
  const int label = cx * 3 / 8;
  const int field = label + 2;
  const int listWidth = cx - field - 2;
  const int fieldWidth = listWidth - 20;
  const int dots = cx - 19;
  int y = 2;
  c.push_back(AutoCheckBox(L"Enable", IDC_NTRIP_SRV_ENABLE, 2, y, cx - 4, 10));
  y += step;
  c.push_back(LText(L"Caster:", IDC_NTRIP_SRV_CASTER_LABEL, 2, y + 2, label, 8));
  c.push_back(EditText(IDC_NTRIP_SRV_CASTER, field, y, fieldWidth, 12, kReadOnly));
  c.push_back(PushButton(L"...", IDC_NTRIP_SRV_CASTER_EDIT, dots, y, 17, 12));
  y += step;
  // Two lines where the label column is narrow.
  c.push_back(LText(L"Mountpoint Name:", IDC_NTRIP_SRV_MOUNTPT_LABEL, 2, y - 2, label, 17));
  c.push_back(EditText(IDC_NTRIP_SRV_MOUNTPT, field, y, listWidth, 12, kEdit));
  y += step;
  const int third = (cx - 8) / 3;
  c.push_back(PushButton(L"User", IDC_NTRIP_SRV_USER, 2, y, third, 13));
  c.push_back(PushButton(L"Proxy", IDC_NTRIP_SRV_PROXY, 4 + third, y, third, 13));
  c.push_back(PushButton(L"Advanced", IDC_NTRIP_SRV_ADVANCED, 6 + 2 * third, y, third, 13));
  y += step + 2;
  c.push_back(LText(L"Protocol:", IDC_NTRIP_SRV_PROTOCOL_LABEL, 2, y + 2, label, 8));
  c.push_back(ComboBox(IDC_NTRIP_SRV_PROTOCOL, field, y, listWidth, 80));
  y += step;
  c.push_back(LText(L"Output:", IDC_NTRIP_SRV_OUTPUT_LABEL, 2, y + 2, label, 8));
  c.push_back(EditText(IDC_NTRIP_SRV_OUTPUT, field, y, fieldWidth, 12, kReadOnly));
  c.push_back(PushButton(L"...", IDC_NTRIP_SRV_OUTPUT_EDIT, dots, y, 17, 12));
  y += step;
  c.push_back(LText(L"Current State:", IDC_NTRIP_SRV_STATE_LABEL, 2, y + 2, label, 8));
  c.push_back(EditText(IDC_NTRIP_SRV_STATE, field, y, listWidth, 12, kReadOnly));
  y += step;
  c.push_back(LText(L"Last Error:", IDC_NTRIP_SRV_ERROR_LABEL, 2, y + 2, label, 8));
  c.push_back(EditText(IDC_NTRIP_SRV_ERROR, field, y, listWidth, 12, kReadOnly));
  return t;
}

}  // namespace

void EnsureNtripServerResources() {
  static const bool added = [] {
    (void)g_TessanLibApp.GetModuleState();  // the module exists from here on
    qwl::ResourceModule* module = qwl::ResourceModule::Find(kModuleName);
    if (!module) return false;
    for (const qwl::UINT id : {IDD_NTRIP_SERVER_LEGACY, IDD_NTRIP_SERVER}) {
      module->AddTemplate(ServerTemplate(id, 155, 165, 18));
    }
    for (const qwl::UINT id : {IDD_NTRIP_SERVER_LEGACY_WIDE, IDD_NTRIP_SERVER_WIDE}) {
      module->AddTemplate(ServerTemplate(id, 207, 114, 13));
    }
    return true;
  }();
  (void)added;
}

}  // namespace tessanlib::ntrip
