#include "tessanlib/status/res/PlotResources.h"

#include <qwl/dialogtemplate.h>
#include <qwl/drawnicon.h>
#include <qwl/resources.h>

#include <pellard/stringtable.h>

#include <QPainter>
#include <QPainterPath>

#include "tessanlib/TessanLibApp.h"
#include "tessanlib/TessanLibStrings.h"
#include "tessanlib/status/res/StatusResources.h"

namespace tessanlib::status {

namespace {

using namespace qwl::tmpl;

const pellard::StringRow kPlotResourcesStrings[] = {
    {IDS_NORTH, L"N"},          {IDS_LATITUDE, L"Latitude"}, {IDS_LONGITUDE, L"Longitude"},
    {IDS_ALTITUDE, L"Altitude"}, {IDS_METRES, L"m"},          {IDS_AXIS_X, L"X"},
    {IDS_AXIS_Y, L"Y"},         {IDS_AXIS_Z, L"Z"},
};

qwl::DialogTemplate PlotResourcesPage(qwl::UINT id, const wchar_t* caption, int cx, int cy) {
  return Dialog(id, cx, cy, caption, qwl::WS_CHILD | qwl::WS_CAPTION | qwl::DS_SETFONT);
}

qwl::ControlTemplate Surface(const wchar_t* text, qwl::UINT id, int x, int y, int cx, int cy) {
  return Control(text, int(id), L"Static", kChild, x, y, cx, cy);
}

qwl::ControlTemplate ImageButton(const wchar_t* text, qwl::UINT id, int x, int y) {
  return PushButton(text, int(id), x, y, 17, 16);
}

// The six buttons under the plot (portrait) or beside it (landscape).
qwl::DialogTemplate ScatterTemplate(bool wide) {
  struct Button {
    const wchar_t* text;
    qwl::UINT id;
    int portraitX, wideY;
  };
  constexpr Button kButtons[] = {{L"+", IDC_ZOOM_IN, 0, 2},  {L"-", IDC_ZOOM_OUT, 19, 19}, {L"x", IDC_CLEAR, 38, 37},
                                 {L"[]", IDC_FIT, 61, 59},   {L"*", IDC_CENTER, 80, 77},   {L"S", IDC_SETTINGS, 99, 95}};
  qwl::DialogTemplate t = wide ? PlotResourcesPage(IDD_STATUS_SCATTER_WIDE, L"Scatter", 208, 114)
                               : PlotResourcesPage(IDD_STATUS_SCATTER, L"Scatter", 155, 140);
  t.controls.push_back(wide ? Surface(L"Plot", IDC_PLOT, 0, 1, 188, 112) : Surface(L"Plot", IDC_PLOT, 0, 0, 155, 122));
  for (const Button& b : kButtons) {
    t.controls.push_back(wide ? ImageButton(b.text, b.id, 190, b.wideY) : ImageButton(b.text, b.id, b.portraitX, 123));
  }
  return t;
}

qwl::DialogTemplate ScatterSettingsTemplate() {
  qwl::DialogTemplate t = Dialog(IDD_SCATTER_SETTINGS, 155, 180, L"Scatter Plot Settings");
  t.controls.push_back(LText(L"Scatter Plot Range, m:", int(IDC_RANGE_LABEL), 3, 4, 75, 8));
  t.controls.push_back(EditText(int(IDC_RANGE), 87, 3, 65, 14));
  t.controls.push_back(LText(L"Max. Number of Points:", int(IDC_MAX_POINTS_LABEL), 3, 22, 78, 8));
  t.controls.push_back(EditText(int(IDC_MAX_POINTS), 87, 21, 65, 14));
  t.controls.push_back(AutoCheckBox(L"Draw Lines", int(IDC_DRAW_LINES), 4, 38, 147, 10));
  return t;
}

// Three graphs stacked; portrait: "+", the time window and "-", "x" along the bottom; landscape:
// "+" at the top, the window below it, "-" and "x" at the bottom of a column at the right.
qwl::DialogTemplate PositionInTimeTemplate(bool wide) {
  qwl::DialogTemplate t = wide ? PlotResourcesPage(IDD_STATUS_POSITION_IN_TIME_WIDE, L"Pos. In Time", 208, 114)
                               : PlotResourcesPage(IDD_STATUS_POSITION_IN_TIME, L"Position In Time", 155, 140);
  const int w = wide ? 188 : 155, h = wide ? 114 : 122;
  const qwl::UINT graphs[] = {IDC_GRAPH_1, IDC_GRAPH_2, IDC_GRAPH_3};
  for (int i = 0; i < 3; ++i) t.controls.push_back(Surface(L"", graphs[i], 0, i * h / 3, w, h / 3));
  if (wide) {
    t.controls.push_back(ImageButton(L"+", IDC_ZOOM_IN, 190, 2));
    t.controls.push_back(Control(L"", int(IDC_TIME_WINDOW), L"msctls_trackbar32", kChild | qwl::TBS_VERT | qwl::WS_TABSTOP,
                                 190, 19, 17, 56));
    t.controls.push_back(ImageButton(L"-", IDC_ZOOM_OUT, 190, 77));
    t.controls.push_back(ImageButton(L"x", IDC_CLEAR, 190, 95));
  } else {
    t.controls.push_back(ImageButton(L"+", IDC_ZOOM_IN, 0, 123));
    t.controls.push_back(
        Control(L"", int(IDC_TIME_WINDOW), L"msctls_trackbar32", kChild | qwl::WS_TABSTOP, 18, 123, 100, 16));
    t.controls.push_back(ImageButton(L"-", IDC_ZOOM_OUT, 119, 123));
    t.controls.push_back(ImageButton(L"x", IDC_CLEAR, 138, 123));
  }
  return t;
}

qwl::DialogTemplate ElcTemplate() {
  // As wide as the sheet shows its pages on the 240-pixel screen, so that no corner text is cut.
  qwl::DialogTemplate t = PlotResourcesPage(IDD_STATUS_ELC, L"ELC", 132, 140);
  t.controls.push_back(Surface(L"Plot", IDC_PLOT, 0, 0, 132, 140));
  return t;
}

qwl::DialogTemplate AttitudeTemplate() {
  qwl::DialogTemplate t = PlotResourcesPage(IDD_STATUS_ATTITUDE, L"Attitude", 132, 140);
  t.controls.push_back(Surface(L"Compass", IDC_COMPASS, 0, 0, 88, 140));
  t.controls.push_back(Surface(L"Tilt", IDC_TILT, 88, 0, 44, 140));
  return t;
}

void PlotResourcesPen(QPainter& p, double u, const QColor& c, double width) {
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(c, width * u, Qt::SolidLine, Qt::RoundCap));
  p.setBrush(Qt::NoBrush);
}

// A magnifier, with a plus or a minus in its glass.
void DrawMagnifier(QPainter& p, double u, bool plus) {
  PlotResourcesPen(p, u, QColor(0x20, 0x20, 0x20), 1.6);
  p.drawEllipse(QPointF(6.5 * u, 6.5 * u), 4.5 * u, 4.5 * u);
  p.drawLine(QPointF(10 * u, 10 * u), QPointF(14.5 * u, 14.5 * u));
  PlotResourcesPen(p, u, QColor(0x00, 0x50, 0xB0), 1.6);
  p.drawLine(QPointF(4.3 * u, 6.5 * u), QPointF(8.7 * u, 6.5 * u));
  if (plus) p.drawLine(QPointF(6.5 * u, 4.3 * u), QPointF(6.5 * u, 8.7 * u));
}

void PlotResourcesAddIcons(qwl::ResourceModule& m) {
  using qwl::DrawnIcon;
  m.AddIcon(IDI_ZOOM_IN, DrawnIcon([](QPainter& p, double u) { DrawMagnifier(p, u, true); }));
  m.AddIcon(IDI_ZOOM_OUT, DrawnIcon([](QPainter& p, double u) { DrawMagnifier(p, u, false); }));
  m.AddIcon(IDI_CLEAR, DrawnIcon([](QPainter& p, double u) {  // a red cross
              PlotResourcesPen(p, u, QColor(0xC0, 0x20, 0x20), 2.0);
              p.drawLine(QPointF(4 * u, 4 * u), QPointF(12 * u, 12 * u));
              p.drawLine(QPointF(12 * u, 4 * u), QPointF(4 * u, 12 * u));
            }));
  m.AddIcon(IDI_FIT, DrawnIcon([](QPainter& p, double u) {  // four corners round a few dots
              PlotResourcesPen(p, u, QColor(0x20, 0x20, 0x20), 1.5);
              for (const auto& [x, y, dx, dy] : {std::tuple{2.0, 2.0, 1.0, 1.0}, std::tuple{14.0, 2.0, -1.0, 1.0},
                                                 std::tuple{2.0, 14.0, 1.0, -1.0}, std::tuple{14.0, 14.0, -1.0, -1.0}}) {
                p.drawLine(QPointF(x * u, y * u), QPointF((x + 3.5 * dx) * u, y * u));
                p.drawLine(QPointF(x * u, y * u), QPointF(x * u, (y + 3.5 * dy) * u));
              }
              p.setBrush(QColor(0x00, 0x80, 0x00));
              p.setPen(Qt::NoPen);
              for (const auto& [x, y] : {std::pair{6.0, 7.0}, std::pair{9.5, 6.0}, std::pair{8.0, 10.0}}) {
                p.drawEllipse(QPointF(x * u, y * u), 1.2 * u, 1.2 * u);
              }
            }));
  m.AddIcon(IDI_CENTER, DrawnIcon([](QPainter& p, double u) {  // a target
              PlotResourcesPen(p, u, QColor(0x20, 0x20, 0x20), 1.3);
              p.drawEllipse(QPointF(8 * u, 8 * u), 5.5 * u, 5.5 * u);
              p.drawLine(QPointF(8 * u, 1 * u), QPointF(8 * u, 15 * u));
              p.drawLine(QPointF(1 * u, 8 * u), QPointF(15 * u, 8 * u));
              p.setBrush(QColor(0xC0, 0x20, 0x20));
              p.drawEllipse(QPointF(8 * u, 8 * u), 1.8 * u, 1.8 * u);
            }));
  m.AddIcon(IDI_SETTINGS, DrawnIcon([](QPainter& p, double u) {  // sliders
              PlotResourcesPen(p, u, QColor(0x20, 0x20, 0x20), 1.3);
              for (int i = 0; i < 3; ++i) p.drawLine(QPointF(2 * u, (4 + 4 * i) * u), QPointF(14 * u, (4 + 4 * i) * u));
              p.setBrush(QColor(0x00, 0x50, 0xB0));
              for (const auto& [x, i] : {std::pair{5.0, 0}, std::pair{11.0, 1}, std::pair{7.0, 2}}) {
                p.drawRect(QRectF((x - 1.5) * u, (2.5 + 4 * i) * u, 3 * u, 3 * u));
              }
            }));
  m.AddIcon(IDI_POSITION, DrawnIcon([](QPainter& p, double u) {  // a ring with a cross hair
              PlotResourcesPen(p, u, QColor(0xD0, 0x00, 0x00), 1.6);
              p.drawEllipse(QPointF(8 * u, 8 * u), 5 * u, 5 * u);
              p.drawLine(QPointF(8 * u, 0.5 * u), QPointF(8 * u, 4.5 * u));
              p.drawLine(QPointF(8 * u, 11.5 * u), QPointF(8 * u, 15.5 * u));
              p.drawLine(QPointF(0.5 * u, 8 * u), QPointF(4.5 * u, 8 * u));
              p.drawLine(QPointF(11.5 * u, 8 * u), QPointF(15.5 * u, 8 * u));
            }));
}

}  // namespace

void EnsurePlotResources() {
  static const bool added = [] {
    EnsureStatusResources();
    pellard::RegisterStringTable(kModuleName, kPlotResourcesStrings);
    if (qwl::ResourceModule* module = qwl::ResourceModule::Find(kModuleName)) {
      for (const bool wide : {false, true}) {
        module->AddTemplate(ScatterTemplate(wide));
        module->AddTemplate(PositionInTimeTemplate(wide));
      }
      module->AddTemplate(ScatterSettingsTemplate());
      module->AddTemplate(ElcTemplate());
      module->AddTemplate(AttitudeTemplate());
      PlotResourcesAddIcons(*module);
    }
    return true;
  }();
  (void)added;
}

}  // namespace tessanlib::status
