/*
 * Feeds one antenna's satellite list from the stream of status records, dropping those that come
 * too soon, carry no satellites or find no window. OnStatus asks TakesStatus itself, so callers
 * may pass it any record.
 */
#include "tessanlib/status/StatusSatListPP.h"

#include "qwl/ddx.h"
#include "tessanlib/status/res/SatelliteViewResources.h"
#include "tessanlib/status/res/StatusResources.h"

using namespace tessanlib::status;

// The comma expression runs EnsureSatelliteViewResources before the base class is constructed. The
// list gets the address of m_antenna, which is declared ahead of it and so outlives it.
CStatusSatListPP::CStatusSatListPP(ReceiverPtr receiver)
    : CTessanPropertyPage((EnsureSatelliteViewResources(), std::move(receiver)), IDD_STATUS_SATLIST),
      m_list(&m_antenna) {
  AddControl(IDC_SATLIST_LIST, 0, 0, 1, 1);
}

void CStatusSatListPP::SetAntenna(int antenna, const pellard::ustring& caption) {
  m_antenna = antenna;
  m_caption = caption;
  m_psp.title = caption;
  m_psp.dwFlags |= qwl::PSP_USETITLE;
}

void CStatusSatListPP::DoDataExchange(qwl::DataExchange* pDX) {
  CTessanPropertyPage::DoDataExchange(pDX);
  qwl::DDX_Control(pDX, int(IDC_SATLIST_LIST), m_list);
}

qwl::BOOL CStatusSatListPP::OnInitDialog() {
  CTessanPropertyPage::OnInitDialog();
  m_watch.Reset(pellard::CStopWatch::ZERO);
  return qwl::TRUE;
}

qwl::BOOL CStatusSatListPP::OnSetActive() {
  const qwl::BOOL result = CTessanPropertyPage::OnSetActive();
  if (m_list.m_hWnd) m_list.SetFocus();
  return result;
}

qwl::BOOL CStatusSatListPP::OnKillActive() {
  m_list.HideToolTip();
  return CTessanPropertyPage::OnKillActive();
}

bool CStatusSatListPP::TakesStatus(const STATUS& status) const {
  return m_hWnd && IsWindow() && !status.satellites.empty() && m_watch.GetElapsedMs() >= kRefreshMs;
}

void CStatusSatListPP::OnStatus(const STATUS& status) {
  if (!TakesStatus(status)) return;
  m_list.UpdateSatellites(status);
  // Restarted after the update, so the time spent updating does not count towards the interval.
  m_watch.Reset();
}
