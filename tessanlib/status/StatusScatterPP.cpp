#include "tessanlib/status/StatusScatterPP.h"

#include "qwl/ddx.h"
#include "qwl/screen.h"
#include "qwl/sheet.h"
#include "tessanlib/TessanLibApp.h"
#include "tessanlib/status/PlotButtons.h"
#include "tessanlib/status/ScatterPlotSettingsDlg.h"
#include "tessanlib/status/res/PlotResources.h"
#include "tessanlib/status/res/StatusResources.h"

namespace {

using namespace tessanlib::status;

// The buttons in member order: control and icon.
constexpr PlotButton kStatusScatterPPButtons[] = {{IDC_ZOOM_IN, IDI_ZOOM_IN}, {IDC_ZOOM_OUT, IDI_ZOOM_OUT}, {IDC_CLEAR, IDI_CLEAR},
                                  {IDC_FIT, IDI_FIT},         {IDC_CENTER, IDI_CENTER},     {IDC_SETTINGS, IDI_SETTINGS}};

bool HasSolution(const corvel::IStatusListener::POSITION& p) {
  if (p.xyz && p.xyz->solutionType != 0) return true;
  return p.geo && p.geo->solutionType != 0;
}

}  // namespace

QWL_BEGIN_MESSAGE_MAP(CStatusScatterPP, CTessanPropertyPage)
m.Command(IDC_ZOOM_IN, &CStatusScatterPP::OnZoomIn);
m.Command(IDC_ZOOM_OUT, &CStatusScatterPP::OnZoomOut);
m.Command(IDC_CLEAR, &CStatusScatterPP::OnClear);
m.Command(IDC_FIT, &CStatusScatterPP::OnFit);
m.Command(IDC_CENTER, &CStatusScatterPP::OnCenter);
m.Command(IDC_SETTINGS, &CStatusScatterPP::OnSettings);
m.OnMouseWheel(&CStatusScatterPP::OnMouseWheel);
QWL_END_MESSAGE_MAP()

CStatusScatterPP::CStatusScatterPP(ReceiverPtr receiver)
    : CTessanPropertyPage((EnsurePlotResources(), std::move(receiver)), IDD_STATUS_SCATTER, IDD_STATUS_SCATTER_WIDE) {
  AddControl(int(IDC_PLOT), 0, 0, 1, 1);
  const bool wide = pellard::IsWideScreen();
  for (const PlotButton& b : kStatusScatterPPButtons) AddControl(int(b.id), wide ? 1 : 0, wide ? 0 : 1, 0, 0);
  m_dwFlags |= 0x1;
}

void CStatusScatterPP::DoDataExchange(qwl::DataExchange* pDX) {
  CTessanPropertyPage::DoDataExchange(pDX);
  qwl::DDX_Control(pDX, int(IDC_PLOT), m_plot);
  BindPlotButtons(pDX, kStatusScatterPPButtons, m_buttons);
}

qwl::BOOL CStatusScatterPP::OnInitDialog() {
  CTessanPropertyPage::OnInitDialog();
  SetPlotButtonIcons(kStatusScatterPPButtons, m_buttons);
  m_watch.Reset();
  return qwl::TRUE;
}

void CStatusScatterPP::OnStatus(const STATUS& status) {
  if (!m_hWnd || m_watch.GetElapsedMs() < kPlotIntervalMs) return;
  // The sheet gives every solution both forms; the plot takes the geodetic one.
  if (!HasSolution(status.position) || !status.position.geo) return;
  m_plot.AddPoint(status.position);
  m_watch.Reset();
}

qwl::BOOL CStatusScatterPP::OnMouseWheel(qwl::UINT, short delta, qwl::CPoint screen) {
  qwl::PropertySheet* sheet = GetParentSheet();
  if (!m_hWnd || !m_plot.m_hWnd || (sheet && sheet->GetActivePage() != this)) return qwl::FALSE;
  qwl::RECT r{};
  m_plot.GetWindowRect(&r);
  if (!qwl::CRect(r).PtInRect(screen)) return qwl::FALSE;
  const int steps = delta / kWheelDelta;
  for (int i = 0; i < steps; ++i) m_plot.ZoomIn();
  for (int i = 0; i > steps; --i) m_plot.ZoomOut();
  return steps != 0 ? qwl::TRUE : qwl::FALSE;
}

void CStatusScatterPP::OnSettings() {
  double range = CScatterPlot::GetRange();
  unsigned maxPoints = CScatterPlot::GetMaxPoints();
  bool drawLines = CScatterPlot::IsDrawLines();
  CScatterPlotSettingsDlg dlg(m_pReceiver, this, &range, &maxPoints, &drawLines);
  if (dlg.DoModal() != qwl::IDOK) return;
  m_plot.SetRange(range);
  CScatterPlot::SetMaxPoints(maxPoints);
  CScatterPlot::SetDrawLines(drawLines);
  m_plot.Invalidate(qwl::TRUE);
}
