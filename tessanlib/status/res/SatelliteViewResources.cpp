#include "tessanlib/status/res/SatelliteViewResources.h"

#include <qwl/dialogtemplate.h>
#include <qwl/drawnicon.h>
#include <qwl/listctrl.h>
#include <qwl/resources.h>

#include <pellard/stringtable.h>

#include <QPainter>

#include "tessanlib/TessanLibApp.h"
#include "tessanlib/TessanLibStrings.h"
#include "tessanlib/status/res/StatusResources.h"

namespace tessanlib::status {

namespace {

const pellard::StringRow kSatelliteViewResourcesStrings[] = {
    {IDS_SKY_NORTH, L"N"},
    {IDS_SKY_TIME, L"Time"},
    {IDS_SKY_SHOW_ORBITS, L"Show Orbits"},
    {IDS_SKY_PLANNING_MODE, L"Planning Mode"},
    {IDS_SKY_PLANNING_CAPTION, L"Planning\r\nMode"},
    {IDS_SV_SCINTILLATION, L"This SV is experiencing ionospheric scintillations"},
};

constexpr qwl::DWORD kTrackBarAutoTicks = 0x1;
constexpr qwl::DWORD kTrackBarBoth = 0x8;

qwl::DialogTemplate SatelliteViewResourcesPage(qwl::UINT id, const wchar_t* caption, int cx, int cy) {
  return qwl::tmpl::Dialog(id, cx, cy, caption, qwl::WS_CHILD | qwl::WS_CAPTION | qwl::DS_SETFONT);
}

qwl::DialogTemplate SatListTemplate() {
  using namespace qwl::tmpl;
  qwl::DialogTemplate t = SatelliteViewResourcesPage(IDD_STATUS_SATLIST, L"SVs", 160, 140);
  t.controls.push_back(Control(L"", IDC_SATLIST_LIST, L"SysListView32",
                               kChild | qwl::WS_TABSTOP | qwl::LVS_REPORT | qwl::LVS_SINGLESEL |
                                   qwl::LVS_SHOWSELALWAYS | qwl::LVS_OWNERDRAWFIXED | qwl::LVS_OWNERDATA |
                                   qwl::LVS_NOCOLUMNHEADER,
                               0, 0, 160, 140));
  return t;
}

// Portrait: the plot above the hour controls; landscape: the controls in a column at the right.
qwl::DialogTemplate SkyPlotTemplate(bool wide) {
  using namespace qwl::tmpl;
  qwl::DialogTemplate t =
      SatelliteViewResourcesPage(wide ? IDD_STATUS_SKYPLOT_WIDE : IDD_STATUS_SKYPLOT, L"Sky Plot", wide ? 208 : 155, wide ? 130 : 165);
  auto& c = t.controls;
  const qwl::DWORD slider = kChild | qwl::WS_TABSTOP | kTrackBarAutoTicks | kTrackBarBoth;
  if (wide) {
    c.push_back(Control(L"Plot", IDC_SKY_PLOT, L"Static", kChild | qwl::SS_NOTIFY, 0, 0, 182, 129));
    c.push_back(PushButton(L"-", IDC_SKY_HOUR_BACK, 185, 0, 22, 22));
    c.push_back(Control(L"", IDC_SKY_SLIDER, L"msctls_trackbar32", slider | qwl::TBS_VERT, 182, 22, 26, 85));
    c.push_back(PushButton(L"+", IDC_SKY_HOUR_FORWARD, 185, 107, 22, 22));
  } else {
    c.push_back(Control(L"Plot", IDC_SKY_PLOT, L"Static", kChild | qwl::SS_NOTIFY, 0, 0, 155, 140));
    c.push_back(PushButton(L"-", IDC_SKY_HOUR_BACK, 0, 142, 22, 22));
    c.push_back(Control(L"", IDC_SKY_SLIDER, L"msctls_trackbar32", slider, 22, 142, 111, 22));
    c.push_back(PushButton(L"+", IDC_SKY_HOUR_FORWARD, 133, 142, 22, 22));
  }
  return t;
}

// An arrow for the hour buttons: back points left (portrait) or up (landscape).
void SatelliteViewResourcesDrawArrow(QPainter& p, double u, double angle) {
  p.translate(8 * u, 8 * u);
  p.rotate(angle);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0x20, 0x20, 0x20));
  const QPointF tip[] = {{-5 * u, 0}, {3 * u, -5 * u}, {3 * u, 5 * u}};
  p.drawPolygon(tip, 3);
}

}  // namespace

void EnsureSatelliteViewResources() {
  static const bool added = [] {
    EnsureStatusResources();
    pellard::RegisterStringTable(kModuleName, kSatelliteViewResourcesStrings);
    qwl::ResourceModule* module = qwl::ResourceModule::Find(kModuleName);
    if (module) {
      module->AddTemplate(SatListTemplate());
      module->AddTemplate(SkyPlotTemplate(false));
      module->AddTemplate(SkyPlotTemplate(true));
      module->AddIcon(IDI_SKY_BACK, qwl::DrawnIcon([](QPainter& p, double u) { SatelliteViewResourcesDrawArrow(p, u, 0); }));
      module->AddIcon(IDI_SKY_FORWARD, qwl::DrawnIcon([](QPainter& p, double u) { SatelliteViewResourcesDrawArrow(p, u, 180); }));
      module->AddIcon(IDI_SKY_BACK_WIDE, qwl::DrawnIcon([](QPainter& p, double u) { SatelliteViewResourcesDrawArrow(p, u, 90); }));
      module->AddIcon(IDI_SKY_FORWARD_WIDE, qwl::DrawnIcon([](QPainter& p, double u) { SatelliteViewResourcesDrawArrow(p, u, 270); }));
    }
    return true;
  }();
  (void)added;
}

}  // namespace tessanlib::status
