/*
 * Feeds the receiver's level and compass records to one compass control. OnInitDialog must first
 * set the control's mode from the receiver's level range, and the first OnSetActive opens a
 * session; both hand an exception to Fail, which reports it and ends the window. OnHIMU then
 * passes on records, thinned by m_lastTick.
 */
#include "tessanlib/status/StatusELCPP.h"

#include <limits>

#include "pellard/clock.h"
#include "qwl/ddx.h"
#include "rcvlib/mate/mate.h"
#include "tessanlib/status/res/PlotResources.h"
#include "tessanlib/status/res/StatusResources.h"

namespace {

using namespace tessanlib::status;
using corvel::CZqvReceiverMate;

constexpr wchar_t kStatusELCPPSource[] = L"StatusELCPP";
// Fail hands this number and kLineSession to ReportError as the line, so a report tells which of
// the two steps failed.
constexpr int kLineLevelRange = 61;
constexpr int kLineSession = 88;
constexpr float kStatusELCPPNaN = std::numeric_limits<float>::quiet_NaN();

}  // namespace

CStatusELCPP::CStatusELCPP(ReceiverPtr receiver)
    : CTessanPropertyPage((EnsurePlotResources(), std::move(receiver)), IDD_STATUS_ELC) {
  AddControl(int(IDC_PLOT), 0, 0, 1, 1);
}

CStatusELCPP::~CStatusELCPP() = default;

void CStatusELCPP::DoDataExchange(qwl::DataExchange* pDX) {
  CTessanPropertyPage::DoDataExchange(pDX);
  qwl::DDX_Control(pDX, int(IDC_PLOT), m_compass);
}

void CStatusELCPP::Fail(const pellard::CStdException& e, int line) {
  e.ReportError(m_hWnd, pellard::MB_ICONERROR, kStatusELCPPSource, line);
  // Without this, an activation after a failed OnInitDialog would try the session and could report
  // a second error.
  m_activated = true;  // the sheet ends: nothing more to open or report
  EndWindow(qwl::IDCANCEL);
}

qwl::BOOL CStatusELCPP::OnInitDialog() {
  CTessanPropertyPage::OnInitDialog();
  m_activated = false;
  m_lastTick = 0;
  qwl::CWaitCursor wait;
  try {
    CZqvReceiverMate mate(m_pReceiver, 0, CZqvReceiverMate::kDefaultFactor);
    m_compass.SetMode(mate.PrintInsElcLevelRange());
  } catch (const pellard::CStdException& e) {
    // Communication or not: the page cannot show the level without its scale.
    Fail(e, kLineLevelRange);
  }
  return qwl::TRUE;
}

qwl::BOOL CStatusELCPP::OnSetActive() {
  if (!m_activated) {
    try {
      CZqvReceiverMate mate(m_pReceiver, 0, CZqvReceiverMate::kDefaultFactor);
      // Set only after the mate was constructed without throwing, so later activations skip the
      // step.
      m_activated = true;
    } catch (const pellard::CStdException& e) {
      Fail(e, kLineSession);
    }
  }
  return CTessanPropertyPage::OnSetActive();
}

qwl::BOOL CStatusELCPP::OnKillActive() {
  return CTessanPropertyPage::OnKillActive();
}

void CStatusELCPP::OnHIMU(float heading, float level1, float level2, std::uint16_t magneticField,
                          std::uint8_t status) {
  if (!m_hWnd) return;
  const std::uint32_t now = pellard::GetTickCount();
  if (now - m_lastTick < kMinIntervalMs) return;
  m_lastTick = now;
  // The NaN arguments are values this record does not carry. A status of 31 passes false for the
  // last argument, 32 passes true.
  m_compass.SetValues(heading, level1, level2, kStatusELCPPNaN, kStatusELCPPNaN, std::numeric_limits<double>::quiet_NaN(), magneticField,
                      status > kCalibratedStatus);
}
