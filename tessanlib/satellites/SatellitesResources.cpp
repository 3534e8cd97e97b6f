#include "tessanlib/satellites/SatellitesResources.h"

#include <qwl/dialogtemplate.h>
#include <qwl/drawnicon.h>
#include <qwl/listctrl.h>
#include <qwl/menu.h>
#include <qwl/resources.h>

#include <pellard/stringtable.h>

#include <QPainter>
#include <vector>

#include "tessanlib/TessanLibApp.h"
#include "tessanlib/TessanLibStrings.h"
#include "tessanlib/satellites/ConstellationTable.h"
#include "tessanlib/satellites/SatelliteSetRows.h"
#include "tessanlib/satellites/SignalTable.h"

namespace tessanlib::satellites {

namespace {

using namespace qwl::tmpl;

constexpr qwl::DWORD kPageStyle = qwl::WS_CHILD | qwl::WS_CAPTION | qwl::DS_SETFONT;
// A list of check boxes in list mode, in the order inserted.
constexpr qwl::DWORD kCheckList =
    kChild | qwl::LVS_LIST | qwl::LVS_NOSORTHEADER | qwl::LVS_SHOWSELALWAYS | qwl::WS_BORDER | qwl::WS_TABSTOP;

qwl::ControlTemplate CheckList(int id, int x, int y, int cx, int cy, qwl::DWORD style = 0) {
  return Control(L"", id, L"SysListView32", kCheckList | style, x, y, cx, cy);
}

qwl::DialogTemplate SetPageTemplate(const SATELLITE_PAGE& row) {
  qwl::DialogTemplate t = Dialog(row.templateId, 155, 165, row.caption, kPageStyle);
  t.controls.push_back(GroupBox(row.trackGroup, IDC_TRACK_GROUP, 1, 1, 151, 81));
  t.controls.push_back(CheckList(IDC_TRACK_LIST, 4, 11, 145, 67));
  t.controls.push_back(GroupBox(row.useGroup, IDC_USE_GROUP, 1, 83, 151, 81));
  t.controls.push_back(CheckList(IDC_USE_LIST, 4, 93, 145, 67));
  return t;
}

qwl::DialogTemplate ConstellationsTemplate() {
  qwl::DialogTemplate t = Dialog(IDD_CONSTELLATIONS, 155, 165, L"Constellations", kPageStyle);
  t.controls.push_back(GroupBox(L"Use for Positioning", IDC_SYSTEMS_GROUP, 1, 1, 151, 161));
  t.controls.push_back(CheckList(IDC_SYSTEMS_LIST, 4, 11, 145, 147));
  return t;
}

// One list of signals, or the signals above the QZSS L6 satellites.
qwl::DialogTemplate SignalsTemplate(bool l6) {
  qwl::DialogTemplate t = Dialog(l6 ? IDD_SIGNALS_L6 : IDD_SIGNALS, 155, 165, L"Signals", kPageStyle);
  const int height = l6 ? 81 : 161;
  t.controls.push_back(GroupBox(L"Common Signals For Tracking", IDC_SIGNALS_GROUP, 1, 1, 151, height));
  t.controls.push_back(CheckList(IDC_SIGNALS_LIST, 4, 11, 145, height - 14, qwl::LVS_SINGLESEL));
  if (l6) {
    t.controls.push_back(GroupBox(L"QZSS L6 Data Signal For Tracking", IDC_L6_GROUP, 1, 83, 151, 81));
    t.controls.push_back(CheckList(IDC_L6_LIST, 4, 93, 145, 67, qwl::LVS_SINGLESEL));
  }
  return t;
}

std::shared_ptr<qwl::MenuTemplate> SignalsMenu(bool l6) {
  std::vector<qwl::MenuSpec> items = {{L"Track all common signals", ID_CHECK_ALL},
                                      {L"Don't track any common signals", ID_CHECK_NONE}};
  if (l6) {
    items.push_back({L"", 0, qwl::MF_SEPARATOR});
    items.push_back({L"Track L6 Data for all QZSS satellites", ID_TRACK_ALL_L6});
    items.push_back({L"Don't track L6 Data for any QZSS satellites", ID_TRACK_NO_L6});
  }
  return std::make_shared<qwl::MenuTemplate>(qwl::BuildMenu({{L"", 0, qwl::MF_POPUP, items}}));
}

// The pages still to come: their tab and an empty face.
qwl::DialogTemplate PendingTemplate(qwl::UINT id, const wchar_t* caption) {
  return Dialog(id, 155, 165, caption, kPageStyle);
}

std::shared_ptr<qwl::MenuTemplate> SetPageMenu() {
  return std::make_shared<qwl::MenuTemplate>(qwl::BuildMenu({{L"",
                                                              0,
                                                              qwl::MF_POPUP,
                                                              {{L"Track all satellites", ID_TRACK_ALL},
                                                               {L"Don't track any satellites", ID_TRACK_NONE},
                                                               {L"", 0, qwl::MF_SEPARATOR},
                                                               {L"Use all satellites", ID_USE_ALL},
                                                               {L"Don't use any satellites", ID_USE_NONE}}}}));
}

std::shared_ptr<qwl::MenuTemplate> ConstellationsMenu() {
  return std::make_shared<qwl::MenuTemplate>(qwl::BuildMenu({{L"",
                                                              0,
                                                              qwl::MF_POPUP,
                                                              {{L"Use all satellites", ID_CHECK_ALL},
                                                               {L"Don't use all satellites", ID_CHECK_NONE}}}}));
}

// A satellite over an orbit.
void DrawSatellitesIcon(QPainter& p, double u) {
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(QColor(0x00, 0x55, 0xCC), 1.0 * u));
  p.setBrush(Qt::NoBrush);
  p.drawEllipse(QPointF(8 * u, 9 * u), 6.5 * u, 3.5 * u);
  p.setPen(QPen(QColor(0x33, 0x33, 0x33), 0.8 * u));
  p.setBrush(QColor(0xDD, 0xE6, 0xF2));
  p.drawRect(QRectF(6.5 * u, 4 * u, 3 * u, 3 * u));
  p.drawRect(QRectF(2.5 * u, 4.5 * u, 3.5 * u, 2 * u));
  p.drawRect(QRectF(10 * u, 4.5 * u, 3.5 * u, 2 * u));
}

}  // namespace

void EnsureSatellitesResources() {
  static const bool added = [] {
    std::vector<pellard::StringRow> strings = {{IDS_SATELLITES, L"Satellites"}};
    for (const CONSTELLATION_ROW& row : ConstellationTable()) strings.push_back({row.stringId, row.text});
    for (const SIGNAL_ENTRY& s : SignalTable()) strings.push_back({s.stringId, s.text});
    static const std::vector<pellard::StringRow> kept = strings;
    pellard::RegisterStringTable(kModuleName, kept);
    (void)g_TessanLibApp.GetModuleState();  // the module exists from here on
    qwl::ResourceModule* module = qwl::ResourceModule::Find(kModuleName);
    if (!module) return false;
    const auto setMenu = SetPageMenu();
    for (const SATELLITE_PAGE& row : SatellitePages()) {
      module->AddTemplate(SetPageTemplate(row));
      module->AddMenu(row.menu, setMenu);
    }
    module->AddTemplate(ConstellationsTemplate());
    module->AddMenu(IDR_CONSTELLATIONS_MENU, ConstellationsMenu());
    module->AddTemplate(SignalsTemplate(false));
    module->AddTemplate(SignalsTemplate(true));
    module->AddMenu(IDR_SIGNALS_MENU, SignalsMenu(false));
    module->AddMenu(IDR_SIGNALS_L6_MENU, SignalsMenu(true));
    module->AddTemplate(PendingTemplate(IDD_SBAS_LEGACY, L"SBAS"));
    module->AddTemplate(PendingTemplate(IDD_SBAS_NEW, L"SBAS"));
    module->AddTemplate(PendingTemplate(IDD_OMNISTAR, L"OmniSTAR"));
    module->AddTemplate(PendingTemplate(IDD_LBAND, L"L-Band"));
    module->AddIcon(IDI_SATELLITES, qwl::DrawnIcon(&DrawSatellitesIcon));
    return true;
  }();
  (void)added;
}

}  // namespace tessanlib::satellites
