/*
 * Turns position records into points on three graphs that share one time window. OnStatus limits
 * the rate, rejects unusable records, fixes the reference on the first good one and passes three
 * offsets to Add, which gives each graph one point with the same time stamp. The buttons and the
 * track bar all end in ApplyWindow, so the graphs keep equal window lengths.
 */
#include "tessanlib/status/StatusPositionInTimePP.h"

#include <cmath>

#include "pellard/clock.h"
#include "pellard/matrix.h"
#include "qwl/ddx.h"
#include "qwl/screen.h"
#include "tessanlib/TessanGlobalSettings.h"
#include "tessanlib/TessanLibApp.h"
#include "tessanlib/status/PlotButtons.h"
#include "tessanlib/coordinates.h"
#include "tessanlib/format.h"
#include "tessanlib/status/res/PlotResources.h"
#include "tessanlib/status/res/StatusResources.h"

namespace {

using namespace tessanlib::status;

// The order is that of m_graphs and of the values given to Add: north or X, east or Y, up or Z.
constexpr qwl::UINT kGraphIds[] = {IDC_GRAPH_1, IDC_GRAPH_2, IDC_GRAPH_3};
constexpr PlotButton kStatusPositionInTimePPButtons[] = {{IDC_ZOOM_IN, IDI_ZOOM_IN}, {IDC_ZOOM_OUT, IDI_ZOOM_OUT}, {IDC_CLEAR, IDI_CLEAR}};

bool Geodetic() {
  return CTessanGlobalSettings::Ref().GetCoordSystem() == CTessanGlobalSettings::Geodetic;
}

pellard::ustring StatusPositionInTimePPAngle(double radians, bool latitude) {
  pellard::ustring text;
  Angle2String(pellard::Rad2Deg(radians), latitude, text, false);
  return text;
}

}  // namespace

QWL_BEGIN_MESSAGE_MAP(CStatusPositionInTimePP, CTessanPropertyPage)
m.Command(IDC_ZOOM_IN, &CStatusPositionInTimePP::OnZoomIn);
m.Command(IDC_ZOOM_OUT, &CStatusPositionInTimePP::OnZoomOut);
m.Command(IDC_CLEAR, &CStatusPositionInTimePP::OnClear);
m.OnScroll(qwl::WM_HSCROLL, &CStatusPositionInTimePP::OnScroll);
m.OnScroll(qwl::WM_VSCROLL, &CStatusPositionInTimePP::OnScroll);
QWL_END_MESSAGE_MAP()

CStatusPositionInTimePP::CStatusPositionInTimePP(ReceiverPtr receiver)
    : CTessanPropertyPage((EnsurePlotResources(), std::move(receiver)), IDD_STATUS_POSITION_IN_TIME,
                          IDD_STATUS_POSITION_IN_TIME_WIDE) {
  // In the base initializer, the comma expression runs EnsurePlotResources() before the base
  // constructor receives the template ids.
  const bool geodetic = Geodetic();
  const qwl::UINT titles[] = {geodetic ? IDS_LATITUDE : IDS_AXIS_X, geodetic ? IDS_LONGITUDE : IDS_AXIS_Y,
                              geodetic ? IDS_ALTITUDE : IDS_AXIS_Z};
  // The last graph takes 0.34 so that the three shares add up to the full height.
  const double top[] = {0, 0.33, 0.66}, share[] = {0.33, 0.33, 0.34};
  for (std::size_t i = 0; i < 3; ++i) {
    m_graphs[i] = std::make_unique<CPositionInTimeCtrl>(titles[i]);
    AddControl(int(kGraphIds[i]), 0, top[i], 1, share[i]);
  }
  if (pellard::IsWideScreen()) {
    AddControl(int(IDC_TIME_WINDOW), 1, 0, 0, 1);
    AddControl(int(IDC_ZOOM_IN), 1, 0, 0, 0);
  } else {
    AddControl(int(IDC_TIME_WINDOW), 0, 1, 1, 0);
    AddControl(int(IDC_ZOOM_IN), 0, 1, 0, 0);
  }
  AddControl(int(IDC_ZOOM_OUT), 1, 1, 0, 0);
  AddControl(int(IDC_CLEAR), 1, 1, 0, 0);
}

void CStatusPositionInTimePP::DoDataExchange(qwl::DataExchange* pDX) {
  CTessanPropertyPage::DoDataExchange(pDX);
  for (std::size_t i = 0; i < 3; ++i) qwl::DDX_Control(pDX, int(kGraphIds[i]), *m_graphs[i]);
  qwl::DDX_Control(pDX, int(IDC_TIME_WINDOW), m_window);
  BindPlotButtons(pDX, kStatusPositionInTimePPButtons, m_buttons);
}

qwl::BOOL CStatusPositionInTimePP::OnInitDialog() {
  CTessanPropertyPage::OnInitDialog();
  m_window.SetRange(int(CPositionInTimeCtrl::kMinWindow), int(CPositionInTimeCtrl::kMaxWindow));
  // Any graph would do, as ApplyWindow sets all three alike.
  m_window.SetPos(int(m_graphs[2]->GetWindowLength()));
  SetPlotButtonIcons(kStatusPositionInTimePPButtons, m_buttons);
  m_watch.Reset();
  return qwl::TRUE;
}

void CStatusPositionInTimePP::ApplyWindow(unsigned seconds) {
  for (auto& graph : m_graphs) graph->SetWindowLength(seconds);
}

// Rounds down to a whole step, then goes one step lower: 200 s becomes 180, then 120. The lower
// limit catches results that fall below the range.
void CStatusPositionInTimePP::OnZoomIn() {
  const int pos = m_window.GetPos();
  const int w = std::max(int(CPositionInTimeCtrl::kMinWindow), pos / int(kStep) * int(kStep) - int(kStep));
  m_window.SetPos(w);
  ApplyWindow(unsigned(w));
}

// Rounds down before adding a step, so 200 s becomes 240, not 260.
void CStatusPositionInTimePP::OnZoomOut() {
  const int pos = m_window.GetPos();
  const int w = std::min(int(CPositionInTimeCtrl::kMaxWindow), pos / int(kStep) * int(kStep) + int(kStep));
  // Moving the track bar from code sends no scroll message, so the graphs have to be told
  // separately.
  m_window.SetPos(w);
  ApplyWindow(unsigned(w));
}

void CStatusPositionInTimePP::OnClear() {
  for (auto& graph : m_graphs) graph->Clear();
}

void CStatusPositionInTimePP::OnScroll(qwl::UINT, qwl::UINT, qwl::Window* ctrl) {
  Default();
  // Other scroll sources share this handler, and ctrl is null for the window's own scroll bars. A
  // negative position would turn into a huge unsigned length, hence the lower bound of 0.
  if (ctrl && ctrl->m_hWnd == m_window.m_hWnd) ApplyWindow(unsigned(std::max(0, m_window.GetPos())));
}

void CStatusPositionInTimePP::Add(const std::array<double, 3>& values, int solutionType,
                                  const std::array<pellard::ustring, 3>& texts) {
  // All three or none, so the graphs always hold as many points.
  for (const double v : values) {
    // The value must also be finite as a float: 1e39 fits a double but not a float.
    if (!std::isfinite(v) || !std::isfinite(static_cast<float>(v))) return;
  }
  // Read once, so the three points of a record line up in time.
  const std::int64_t now = pellard::GetClock()->UtcNowMs();
  for (std::size_t i = 0; i < 3; ++i) m_graphs[i]->AddPoint(values[i], now, solutionType, texts[i]);
  // Restarted only after points were added, so a rejected record does not use up the interval.
  m_watch.Reset();
}

void CStatusPositionInTimePP::OnStatus(const STATUS& status) {
  if (!m_hWnd || m_watch.GetElapsedMs() < kPlotIntervalMs) return;
  const auto& pos = status.position;
  if (Geodetic()) {
    if (!pos.geo || pos.geo->solutionType == 0) return;
    const auto& g = *pos.geo;
    if (!std::isfinite(g.latitude) || !std::isfinite(g.longitude) || !std::isfinite(g.height)) return;
    // Set only after the checks above, so a record without a solution or with a NaN never becomes
    // the origin. The first point is therefore at zero on all three graphs.
    if (!m_refGeo) m_refGeo = g;
    double north = 0, east = 0, up = 0;
    GeoDifference2Neh(m_refGeo->latitude, m_refGeo->longitude, m_refGeo->height, g.latitude, g.longitude, g.height,
                      north, east, up);
    // The graphs plot the offsets, while the texts carry the absolute position.
    Add({north, east, up}, g.solutionType,
        {StatusPositionInTimePPAngle(g.latitude, true), StatusPositionInTimePPAngle(g.longitude, false),
         pellard::ustring::fcvt(g.height, 2, false) + L" " + g_TessanLibApp.XLoadString(IDS_METRES)});
  } else {
    if (!pos.xyz || pos.xyz->solutionType == 0) return;
    const auto& c = *pos.xyz;
    if (!std::isfinite(c.x) || !std::isfinite(c.y) || !std::isfinite(c.z)) return;
    // Kept apart from the geodetic reference, so each setting has its own origin. With a reference
    // X of 100.00, an X of 100.25 is plotted as 0.25.
    if (!m_refXyz) m_refXyz = Xyz{c.x, c.y, c.z};
    Add({c.x - m_refXyz->x, c.y - m_refXyz->y, c.z - m_refXyz->z}, c.solutionType,
        {pellard::ustring::fcvt(c.x, 4, false), pellard::ustring::fcvt(c.y, 4, false),
         pellard::ustring::fcvt(c.z, 4, false)});
  }
}
