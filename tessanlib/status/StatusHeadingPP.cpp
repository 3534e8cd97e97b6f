/*
 * Shows heading records on a compass and a tilt control, together with an antenna distance that a
 * worker polls separately. OnInitDialog resets the distance before it starts BackgroundTask, which
 * then loops until the stop event is set. The worker reads m_active and writes m_distance, while
 * the UI thread does the reverse, both under the page's lock.
 */
#include "tessanlib/status/StatusHeadingPP.h"

#include <limits>

#include "pellard/wait.h"
#include "qwl/ddx.h"
#include "rcvlib/mate/mate.h"
#include "tessanlib/status/res/PlotResources.h"
#include "tessanlib/status/res/StatusResources.h"

namespace {

using namespace tessanlib::status;
using corvel::CZqvReceiverMate;

constexpr double kNoDistance = std::numeric_limits<double>::quiet_NaN();
constexpr float kStatusHeadingPPNaN = std::numeric_limits<float>::quiet_NaN();

}  // namespace

CStatusHeadingPP::CStatusHeadingPP(ReceiverPtr receiver)
    : CTessanPropertyPage((EnsurePlotResources(), std::move(receiver)), IDD_STATUS_ATTITUDE),
      m_watch(pellard::CStopWatch::ZERO),
      m_distance(kNoDistance) {
  AddControl(int(IDC_COMPASS), 0, 0, 0.8, 1.0);
  AddControl(int(IDC_TILT), 0.8, 0, 0.2, 1.0);
}

CStatusHeadingPP::~CStatusHeadingPP() = default;

void CStatusHeadingPP::DoDataExchange(qwl::DataExchange* pDX) {
  CTessanPropertyPage::DoDataExchange(pDX);
  qwl::DDX_Control(pDX, int(IDC_COMPASS), m_compass);
  qwl::DDX_Control(pDX, int(IDC_TILT), m_tilt);
}

qwl::BOOL CStatusHeadingPP::OnInitDialog() {
  CTessanPropertyPage::OnInitDialog();
  m_watch.Reset(pellard::CStopWatch::ZERO);
  {
    pellard::CLocker lock(*this);
    m_distance = kNoDistance;
  }
  StartBackgroundTask();
  return qwl::TRUE;
}

void CStatusHeadingPP::SetActiveFlag(bool active) {
  pellard::CLocker lock(*this);
  m_active = active;
}

qwl::BOOL CStatusHeadingPP::OnSetActive() {
  SetActiveFlag(true);
  return CTessanPropertyPage::OnSetActive();
}

qwl::BOOL CStatusHeadingPP::OnKillActive() {
  SetActiveFlag(false);
  return CTessanPropertyPage::OnKillActive();
}

double CStatusHeadingPP::GetDistance() const {
  pellard::CLocker lock(*this);
  return m_distance;
}

qwl::DWORD CStatusHeadingPP::BackgroundTask() {
  // The task keeps running while the page is hidden and merely skips the request, so a page shown
  // 300 ms into a wait is polled about 700 ms later.
  for (;;) {
    bool active = false;
    {
      // The lock covers only the copy of the flag. Held during the request, it would block
      // OnSetActive, OnKillActive and OnHeading until the reply.
      pellard::CLocker lock(*this);
      active = m_active;
    }
    if (active) {
      double distance = kNoDistance;
      try {
        // The stop event cancels the request, so closing the sheet does not wait for the reply.
        CZqvReceiverMate mate(m_pReceiver, m_evStop, 0, CZqvReceiverMate::kDefaultFactor);
        distance = mate.PrintPosRtkKeldaDistval();
      } catch (const pellard::CStdException&) {
        // No distance until the next good reply; a cancelled request is no error to show.
      }
      pellard::CLocker lock(*this);
      m_distance = distance;
    }
    // The wait begins after the reply, so polls are kPollMs plus the request's duration apart. Any
    // result other than a timeout ends the task.
    if (pellard::WaitFor(m_evStop, kPollMs) != pellard::WAIT_TIMEOUT) return 0;
  }
}

void CStatusHeadingPP::OnHeading(const std::array<float, 4>& heading) {
  if (!m_hWnd || m_watch.GetElapsedMs() < kMinIntervalMs) return;
  m_watch.Reset();
  const double distance = GetDistance();
  // NaN takes the place where the ELC page passes its first level angle, as these records have no
  // such value.
  m_compass.SetValues(heading[0], kStatusHeadingPPNaN, heading[1], heading[2], heading[3], distance, 0, false);
  m_tilt.SetValues(heading[1], heading[3]);
}
