/*
 * Drives the sky plot from three sides: status records, the time controls and the context menu.
 * The plot itself holds the time offset, the orbit switch and planning mode, and the handlers read
 * them back from it; the page keeps the constellation filter and the elevation mask. Initialise
 * must succeed before the filter has entries, and a change of planning mode must be followed by
 * UpdatePlotLayout.
 */
#include "tessanlib/status/StatusSatPlotPP.h"

#include <algorithm>
#include <memory>

#include "pellard/exception.h"
#include "qwl/ddx.h"
#include "qwl/menu.h"
#include "qwl/screen.h"
#include "qwl/waitcursor.h"
#include "quilmet/CustomMenu.h"
#include "rcvlib/mate/mate.h"
#include "tessanlib/TessanLibApp.h"
#include "tessanlib/status/SatelliteInfoEx.h"
#include "tessanlib/status/res/SatelliteViewResources.h"
#include "tessanlib/status/res/StatusResources.h"

namespace {

using namespace tessanlib::status;
namespace C = corvel::zqv::Constellation;

constexpr int kStatusSatPlotPPLineInitFailure = 151;
constexpr unsigned kStatusSatPlotPPReplyFactor = 5;
// The constellations the plot can show; SAIF goes with SBAS.
constexpr C::EConstellation kShown[] = {C::GPS, C::GLONASS, C::GALILEO, C::BEIDOU, C::SBAS, C::QZSS, C::IRNSS};

}  // namespace

QWL_BEGIN_MESSAGE_MAP(CStatusSatPlotPP, CTessanPropertyPage)
m.OnContextMenu(&CStatusSatPlotPP::OnContextMenu);
// Both scroll directions share one handler, which ignores the message's arguments and reads the
// slider.
m.OnScroll(qwl::WM_HSCROLL, &CStatusSatPlotPP::OnScroll);
m.OnScroll(qwl::WM_VSCROLL, &CStatusSatPlotPP::OnScroll);
m.Command(IDC_SKY_HOUR_BACK, &CStatusSatPlotPP::OnHourBack);
m.Command(IDC_SKY_HOUR_FORWARD, &CStatusSatPlotPP::OnHourForward);
// Reserves 5000 to 5255 for constellations, clear of the orbit and planning commands at 6000 and
// 6001.
m.CommandRange(kConstellationCommand, kConstellationCommand + 255, &CStatusSatPlotPP::OnConstellationCommand);
m.Command(kShowOrbitsCommand, &CStatusSatPlotPP::OnShowOrbits);
m.Command(kPlanningModeCommand, &CStatusSatPlotPP::OnPlanningMode);
QWL_END_MESSAGE_MAP()

CStatusSatPlotPP::CStatusSatPlotPP(ReceiverPtr receiver, const corvel::CAlmanacStorage* almanacs)
    : CTessanPropertyPage((EnsureSatelliteViewResources(), std::move(receiver)), IDD_STATUS_SKYPLOT,
                          IDD_STATUS_SKYPLOT_WIDE),
      m_almanacs(almanacs),
      m_plot(almanacs) {
  AddControl(IDC_SKY_PLOT, 0, 0, 1, 1);
  // OnInitDialog asks IsWideScreen again to choose the arrow icons, so a change to the arrangement
  // here has to be matched there.
  if (pellard::IsWideScreen()) {
    AddControl(IDC_SKY_HOUR_BACK, 1, 0, 0, 0);
    AddControl(IDC_SKY_SLIDER, 1, 0, 0, 1);
    AddControl(IDC_SKY_HOUR_FORWARD, 1, 1, 0, 0);
  } else {
    AddControl(IDC_SKY_HOUR_BACK, 0, 1, 0, 0);
    AddControl(IDC_SKY_SLIDER, 0, 1, 1, 0);
    AddControl(IDC_SKY_HOUR_FORWARD, 1, 1, 0, 0);
  }
}

void CStatusSatPlotPP::DoDataExchange(qwl::DataExchange* pDX) {
  CTessanPropertyPage::DoDataExchange(pDX);
  qwl::DDX_Control(pDX, int(IDC_SKY_PLOT), m_plot);
  qwl::DDX_Control(pDX, int(IDC_SKY_SLIDER), m_slider);
  qwl::DDX_Control(pDX, int(IDC_SKY_HOUR_BACK), m_back);
  qwl::DDX_Control(pDX, int(IDC_SKY_HOUR_FORWARD), m_forward);
}

qwl::BOOL CStatusSatPlotPP::OnInitDialog() {
  CTessanPropertyPage::OnInitDialog();
  // A newly created dialog queries the receiver again at its next activation.
  m_initialised = false;
  m_watch.Reset(pellard::CStopWatch::ZERO);
  // 48 steps of 15 minutes are 720 minutes, the same twelve hours that kMaxHours allows the
  // buttons.
  m_slider.SetRange(-kSteps, kSteps, qwl::FALSE);
  m_slider.SetPos(0);
  const bool wide = pellard::IsWideScreen();
  const int size = pellard::GetSystemMetrics(qwl::SM_CXSMICON);
  for (const auto& [button, id] : {std::pair{&m_back, wide ? IDI_SKY_BACK_WIDE : IDI_SKY_BACK},
                                   std::pair{&m_forward, wide ? IDI_SKY_FORWARD_WIDE : IDI_SKY_FORWARD}}) {
    pellard::CIcon icon;
    if (icon.LoadFromResource(g_TessanLibApp.GetModuleState(), id, size)) button->SetImage(icon.GetHandle());
  }
  UpdatePlotLayout();
  return qwl::TRUE;
}

bool CStatusSatPlotPP::Initialise() {
  qwl::CWaitCursor wait;
  try {
    corvel::CZqvReceiverMate mate(m_pReceiver, 0, kStatusSatPlotPPReplyFactor);
    m_mask = mate.PrintLockElm();
    CSkyPlot::Filter filter;
    for (const C::EConstellation c : kShown) filter[c] = true;
    // Erased rather than set to false: the menu is built from the filter's entries, so Galileo
    // then gets no menu item at all.
    if (!mate.HasGalileoLock()) filter.erase(C::GALILEO);
    // Assigned after both receiver queries, so an exception from either leaves the previous filter
    // and m_initialised as they were.
    m_filter = filter;
    m_plot.SetConstellationFilter(m_filter);
    m_initialised = true;
    return true;
  } catch (const pellard::CStdException& e) {
    e.ReportError(m_hWnd, pellard::MB_ICONERROR, L"StatusSatPlotPP", kStatusSatPlotPPLineInitFailure);
    EndDialog(qwl::IDCANCEL);
    return false;
  }
}

qwl::BOOL CStatusSatPlotPP::OnSetActive() {
  if (!m_initialised) Initialise();
  return CTessanPropertyPage::OnSetActive();
}

qwl::BOOL CStatusSatPlotPP::OnKillActive() {
  // Done before the base class answers, so the tip goes even if the page stays active.
  m_plot.HideToolTip();
  return CTessanPropertyPage::OnKillActive();
}

bool CStatusSatPlotPP::TakesStatus(const STATUS& status) const {
  // The interval is chosen at each call, so switching orbits acts on the wait already running: 700
  // ms after the last update a record is taken without orbits, but with them 2300 ms remain.
  return m_hWnd && IsWindow() && m_watch.GetElapsedMs() >= (m_plot.IsShowOrbits() ? kOrbitRefreshMs : kRefreshMs) &&
         !status.satellites.empty();
}

void CStatusSatPlotPP::OnStatus(const STATUS& status) {
  if (!TakesStatus(status)) return;
  m_plot.SetStatus(status, m_mask);
  m_watch.Reset();
}

void CStatusSatPlotPP::UpdatePlotLayout() {
  pellard::CControlInfo info;
  if (!GetControlInfo(IDC_SKY_PLOT, info)) return;
  qwl::CRect r = info.GetInitialRect();
  // Keeps the plot's first rectangle, the one that leaves room for the time controls. Later calls
  // start from this copy, since the control's own record is overwritten below; a width of 0 means
  // nothing is stored yet.
  if (m_plotRect.Width() == 0) m_plotRect = r;
  const bool planning = m_plot.IsPlanningMode();
  if (!planning) m_slider.SetPos(0);
  for (const qwl::UINT id : {IDC_SKY_SLIDER, IDC_SKY_HOUR_BACK, IDC_SKY_HOUR_FORWARD}) {
    if (qwl::Window* w = GetDlgItem(int(id))) w->ShowWindow(planning ? qwl::SW_SHOW : qwl::SW_HIDE);
  }
  r = m_plotRect;
  if (!planning) {
    // Without the time controls the plot takes the whole page.
    const qwl::SIZE page = GetInitialClientSize();
    r.right = page.cx;
    r.bottom = page.cy;
  }
  info.SetWindowProperties(r, info.GetClassName(), info.GetBuddyId(), info.GetWindow());
  // The changes were made to the local info, so it has to be stored before the layout is run
  // again.
  SetControlInfo(IDC_SKY_PLOT, info);
  OnResizeClientArea(-1, -1, false, false);
}

void CStatusSatPlotPP::OnScroll(qwl::UINT, qwl::UINT, qwl::Window*) {
  // Slider position 5 shifts the plot by 75 minutes, -48 by -720.
  m_plot.SetTimeOffset(m_slider.GetPos() * kMinutesPerStep);
}

// Sets plot and slider together so that they agree: 3 hours is 180 minutes and slider position 12.
// The callers keep hours within kMaxHours.
void CStatusSatPlotPP::SetHours(int hours) {
  m_plot.SetTimeOffset(hours * 60);
  m_slider.SetPos(hours * 60 / kMinutesPerStep);
}

void CStatusSatPlotPP::OnHourForward() {
  // Integer division lands on a whole hour: from 75 minutes, 135 / 60 gives 2 hours. At 720
  // minutes the result 13 is cut to 12.
  SetHours(std::min((m_plot.GetTimeOffset() + 60) / 60, kMaxHours));
}

void CStatusSatPlotPP::OnHourBack() {
  // At -720 minutes the division gives -13, which is held at -12.
  SetHours(std::max((m_plot.GetTimeOffset() - 60) / 60, -kMaxHours));
}

void CStatusSatPlotPP::OnContextMenu(qwl::Window*, qwl::CPoint pt) {
  // A context menu opened from the keyboard reports -1, -1; it is placed 5 pixels inside the
  // page's top left corner instead.
  if (pt.x == -1 && pt.y == -1) {
    qwl::POINT origin{0, 0};
    ClientToScreen(&origin);
    pt = {origin.x + 5, origin.y + 5};
  }
  for (const qwl::UINT id : {IDC_SKY_SLIDER, IDC_SKY_HOUR_BACK, IDC_SKY_HOUR_FORWARD}) {
    if (qwl::Window* w = GetDlgItem(int(id))) {
      qwl::RECT r{};
      w->GetWindowRect(&r);
      if (qwl::CRect(r).PtInRect(pt)) return;
    }
  }
  auto menu = std::make_shared<qwl::MenuModel>();
  for (const auto& [c, shown] : m_filter) {
    // The command id carries the constellation's value, which OnConstellationCommand recovers by
    // subtracting the same base.
    menu->AppendMenu(qwl::MF_STRING | (shown ? qwl::MF_CHECKED : 0), kConstellationCommand + qwl::UINT(c),
                     CSatelliteInfoEx::GetSystemX(c, false));
  }
  menu->AppendMenu(qwl::MF_SEPARATOR);
  menu->AppendMenu(qwl::MF_STRING | (m_plot.IsShowOrbits() ? qwl::MF_CHECKED : 0), kShowOrbitsCommand,
                   g_TessanLibApp.XLoadString(IDS_SKY_SHOW_ORBITS));
  menu->AppendMenu(qwl::MF_SEPARATOR);
  menu->AppendMenu(qwl::MF_STRING | (m_plot.IsPlanningMode() ? qwl::MF_CHECKED : 0), kPlanningModeCommand,
                   g_TessanLibApp.XLoadString(IDS_SKY_PLANNING_MODE));
  quilmet::CCustomMenu custom;
  custom.Attach(menu.get());
  qwl::TrackPopupMenu(menu.get(), qwl::TPM_LEFTALIGN | qwl::TPM_TOPALIGN, pt.x, pt.y, this);
  // Detached while the menu model is still alive, once TrackPopupMenu has returned.
  custom.Detach();
}

void CStatusSatPlotPP::OnConstellationCommand(qwl::UINT id) {
  const auto it = m_filter.find(static_cast<C::EConstellation>(id - kConstellationCommand));
  // Looked up with find, as indexing would add an entry for a constellation that Initialise left
  // out.
  if (it == m_filter.end()) return;
  it->second = !it->second;
  m_plot.SetConstellationFilter(m_filter);
}

void CStatusSatPlotPP::OnShowOrbits() {
  m_plot.SetShowOrbits(!m_plot.IsShowOrbits());
}

void CStatusSatPlotPP::OnPlanningMode() {
  m_plot.SetPlanningMode(!m_plot.IsPlanningMode());
  // Comes after the switch because the layout reads the mode from the plot.
  UpdatePlotLayout();
}
