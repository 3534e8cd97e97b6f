#include "tessanlib/satellites/SatellitesResources.h"

#include <qwl/dialogtemplate.h>
#include <qwl/drawnicon.h>
#include <qwl/listctrl.h>
#include <qwl/menu.h>
#include <qwl/resources.h>

#include <pellard/stringtable.h>

#include <QPainter>
#include <algorithm>
#include <vector>

#include "tessanlib/TessanLibApp.h"
#include "tessanlib/TessanLibStrings.h"
#include "tessanlib/satellites/ConstellationTable.h"
#include "tessanlib/satellites/SatelliteSetRows.h"
#include "tessanlib/satellites/SignalTable.h"

namespace tessanlib::satellites {

namespace {

using namespace qwl::tmpl;

constexpr qwl::DWORD kSatellitesResourcesPageStyle = qwl::WS_CHILD | qwl::WS_CAPTION | qwl::DS_SETFONT;
// A list of check boxes in list mode, in the order inserted.
constexpr qwl::DWORD kCheckList = kChild | qwl::LVS_LIST | qwl::LVS_NOSORTHEADER | qwl::LVS_SHOWSELALWAYS |
                                  qwl::WS_BORDER | qwl::WS_TABSTOP;

// An up-down control on the edit before it, writing its number there.
constexpr qwl::DWORD kSpin = kChild | qwl::UDS_SETBUDDYINT | qwl::UDS_ALIGNRIGHT | qwl::UDS_AUTOBUDDY;

// The tables below place controls on a 155 x 165 grid; the handheld's page is smaller (with the
// platform's dialog font, 134 x 140 units fill it), so every template is scaled to that size.
// The landscape tables use a 208 x 114 grid. The sheet lays every page out from one page size, the
// portrait one, and stretches or squeezes it to the landscape page by the fractions each page gives:
// a landscape template is scaled to that width, and to that height when its controls follow the
// height (kFollowing), else to the landscape page's own height (kFixed: nothing moves down or up).
constexpr int kGridCx = 155, kGridCy = 165;
constexpr int kPageCx = 134, kPageCy = 140;
constexpr int kWideGridCx = 208, kWideGridCy = 114;
enum class Wide { kNo, kFollowing, kFixed };
constexpr int kWideFixedCy = 88;

qwl::DialogTemplate Fitted(qwl::DialogTemplate t, Wide wide = Wide::kNo) {
  const int gridCx = wide != Wide::kNo ? kWideGridCx : kGridCx, gridCy = wide != Wide::kNo ? kWideGridCy : kGridCy;
  const int pageCx = kPageCx, pageCy = wide == Wide::kFixed ? kWideFixedCy : kPageCy;
  auto x = [&](int v) { return (v * pageCx + gridCx / 2) / gridCx; };
  auto y = [&](int v) { return (v * pageCy + gridCy / 2) / gridCy; };
  t.cx = x(t.cx);
  t.cy = y(t.cy);
  for (qwl::ControlTemplate& c : t.controls) {
    const int right = x(c.x + c.cx), bottom = y(c.y + c.cy);
    c.x = x(c.x);
    c.y = y(c.y);
    c.cx = right - c.x;
    // Edits, push buttons and drop-down lists keep a height their frame and the font fit in; a
    // check box or radio button has no frame and keeps at least a line of text, or one a row
    // above another would reach over it; a group box frames others and is scaled with them, or
    // it would reach past the page's bottom.
    const qwl::DWORD kind = c.style & qwl::BS_TYPEMASK;
    const bool button = c.className == L"BUTTON";
    const bool frame = button && kind == qwl::BS_GROUPBOX;
    const bool marked = button && (kind == qwl::BS_CHECKBOX || kind == qwl::BS_AUTOCHECKBOX ||
                                   kind == qwl::BS_3STATE || kind == qwl::BS_AUTO3STATE ||
                                   kind == qwl::BS_RADIOBUTTON || kind == qwl::BS_AUTORADIOBUTTON);
    const bool pushed = !frame && !marked && (button || c.className == L"EDIT" || c.className == L"COMBOBOX");
    c.cy = pushed ? std::max(c.cy * 9 / 10, 12) : marked ? std::max(bottom - c.y, 8) : bottom - c.y;
  }
  return t;
}

qwl::ControlTemplate CheckList(int id, int x, int y, int cx, int cy, qwl::DWORD style = 0) {
  return Control(L"", id, L"SysListView32", kCheckList | style, x, y, cx, cy);
}

qwl::DialogTemplate SetPageTemplate(const SATELLITE_PAGE& row) {
  qwl::DialogTemplate t = Dialog(row.templateId, 155, 165, row.caption, kSatellitesResourcesPageStyle);
  t.controls.push_back(GroupBox(row.trackGroup, IDC_TRACK_GROUP, 1, 1, 151, 81));
  t.controls.push_back(CheckList(IDC_TRACK_LIST, 4, 11, 145, 67));
  t.controls.push_back(GroupBox(row.useGroup, IDC_USE_GROUP, 1, 83, 151, 81));
  t.controls.push_back(CheckList(IDC_USE_LIST, 4, 93, 145, 67));
  return t;
}

// Where the new SBAS page puts its controls: portrait, the two lists one above the other over
// channel 1's message type 0 and iono corrections; landscape, the lists side by side.
struct SBAS_NEW_GRID {
  qwl::UINT templateId;
  int cx, cy;
  struct Box {
    int x, y, cx, cy;
  };
  Box trackGroup, trackList, useGroup, useList, group, instead0Label, instead0, instead0Spin, ionoLabel, iono;
};
constexpr SBAS_NEW_GRID kSbasNewPortrait = {IDD_SBAS_NEW,     kGridCx,           kGridCy,
                                            {1, 0, 153, 60},  {4, 10, 148, 46},  {1, 60, 153, 60},
                                            {4, 70, 148, 46}, {1, 120, 153, 43}, {5, 131, 105, 8},
                                            {114, 130, 37, 14}, {142, 130, 9, 14}, {5, 146, 78, 10},
                                            {84, 146, 67, 60}};
constexpr SBAS_NEW_GRID kSbasNewLandscape = {IDD_SBAS_NEW_WIDE, kWideGridCx,      kWideGridCy,
                                             {2, 0, 101, 72},    {5, 10, 94, 59},  {106, 0, 101, 72},
                                             {109, 10, 94, 59},  {2, 70, 205, 43}, {5, 81, 100, 8},
                                             {109, 80, 95, 14},  {195, 80, 9, 14}, {5, 96, 100, 8},
                                             {109, 96, 95, 60}};

qwl::DialogTemplate SbasNewTemplate(const SBAS_NEW_GRID& g) {
  const SATELLITE_PAGE& row = SbasNewPage();
  qwl::DialogTemplate t = Dialog(g.templateId, g.cx, g.cy, row.caption, kSatellitesResourcesPageStyle);
  auto& c = t.controls;
  c.push_back(GroupBox(row.trackGroup, IDC_TRACK_GROUP, g.trackGroup.x, g.trackGroup.y, g.trackGroup.cx,
                       g.trackGroup.cy));
  c.push_back(CheckList(IDC_TRACK_LIST, g.trackList.x, g.trackList.y, g.trackList.cx, g.trackList.cy));
  c.push_back(GroupBox(row.useGroup, IDC_USE_GROUP, g.useGroup.x, g.useGroup.y, g.useGroup.cx, g.useGroup.cy));
  c.push_back(CheckList(IDC_USE_LIST, g.useList.x, g.useList.y, g.useList.cx, g.useList.cy));
  c.push_back(GroupBox(L"", IDC_SBAS_GROUP, g.group.x, g.group.y, g.group.cx, g.group.cy));
  c.push_back(LText(L"Interpret message #0 as:", IDC_SBAS_INSTEAD0_LABEL, g.instead0Label.x, g.instead0Label.y,
                    g.instead0Label.cx, g.instead0Label.cy));
  c.push_back(EditText(IDC_SBAS_INSTEAD0, g.instead0.x, g.instead0.y, g.instead0.cx, g.instead0.cy,
                       qwl::ES_AUTOHSCROLL | qwl::ES_NUMBER | qwl::WS_TABSTOP));
  c.push_back(Control(L"", IDC_SBAS_INSTEAD0_SPIN, L"msctls_updown32", kSpin, g.instead0Spin.x, g.instead0Spin.y,
                      g.instead0Spin.cx, g.instead0Spin.cy));
  c.push_back(LText(L"Use Iono Corrections:", IDC_SBAS_IONO_LABEL, g.ionoLabel.x, g.ionoLabel.y, g.ionoLabel.cx,
                    g.ionoLabel.cy));
  c.push_back(ComboBox(IDC_SBAS_IONO, g.iono.x, g.iono.y, g.iono.cx, g.iono.cy));
  return t;
}

// Where the legacy page puts one channel's controls, from the top of the channel's group: the
// portrait page has a row each for the message type and the iono corrections, the landscape page
// puts them side by side with short two-line labels. The portrait frame leaves the list's drawn
// height room above its bottom line, and its labels a line's height.
struct SBAS_LEGACY_GRID {
  qwl::UINT templateId;
  int cx, cy;
  int groupCx, groupCy, step, checkY, numbersY;
  struct Field {
    int y, labelX, labelDy, labelCx, labelCy, x, cx;
    const wchar_t* label;
  };
  Field prn, gps, instead0, iono;
};
constexpr SBAS_LEGACY_GRID kSbasLegacyPortrait = {
    IDD_SBAS_LEGACY, kGridCx, kGridCy, 153, 72, 74, 8, 4,
    {22, 6, 2, 38, 10, 44, 30, L"Set SBAS:"},
    {22, 82, 2, 30, 10, 114, 32, L"as GPS:"},
    {38, 6, 2, 100, 10, 108, 38, L"Interpret message #0 as:"},
    {54, 5, 2, 78, 10, 84, 62, L"Use Iono Corrections:"}};
constexpr SBAS_LEGACY_GRID kSbasLegacyLandscape = {
    IDD_SBAS_LEGACY_WIDE, kWideGridCx, kWideGridCy, 206, 50, 51, 6, 2,
    {18, 6, 2, 56, 8, 64, 38, L"Set SBAS:"},
    {18, 108, 2, 44, 8, 154, 50, L"as GPS:"},
    {34, 6, -1, 56, 16, 64, 38, L"Interpret\nMsg #0 as:"},
    {34, 108, -1, 44, 16, 154, 50, L"Iono\nCorr:"}};

// One group per channel, then the true PRN numbers.
qwl::DialogTemplate SbasLegacyTemplate(const SBAS_LEGACY_GRID& grid) {
  qwl::DialogTemplate t = Dialog(grid.templateId, grid.cx, grid.cy, L"SBAS", kSatellitesResourcesPageStyle);
  auto& c = t.controls;
  constexpr qwl::DWORD kNumber = qwl::ES_AUTOHSCROLL | qwl::ES_NUMBER | qwl::WS_TABSTOP;
  int top = 0;
  const auto label = [&](const SBAS_LEGACY_GRID::Field& f, int id) {
    c.push_back(LText(f.label, id, f.labelX, top + f.y + f.labelDy, f.labelCx, f.labelCy));
  };
  // A number field with its up-down control at its right end.
  const auto number = [&](const SBAS_LEGACY_GRID::Field& f, int id, int spin) {
    c.push_back(EditText(id, f.x, top + f.y, f.cx, 14, kNumber));
    c.push_back(Control(L"", spin, L"msctls_updown32", kSpin, f.x + f.cx - 8, top + f.y, 9, 14));
  };
  for (const SBAS_CHANNEL_CONTROLS& ch : SbasChannelControls()) {
    c.push_back(GroupBox(L"", ch.group, 1, top, grid.groupCx, grid.groupCy));
    c.push_back(AutoCheckBox(ch.text, ch.channel, 6, top + grid.checkY, 80, 10));
    label(grid.prn, ch.prnLabel);
    number(grid.prn, ch.prn, ch.prnSpin);
    label(grid.gps, ch.gpsLabel);
    number(grid.gps, ch.gps, ch.gpsSpin);
    label(grid.instead0, -1);
    number(grid.instead0, ch.instead0, ch.instead0Spin);
    label(grid.iono, -1);
    c.push_back(ComboBox(ch.iono, grid.iono.x, top + grid.iono.y, grid.iono.cx, 60));
    top += grid.step;
  }
  c.push_back(AutoCheckBox(L"True SBAS PRN numbers", IDC_SBAS_TRUE_NUMBERS, 6, top + grid.numbersY, 140, 10));
  return t;
}

// Six rows of a label and its control.
qwl::DialogTemplate LBandTemplate() {
  qwl::DialogTemplate t = Dialog(IDD_LBAND, 155, 165, L"L-Band", kSatellitesResourcesPageStyle);
  int top = 6;
  for (const LBAND_ROW& row : LBandRows()) {
    // A label takes two lines where it needs them ("Scrambler Vector, hex:"), down to the next row.
    t.controls.push_back(LText(row.label, -1, 4, top + 2, 60, 20));
    t.controls.push_back(row.combo ? ComboBox(row.control, 66, top, 85, 80)
                                   : EditText(row.control, 66, top, 85, 14));
    top += 22;
  }
  return t;
}

// The two engines, the nominal beam with its "..." button, and "Information".
qwl::DialogTemplate OmniStarTemplate() {
  qwl::DialogTemplate t = Dialog(IDD_OMNISTAR, 155, 165, L"OmniSTAR", kSatellitesResourcesPageStyle);
  auto& c = t.controls;
  c.push_back(GroupBox(L"VBS Engine", IDC_OMNI_VBS_GROUP, 1, 1, 153, 28));
  c.push_back(AutoCheckBox(L"Enable", IDC_OMNI_VBS_ENGINE, 8, 13, 140, 10));
  c.push_back(GroupBox(L"HP Engine", IDC_OMNI_HP_GROUP, 1, 32, 153, 40));
  c.push_back(AutoCheckBox(L"Enable", IDC_OMNI_HP_ENGINE, 8, 44, 140, 10));
  c.push_back(AutoCheckBox(L"Wait VBS", IDC_OMNI_WAIT_VBS, 8, 57, 140, 10));
  c.push_back(GroupBox(L"Nominal Frequency, Hz @ Symbol Rate", IDC_OMNI_NOMINAL_GROUP, 1, 75, 153, 32));
  c.push_back(EditText(IDC_OMNI_NOMINAL, 6, 88, 118, 14, qwl::ES_AUTOHSCROLL | qwl::ES_READONLY));
  c.push_back(PushButton(L"...", IDC_OMNI_SELECT, 128, 88, 20, 14));
  c.push_back(PushButton(L"Information", IDC_OMNI_INFORMATION, 42, 145, 70, 16));
  return t;
}

// The same for a landscape page: the HP engine's two boxes side by side.
qwl::DialogTemplate OmniStarWideTemplate() {
  qwl::DialogTemplate t = Dialog(IDD_OMNISTAR_WIDE, kWideGridCx, kWideGridCy, L"OmniSTAR", kSatellitesResourcesPageStyle);
  auto& c = t.controls;
  c.push_back(GroupBox(L"VBS Engine", IDC_OMNI_VBS_GROUP, 1, 0, 206, 26));
  c.push_back(AutoCheckBox(L"Enable", IDC_OMNI_VBS_ENGINE, 8, 11, 190, 10));
  c.push_back(GroupBox(L"HP Engine", IDC_OMNI_HP_GROUP, 1, 27, 206, 26));
  c.push_back(AutoCheckBox(L"Enable", IDC_OMNI_HP_ENGINE, 8, 38, 94, 10));
  c.push_back(AutoCheckBox(L"Wait VBS", IDC_OMNI_WAIT_VBS, 108, 38, 94, 10));
  c.push_back(GroupBox(L"Nominal Frequency, Hz @ Symbol Rate", IDC_OMNI_NOMINAL_GROUP, 1, 54, 206, 32));
  c.push_back(EditText(IDC_OMNI_NOMINAL, 6, 67, 172, 14, qwl::ES_AUTOHSCROLL | qwl::ES_READONLY));
  c.push_back(PushButton(L"...", IDC_OMNI_SELECT, 182, 67, 20, 14));
  c.push_back(PushButton(L"Information", IDC_OMNI_INFORMATION, 69, 93, 70, 16));
  return t;
}

// The known satellites above the frequency and symbol-rate fields.
qwl::DialogTemplate OmniSelectTemplate() {
  qwl::DialogTemplate t = Dialog(IDD_OMNI_SELECT, 155, 165, L"OmniSTAR Satellite Selection");
  auto& c = t.controls;
  c.push_back(Control(L"", IDC_OMNI_SATELLITES, L"SysListView32",
                      kChild | qwl::LVS_REPORT | qwl::LVS_SINGLESEL | qwl::LVS_SHOWSELALWAYS |
                          qwl::LVS_NOSORTHEADER | qwl::WS_BORDER | qwl::WS_TABSTOP,
                      2, 2, 151, 118));
  c.push_back(LText(L"Nominal Frequency, Hz:", IDC_OMNI_FREQUENCY_LABEL, 2, 124, 74, 8));
  c.push_back(
      EditText(IDC_OMNI_FREQUENCY, 2, 134, 74, 14, qwl::ES_AUTOHSCROLL | qwl::ES_NUMBER | qwl::WS_TABSTOP));
  c.push_back(LText(L"Symbol Rate:", IDC_OMNI_SYMBOL_RATE_LABEL, 80, 124, 73, 8));
  c.push_back(ComboBox(IDC_OMNI_SYMBOL_RATE, 80, 134, 73, 80));
  c.push_back(DefPushButton(L"OK", qwl::IDOK, 46, 150, 50, 13));
  c.push_back(PushButton(L"Cancel", qwl::IDCANCEL, 103, 150, 50, 13));
  return t;
}

// One group per engine, each a label and a read-only edit per value.
qwl::DialogTemplate OmniInfoTemplate() {
  qwl::DialogTemplate t = Dialog(IDD_OMNI_INFO, 155, 130, L"OmniSTAR Info");
  auto& c = t.controls;
  c.push_back(GroupBox(L"VBS Engine", IDC_OMNI_VBS_GROUP, 1, 1, 153, 56));
  c.push_back(GroupBox(L"HP Engine", IDC_OMNI_HP_GROUP, 1, 58, 153, 56));
  int top = 12;
  for (const OMNI_INFO_ROW& row : OmniInfoRows()) {
    if (row.hp && top < 69) top = 69;
    c.push_back(LText(row.text, row.label, 6, top + 2, 62, 8));
    c.push_back(EditText(row.edit, 70, top, 80, 13, qwl::ES_AUTOHSCROLL | qwl::ES_READONLY));
    top += 14;
  }
  c.push_back(DefPushButton(L"OK", qwl::IDOK, 52, 116, 50, 13));
  return t;
}

// The same for a landscape screen: the two engines' groups side by side.
qwl::DialogTemplate OmniInfoWideTemplate() {
  qwl::DialogTemplate t = Dialog(IDD_OMNI_INFO_WIDE, kWideGridCx, 80, L"OmniSTAR Info");
  auto& c = t.controls;
  c.push_back(GroupBox(L"VBS Engine", IDC_OMNI_VBS_GROUP, 1, 1, 102, 58));
  c.push_back(GroupBox(L"HP Engine", IDC_OMNI_HP_GROUP, 105, 1, 102, 58));
  int top[2] = {12, 12};
  for (const OMNI_INFO_ROW& row : OmniInfoRows()) {
    const int x = row.hp ? 109 : 5;
    int& y = top[row.hp ? 1 : 0];
    c.push_back(LText(row.text, row.label, x, y, 94, 8));
    c.push_back(EditText(row.edit, x, y + 8, 94, 13, qwl::ES_AUTOHSCROLL | qwl::ES_READONLY));
    y += 15;
  }
  c.push_back(DefPushButton(L"OK", qwl::IDOK, 79, 63, 50, 13));
  return t;
}

qwl::DialogTemplate ConstellationsTemplate() {
  qwl::DialogTemplate t = Dialog(IDD_CONSTELLATIONS, 155, 165, L"Constellations", kSatellitesResourcesPageStyle);
  t.controls.push_back(GroupBox(L"Use for Positioning", IDC_SYSTEMS_GROUP, 1, 1, 151, 161));
  t.controls.push_back(CheckList(IDC_SYSTEMS_LIST, 4, 11, 145, 147));
  return t;
}

// One list of signals, or the signals above the QZSS L6 satellites.
qwl::DialogTemplate SignalsTemplate(bool l6) {
  qwl::DialogTemplate t = Dialog(l6 ? IDD_SIGNALS_L6 : IDD_SIGNALS, 155, 165, L"Signals", kSatellitesResourcesPageStyle);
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

std::shared_ptr<qwl::MenuTemplate> SetPageMenu() {
  return std::make_shared<qwl::MenuTemplate>(
      qwl::BuildMenu({{L"",
                       0,
                       qwl::MF_POPUP,
                       {{L"Track all satellites", ID_TRACK_ALL},
                        {L"Don't track any satellites", ID_TRACK_NONE},
                        {L"", 0, qwl::MF_SEPARATOR},
                        {L"Use all satellites", ID_USE_ALL},
                        {L"Don't use any satellites", ID_USE_NONE}}}}));
}

std::shared_ptr<qwl::MenuTemplate> ConstellationsMenu() {
  return std::make_shared<qwl::MenuTemplate>(qwl::BuildMenu(
      {{L"",
        0,
        qwl::MF_POPUP,
        {{L"Use all satellites", ID_CHECK_ALL}, {L"Don't use all satellites", ID_CHECK_NONE}}}}));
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
    std::vector<pellard::StringRow> strings = {
        {IDS_SATELLITES, L"Satellites"},
        {IDS_LBAND_AUTO, L"Auto"},
        {IDS_LBAND_USER, L"User Defined"},
        {IDS_OUT_OF_RANGE, L"\"%ls\" should fall in range from %ls to %ls."},
        {IDS_OMNI_NAME, L"Name"},
        {IDS_OMNI_FREQUENCY, L"Frequency, Hz"},
        {IDS_OMNI_SYMBOL_RATE, L"Symbol Rate"},
        {IDS_OMNI_DATA_RATE, L"Data Rate, baud"},
        {IDS_OMNI_SELECT_RATE, L"Select symbol rate."}};
    for (const CONSTELLATION_ROW& row : ConstellationTable()) strings.push_back({row.stringId, row.text});
    for (const SIGNAL_ENTRY& s : SignalTable()) strings.push_back({s.stringId, s.text});
    static const std::vector<pellard::StringRow> kept = strings;
    pellard::RegisterStringTable(kModuleName, kept);
    (void)g_TessanLibApp.GetModuleState();  // the module exists from here on
    qwl::ResourceModule* module = qwl::ResourceModule::Find(kModuleName);
    if (!module) return false;
    const auto setMenu = SetPageMenu();
    for (const SATELLITE_PAGE& row : SatellitePages()) {
      module->AddTemplate(Fitted(SetPageTemplate(row)));
      module->AddMenu(row.menu, setMenu);
    }
    module->AddTemplate(Fitted(ConstellationsTemplate()));
    module->AddMenu(IDR_CONSTELLATIONS_MENU, ConstellationsMenu());
    module->AddTemplate(Fitted(SignalsTemplate(false)));
    module->AddTemplate(Fitted(SignalsTemplate(true)));
    module->AddMenu(IDR_SIGNALS_MENU, SignalsMenu(false));
    module->AddMenu(IDR_SIGNALS_L6_MENU, SignalsMenu(true));
    module->AddTemplate(Fitted(SbasLegacyTemplate(kSbasLegacyPortrait)));
    module->AddTemplate(Fitted(SbasLegacyTemplate(kSbasLegacyLandscape), Wide::kFixed));
    module->AddTemplate(Fitted(SbasNewTemplate(kSbasNewPortrait)));
    module->AddTemplate(Fitted(SbasNewTemplate(kSbasNewLandscape), Wide::kFollowing));
    module->AddMenu(IDR_SBAS_NEW_MENU, setMenu);
    module->AddTemplate(Fitted(OmniStarTemplate()));
    module->AddTemplate(Fitted(OmniStarWideTemplate(), Wide::kFixed));
    module->AddTemplate(Fitted(OmniSelectTemplate()));
    module->AddTemplate(Fitted(OmniInfoTemplate()));
    module->AddTemplate(Fitted(OmniInfoWideTemplate(), Wide::kFollowing));
    module->AddTemplate(Fitted(LBandTemplate()));
    module->AddIcon(IDI_SATELLITES, qwl::DrawnIcon(&DrawSatellitesIcon));
    return true;
  }();
  (void)added;
}

}  // namespace tessanlib::satellites
