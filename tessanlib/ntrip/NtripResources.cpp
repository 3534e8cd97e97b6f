#include "tessanlib/ntrip/NtripResources.h"

#include <qwl/dialogtemplate.h>
#include <qwl/listctrl.h>
#include <qwl/resources.h>

#include <pellard/stringtable.h>

#include "tessanlib/TessanLibApp.h"
#include "tessanlib/TessanLibStrings.h"
#include "tessanlib/ntrip/NtripConnectionForm.h"

namespace tessanlib::ntrip {

namespace {

using namespace qwl::tmpl;

constexpr qwl::DWORD kNtripResourcesEdit = qwl::ES_AUTOHSCROLL | qwl::WS_TABSTOP;
constexpr qwl::DWORD kNtripResourcesReadOnly = qwl::ES_AUTOHSCROLL | qwl::ES_READONLY;

const pellard::StringRow kNtripResourcesStrings[] = {{IDS_NTRIP, L"Ntrip"}, {IDS_NTRIP_SERVER, L"Server"}};

qwl::DialogTemplate ClientTemplate(qwl::UINT id, int cx, int cy, int step) {
  using Kind = NTRIP_FORM_ROW::Kind;
  return NtripConnectionForm(id, L"Client", cx, cy, step,
                             {IDC_NTRIP_ENABLE, IDC_NTRIP_CASTER_LABEL, IDC_NTRIP_CASTER, IDC_NTRIP_CASTER_EDIT,
                              IDC_NTRIP_MOUNTPT_LABEL, IDC_NTRIP_MOUNTPT, IDC_NTRIP_MOUNTPT_PICK, IDC_NTRIP_USER,
                              IDC_NTRIP_PROXY, IDC_NTRIP_ADVANCED},
                             {{L"Protocol:", IDC_NTRIP_PROTOCOL_LABEL, IDC_NTRIP_PROTOCOL, Kind::List},
                              {L"Input Mode:", IDC_NTRIP_IMODE_LABEL, IDC_NTRIP_IMODE, Kind::List},
                              {L"Current State:", IDC_NTRIP_STATE_LABEL, IDC_NTRIP_STATE, Kind::ReadOnly},
                              {L"Last Error:", IDC_NTRIP_ERROR_LABEL, IDC_NTRIP_ERROR, Kind::ReadOnly}});
}

qwl::DialogTemplate AdvancedTemplate(qwl::UINT id, int cx, int cy) {
  qwl::DialogTemplate t = Dialog(id, cx, cy, L"Advanced Settings");
  auto& c = t.controls;
  const int label = cx / 2;
  c.push_back(LText(L"Ntrip Client's Port:", IDC_NTRIP_PORT_LABEL, 4, 6, label - 6, 8));
  c.push_back(ComboBox(IDC_NTRIP_PORT, label, 4, cx - label - 4, 60, qwl::CBS_DROPDOWNLIST | qwl::CBS_SORT | qwl::WS_TABSTOP));
  // The box and its text apart, so the long text can take two lines.
  c.push_back(AutoCheckBox(L"", IDC_NTRIP_RESET, 4, 24, 10, 10));
  c.push_back(LText(L"Reset RTK engine if a new Ntrip session starts", IDC_NTRIP_RESET_LABEL, 16, 23, cx - 20, 17));
  c.push_back(GroupBox(L"Send NMEA GGA to Caster", IDC_NTRIP_NMEA_GROUP, 4, 44, cx - 8, 56));
  c.push_back(AutoRadioButton(L"Do not send", IDC_NTRIP_NMEA_NONE, 10, 56, cx - 20, 10,
                              qwl::WS_GROUP | qwl::WS_TABSTOP));
  c.push_back(AutoRadioButton(L"Once after connecting", IDC_NTRIP_NMEA_ONCE, 10, 70, cx - 20, 10));
  c.push_back(AutoRadioButton(L"Period, s:", IDC_NTRIP_NMEA_PERIODIC, 10, 84, 56, 10));
  c.push_back(EditText(IDC_NTRIP_NMEA_PERIOD, 68, 82, cx - 80, 12, kNtripResourcesEdit | qwl::ES_NUMBER));
  c.push_back(DefPushButton(L"OK", qwl::IDOK, cx - 108, cy - 17, 50, 13));
  c.push_back(PushButton(L"Cancel", qwl::IDCANCEL, cx - 54, cy - 17, 50, 13));
  return t;
}

qwl::DialogTemplate SourceTableTemplate() {
  qwl::DialogTemplate t = Dialog(IDD_NTRIP_SOURCE_TABLE, 155, 180, L"Source Table");
  t.controls.push_back(Control(L"", IDC_NTRIP_TABLE, L"SysListView32",
                               kChild | qwl::LVS_REPORT | qwl::LVS_SINGLESEL | qwl::LVS_SHOWSELALWAYS |
                                   qwl::LVS_NOSORTHEADER | qwl::WS_BORDER | qwl::WS_TABSTOP,
                               2, 2, 151, 176));
  return t;
}

qwl::DialogTemplate ServerAdvancedTemplate() {
  qwl::DialogTemplate t = Dialog(IDD_NTRIP_SERVER_ADVANCED, 134, 130, L"Advanced Settings");
  auto& c = t.controls;
  c.push_back(LText(L"Ntrip Server's Port:", IDC_NTRIP_SERVER_PORT_LABEL, 4, 6, 60, 8));
  c.push_back(ComboBox(IDC_NTRIP_SERVER_PORT, 66, 4, 64, 60, qwl::CBS_DROPDOWNLIST | qwl::CBS_SORT | qwl::WS_TABSTOP));
  c.push_back(LText(L"Mountpoint Description:", IDC_NTRIP_SERVER_DESCR_LABEL, 4, 24, 126, 8));
  c.push_back(EditText(IDC_NTRIP_SERVER_DESCR, 4, 34, 126, 12, kNtripResourcesEdit));
  c.push_back(DefPushButton(L"OK", qwl::IDOK, 26, 112, 50, 13));
  c.push_back(PushButton(L"Cancel", qwl::IDCANCEL, 80, 112, 50, 13));
  return t;
}

qwl::DialogTemplate ServerOutputTemplate() {
  qwl::DialogTemplate t = Dialog(IDD_NTRIP_SERVER_OUTPUT, 134, 130, L"Output");
  auto& c = t.controls;
  c.push_back(LText(L"Ntrip Message Set Description:", IDC_NTRIP_OUTPUT_DESCR_LABEL, 4, 4, 126, 8));
  c.push_back(EditText(IDC_NTRIP_OUTPUT_DESCR, 4, 14, 126, 12, kNtripResourcesReadOnly));
  c.push_back(LText(L"Message Set:", IDC_NTRIP_OUTPUT_SET_LABEL, 4, 34, 50, 8));
  c.push_back(ComboBox(IDC_NTRIP_OUTPUT_SET, 56, 32, 74, 80));
  c.push_back(LText(L"Period, s:", IDC_NTRIP_OUTPUT_PERIOD_LABEL, 4, 52, 50, 8));
  c.push_back(EditText(IDC_NTRIP_OUTPUT_PERIOD, 56, 50, 74, 12, kNtripResourcesEdit));
  c.push_back(PushButton(L"Messages", IDC_NTRIP_OUTPUT_MESSAGES, 4, 70, 126, 13));
  c.push_back(DefPushButton(L"OK", qwl::IDOK, 26, 112, 50, 13));
  c.push_back(PushButton(L"Cancel", qwl::IDCANCEL, 80, 112, 50, 13));
  return t;
}

}  // namespace

void EnsureNtripResources() {
  static const bool added = [] {
    pellard::RegisterStringTable(kModuleName, kNtripResourcesStrings);
    (void)g_TessanLibApp.GetModuleState();  // the module exists from here on
    qwl::ResourceModule* module = qwl::ResourceModule::Find(kModuleName);
    if (!module) return false;
    module->AddTemplate(ClientTemplate(IDD_NTRIP_CLIENT, 155, 165, 18));
    // A drop-down list stands taller than an edit of 12 units: the landscape rows keep 14 apart so
    // one list does not reach over the next row.
    module->AddTemplate(ClientTemplate(IDD_NTRIP_CLIENT_WIDE, 207, 114, 14));
    // The portrait dialog as wide as the handheld's screen takes.
    module->AddTemplate(AdvancedTemplate(IDD_NTRIP_CLIENT_ADVANCED, 134, 180));
    module->AddTemplate(AdvancedTemplate(IDD_NTRIP_CLIENT_ADVANCED_WIDE, 210, 130));
    module->AddTemplate(SourceTableTemplate());
    module->AddTemplate(ServerAdvancedTemplate());
    module->AddTemplate(ServerOutputTemplate());
    return true;
  }();
  (void)added;
}

}  // namespace tessanlib::ntrip
