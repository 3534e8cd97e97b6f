#include "tessanlib/status/res/StatusResources.h"

#include <qwl/dialogtemplate.h>
#include <qwl/drawnicon.h>
#include <qwl/resources.h>

#include <pellard/stringtable.h>

#include <QPainter>

#include "tessanlib/TessanLibApp.h"
#include "tessanlib/TessanLibStrings.h"

namespace tessanlib::status {

namespace {

const pellard::StringRow kStatusResourcesStrings[] = {
    {IDS_STATUS_CAPTION, L"Status"},
    {IDS_CLOSE, L"Close"},
    {IDS_SVS_H, L"SVs (H)"},
    {IDS_SVS_S1, L"SVs (S1)"},
    {IDS_SVS_S2, L"SVs (S2)"},
    {IDS_LAT, L"Lat:"},
    {IDS_LON, L"Lon:"},
    {IDS_ALT, L"Alt, m:"},
    {IDS_NETWORK, L"Network"},
    {IDS_LOCAL, L"Local"},
    {IDS_SMOOTH, L"Smooth"},
    {IDS_FINEGRADE, L"Finegrade"},
    {IDS_BASE_DIST_M, L"Base Dist., m:"},
    {IDS_BASE_DIST_KM, L"Base Dist., km:"},
    {IDS_NOT_AVAILABLE, L"N/A"},
    {IDS_SOLUTION_UNKNOWN, L"Unknown"},
    {3173, L"Standalone"},
    {3110, L"DGNSS"},
    {3174, L"RTK Float"},
    {3175, L"RTK Fixed"},
    {3176, L"Entered Value"},
    {3381, L"DION"},
    {3375, L"OmniSTAR HP"},
    {3376, L"OmniSTAR XP"},
    {3377, L"OmniSTAR VBS"},
    {3433, L"Spectrum Fixed"},
    {3434, L"Spectrum Float"},
    {3824, L"PPP Convergence"},
    {3825, L"PPP-N"},
    {3826, L"PPP-F"},
    {3892, L"PPP-L"},
};

qwl::DialogTemplate StatusResourcesPage(qwl::UINT id, const wchar_t* caption, int cx, int cy) {
  return qwl::tmpl::Dialog(id, cx, cy, caption, qwl::WS_CHILD | qwl::WS_CAPTION | qwl::DS_SETFONT);
}

// Portrait: coordinates and counts above the date and time; landscape: the coordinates on the
// left, the counts and the time on the right, all in one group.
qwl::DialogTemplate PositionTemplate(bool wide) {
  using namespace qwl::tmpl;
  qwl::DialogTemplate t = StatusResourcesPage(wide ? IDD_STATUS_POSITION_WIDE : IDD_STATUS_POSITION, L"Position", wide ? 250 : 160,
                               wide ? 110 : 140);
  auto& c = t.controls;
  // The values end inside the group's frame on the handheld's page.
  const int vx = 46, vw = wide ? 88 : 84, row = 10;
  if (wide) {
    c.push_back(GroupBox(L"WGS-84", IDC_POS_GROUP, 2, 0, 246, 108));
  } else {
    c.push_back(GroupBox(L"", IDC_POS_COUNTS_GROUP, 2, 0, 156, 114));
  }
  // Landscape: below the group's title.
  c.push_back(Control(L"<I>", IDC_POS_SOLUTION_ICON, L"Static", kChild | qwl::SS_CENTERIMAGE, 6, wide ? 8 : 6, 12, 12));
  c.push_back(LText(L"Solution Type", IDC_POS_SOLUTION, 20, 8, wide ? 224 : 134, 10));
  const wchar_t* labels[] = {L"X, m:", L"Y, m:", L"Z, m:", L"PDOP:", L"HRMS, m:", L"VRMS, m:"};
  const qwl::UINT labelIds[] = {IDC_POS_LABEL1, IDC_POS_LABEL2, IDC_POS_LABEL3, 0, 0, 0};
  const qwl::UINT values[] = {IDC_POS_COORD1, IDC_POS_COORD2, IDC_POS_COORD3, IDC_POS_PDOP, IDC_POS_HRMS,
                              IDC_POS_VRMS};
  for (int i = 0; i < 6; ++i) {
    const int y = 20 + row * i;
    c.push_back(LText(labels[i], labelIds[i] ? int(labelIds[i]) : -1, 6, y, 40, 9));
    c.push_back(LText(i < 3 ? L"000000.000000" : L"0.000", int(values[i]), vx, y, vw, 9));
  }
  c.push_back(LText(L"Base Dist, m:", IDC_POS_BASE_LABEL, 6, 80, 58, 9));
  c.push_back(LText(L"0.000", IDC_POS_BASE_DIST, 66, 80, wide ? 88 : 64, 9));
  // The counts: a column per constellation, used above not used (landscape: two columns of
  // constellations at the right). Only the groups follow the page's width, so in portrait every
  // other control keeps within the 134 units of the handheld's page, which is narrower than the
  // template.
  int i = 0;
  for (const CountField& f : kCountFields) {
    const int x = wide ? 160 + (i % 2) * 42 : 3 + i * 18;
    const int y = wide ? 19 + (i / 2) * 22 : 91;  // landscape: the last pair inside the frame
    const int w = wide ? 40 : 18;
    c.push_back(Control(L"0", int(f.used), L"Static", kChild | qwl::SS_CENTERIMAGE, x, y, w, 11));
    c.push_back(Control(L"0", int(f.notUsed), L"Static", kChild | qwl::SS_CENTERIMAGE, x, y + 11, w, 11));
    ++i;
  }
  if (wide) {
    c.push_back(LText(L"DD-MM-YYYY", IDC_POS_DATE, 6, 94, 70, 10));
    c.push_back(LText(L"HH:MM:SS.dddd", IDC_POS_TIME, 80, 94, 76, 10));
  } else {
    c.push_back(GroupBox(L"WGS-84", IDC_POS_GROUP, 2, 114, 156, 25));
    c.push_back(LText(L"DD-MM-YYYY", IDC_POS_DATE, 8, 125, 60, 10));
    c.push_back(LText(L"HH:MM:SS.dddd", IDC_POS_TIME, 70, 125, 62, 10));
  }
  return t;
}

// A satellite over a globe: the sheet's caption icon.
void DrawStatusIcon(QPainter& p, double u) {
  p.setPen(QPen(QColor(0x33, 0x33, 0x33), 1.0 * u));
  p.setBrush(QColor(0x4A, 0x90, 0xD9));
  p.drawEllipse(QPointF(8 * u, 10 * u), 5.5 * u, 5.5 * u);
  p.setBrush(QColor(0x00, 0xA0, 0x00));
  p.drawRect(QRectF(9 * u, 0.8 * u, 3 * u, 3 * u));
  p.drawLine(QPointF(7 * u, 2.3 * u), QPointF(14 * u, 2.3 * u));
}

// A cross hair: where the solution is.
void DrawSolutionIcon(QPainter& p, double u) {
  p.setPen(QPen(QColor(0xB0, 0x00, 0x00), 1.5 * u));
  p.setBrush(Qt::NoBrush);
  p.drawEllipse(QPointF(8 * u, 8 * u), 5 * u, 5 * u);
  p.drawLine(QPointF(8 * u, 1 * u), QPointF(8 * u, 15 * u));
  p.drawLine(QPointF(1 * u, 8 * u), QPointF(15 * u, 8 * u));
}

}  // namespace

void EnsureStatusResources() {
  static const bool added = [] {
    pellard::RegisterStringTable(kModuleName, kStatusResourcesStrings);
    g_TessanLibApp.GetModuleState();  // the module exists from here on
    qwl::ResourceModule* module = qwl::ResourceModule::Find(kModuleName);
    if (module) {
      module->AddTemplate(PositionTemplate(false));
      module->AddTemplate(PositionTemplate(true));
      const std::pair<qwl::UINT, const wchar_t*> kPages[] = {
          {IDD_STATUS_SATLIST, L"SVs"},          {IDD_STATUS_SKYPLOT, L"Sky Plot"},
          {IDD_STATUS_DATALINK, L"Data Link"},   {IDD_STATUS_MISC, L"Misc"},
          {IDD_STATUS_LOGGING, L"Logging"},      {IDD_STATUS_PPP, L"PPP"},
      };
      for (const auto& [id, caption] : kPages) module->AddTemplate(StatusResourcesPage(id, caption, 160, 140));
      module->AddIcon(IDI_STATUS, qwl::DrawnIcon(&DrawStatusIcon));
      module->AddIcon(IDI_SOLUTION, qwl::DrawnIcon(&DrawSolutionIcon));
    }
    return true;
  }();
  (void)added;
}

}  // namespace tessanlib::status
