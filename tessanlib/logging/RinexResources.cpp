#include "tessanlib/logging/RinexResources.h"

#include <qwl/dialogtemplate.h>
#include <qwl/resources.h>

#include <pellard/stringtable.h>

#include <algorithm>

#include "tessanlib/TessanLibApp.h"
#include "tessanlib/TessanLibStrings.h"
#include "tessanlib/explorer/ExplorerResources.h"

namespace tessanlib::rinex {

namespace {

using namespace qwl::tmpl;

constexpr qwl::DWORD kRinexResourcesPageStyle = qwl::WS_CHILD | qwl::WS_CAPTION | qwl::DS_SETFONT;
constexpr qwl::DWORD kRinexResourcesEdit = qwl::ES_AUTOHSCROLL | qwl::WS_TABSTOP;

const pellard::StringRow kRinexResourcesStrings[] = {
    {IDS_RINEX_OFF, L"Off"},
    {IDS_RINEX_PENDING, L"Pending"},
    {IDS_RINEX_RUNNING, L"Running"},
};

// A label and its field on one line: the label takes labelWidth, the field the rest up to the
// right margin less reserve (room for a button).
struct RinexResourcesLine {
  qwl::DialogTemplate& t;
  int width;
  int labelWidth;
  int y = 4;

  void Field(const wchar_t* label, qwl::UINT labelId, qwl::ControlTemplate field, int reserve = 0) {
    t.controls.push_back(LText(label, int(labelId), 4, y + 2, labelWidth - 2, 8));
    field.x = 4 + labelWidth;
    field.y = y;
    field.cx = width - 8 - labelWidth - reserve;
    t.controls.push_back(std::move(field));
    y += 15;
  }
};

// Portrait: the five switches one below the other; wide screen: in two columns.
qwl::DialogTemplate PageTemplate(bool wide) {
  const int w = wide ? 208 : 155;
  qwl::DialogTemplate t = Dialog(wide ? IDD_EXPLORER_RINEX_WIDE : IDD_EXPLORER_RINEX, w, wide ? 114 : 165, L"RINEX",
                                 kRinexResourcesPageStyle);
  struct Switch {
    const wchar_t* text;
    qwl::UINT id;
  };
  const Switch switches[] = {{L"Enable", IDC_RINEX_ENABLE},
                             {L"SNR Observation", IDC_RINEX_SNR},
                             {L"Smooth Pseudoranges", IDC_RINEX_SMOOTH},
                             {L"Hatanaka Compression", IDC_RINEX_HATANAKA},
                             {L"Enable V.3 File Naming", IDC_RINEX_V3_NAMES}};
  int y = 4;
  for (int i = 0; i < 5; ++i) {
    const int column = wide && i >= 3 ? 1 : 0;
    const int row = wide ? (i >= 3 ? i - 3 : i) : i;
    const int cx = wide ? w / 2 - 6 : w - 8;
    t.controls.push_back(AutoCheckBox(switches[i].text, int(switches[i].id), 4 + column * (w / 2), 4 + row * 12,
                                      cx, 10));
    y = std::max(y, 4 + (row + 1) * 12);
  }
  RinexResourcesLine line{t, w, wide ? 70 : 62, y + 4};
  line.Field(L"ZIP Compression:", IDC_RINEX_ZIP_LABEL, ComboBox(int(IDC_RINEX_ZIP), 0, 0, 0, 60));
  line.Field(L"Local Folder:", IDC_RINEX_LOCAL_LABEL, EditText(int(IDC_RINEX_LOCAL), 0, 0, 0, 12, kRinexResourcesEdit));
  line.Field(L"FTP Folder:", IDC_RINEX_FTP_LABEL, EditText(int(IDC_RINEX_FTP), 0, 0, 0, 12, kRinexResourcesEdit), 20);
  t.controls.push_back(PushButton(L"...", int(IDC_RINEX_ACCOUNT), w - 22, line.y - 15, 18, 12));
  line.Field(L"Conversion Status:", IDC_RINEX_STATUS_LABEL,
             EditText(int(IDC_RINEX_STATUS), 0, 0, 0, 12, qwl::ES_AUTOHSCROLL | qwl::ES_READONLY));
  t.controls.push_back(PushButton(L"Configure Header", int(IDC_RINEX_HEADER), 4, line.y + 2, w - 8, 14));
  return t;
}

qwl::DialogTemplate HeaderTemplate(bool wide) {
  const int w = wide ? 211 : 155;
  qwl::DialogTemplate t =
      Dialog(wide ? IDD_RINEX_HEADER_WIDE : IDD_RINEX_HEADER, w, wide ? 131 : 180, L"RINEX Header");
  RinexResourcesLine line{t, w, wide ? 72 : 66};
  line.Field(L"Country:", IDC_HEADER_COUNTRY_LABEL, ComboBox(int(IDC_HEADER_COUNTRY), 0, 0, 0, 80));
  line.Field(L"Agency:", IDC_HEADER_AGENCY_LABEL, EditText(int(IDC_HEADER_AGENCY), 0, 0, 0, 12, kRinexResourcesEdit));
  line.Field(L"Observer:", IDC_HEADER_OBSERVER_LABEL, EditText(int(IDC_HEADER_OBSERVER), 0, 0, 0, 12, kRinexResourcesEdit));
  line.Field(L"Marker Name:", IDC_HEADER_MARKER_NAME_LABEL,
             EditText(int(IDC_HEADER_MARKER_NAME), 0, 0, 0, 12, kRinexResourcesEdit));
  line.Field(L"Marker Number:", IDC_HEADER_MARKER_NUMBER_LABEL,
             EditText(int(IDC_HEADER_MARKER_NUMBER), 0, 0, 0, 12, kRinexResourcesEdit));
  line.Field(L"Antenna Number:", IDC_HEADER_ANTENNA_NUMBER_LABEL,
             EditText(int(IDC_HEADER_ANTENNA_NUMBER), 0, 0, 0, 12, kRinexResourcesEdit));
  // The position's text is long: its label above it, the edit across the width beside its button.
  const int y = line.y + 2;
  t.controls.push_back(LText(L"Antenna Position:", int(IDC_HEADER_POSITION_LABEL), 4, y, w - 8, 8));
  t.controls.push_back(
      EditText(int(IDC_HEADER_POSITION), 4, y + 10, w - 30, 12, qwl::ES_AUTOHSCROLL | qwl::ES_READONLY));
  t.controls.push_back(PushButton(L"...", int(IDC_HEADER_EDIT_POSITION), w - 22, y + 10, 18, 12));
  return t;
}

}  // namespace

void EnsureRinexResources() {
  static const bool added = [] {
    pellard::RegisterStringTable(kModuleName, kRinexResourcesStrings);
    explorer::EnsureExplorerResources();  // the account button's icon
    g_TessanLibApp.GetModuleState();      // the module exists from here on
    if (qwl::ResourceModule* module = qwl::ResourceModule::Find(kModuleName)) {
      for (const bool wide : {false, true}) {
        module->AddTemplate(PageTemplate(wide));
        module->AddTemplate(HeaderTemplate(wide));
      }
    }
    return true;
  }();
  (void)added;
}

}  // namespace tessanlib::rinex
