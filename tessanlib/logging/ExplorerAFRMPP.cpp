#include "tessanlib/logging/ExplorerAFRMPP.h"

#include <qwl/ddx.h>

#include <climits>

#include "tessanlib/logging/LogsResources.h"

namespace {

using namespace tessanlib::logs;
using corvel::CZqvReceiverMate;

constexpr wchar_t kExplorerAFRMPPSource[] = L"ExplorerAFRMPP";

const quilmet::CContextHelpRegistar kExplorerAFRMPPHelp(typeid(CExplorerAFRMPP));

// What "Enable AFRM" switches on and off.
constexpr qwl::UINT kScheduleControls[] = {IDC_AFRM_REMOVE_OLD,   IDC_AFRM_GROUP,        IDC_AFRM_PERIOD_LABEL,
                                           IDC_AFRM_PHASE_LABEL,  IDC_AFRM_COUNTER_LABEL, IDC_AFRM_RUNNING_LABEL,
                                           IDC_AFRM_PERIOD,       IDC_AFRM_PHASE,        IDC_AFRM_COUNTER,
                                           IDC_AFRM_RUNNING,      IDC_AFRM_FORCE};

qwl::UINT ExplorerAFRMPPTemplate() {
  EnsureLogsResources();
  return IDD_EXPLORER_AFRM;
}

}  // namespace

QWL_BEGIN_MESSAGE_MAP(CExplorerAFRMPP, CTrackingPage)
m.Control(qwl::BN_CLICKED, IDC_AFRM_ENABLE, &CExplorerAFRMPP::OnEnableClicked);
m.Control(qwl::BN_CLICKED, IDC_AFRM_FORCE, &CExplorerAFRMPP::OnForce);
m.Message(CExplorerAFRMPP::WM_RUNNING_COUNT, &CExplorerAFRMPP::OnRunningCount);
QWL_END_MESSAGE_MAP()

CExplorerAFRMPP::CExplorerAFRMPP(ReceiverPtr receiver)
    : CTrackingPage(std::move(receiver), ExplorerAFRMPPTemplate(), IDD_EXPLORER_AFRM_WIDE) {
  for (const qwl::UINT id : {IDC_AFRM_ENABLE, IDC_AFRM_REMOVE_OLD, IDC_AFRM_GROUP, IDC_AFRM_PERIOD, IDC_AFRM_PHASE,
                             IDC_AFRM_COUNTER, IDC_AFRM_RUNNING}) {
    AddControl(int(id), 0, 0, 1, 0);
  }
  AddControl(int(IDC_AFRM_FORCE), 0, 1, 1, 0);
}

void CExplorerAFRMPP::DoDataExchange(qwl::DataExchange* pDX) {
  CTrackingPage::DoDataExchange(pDX);
  qwl::DDX_Control(pDX, int(IDC_AFRM_PERIOD), m_editPeriod);
  qwl::DDX_Control(pDX, int(IDC_AFRM_PHASE), m_editPhase);
  qwl::DDX_Control(pDX, int(IDC_AFRM_COUNTER), m_editCounter);
  qwl::DDX_Control(pDX, int(IDC_AFRM_RUNNING), m_editRunning);
  qwl::DDX_Check(pDX, int(IDC_AFRM_ENABLE), m_enabled);
  qwl::DDX_Check(pDX, int(IDC_AFRM_REMOVE_OLD), m_removeOld);
  qwl::DDX_Text(pDX, int(IDC_AFRM_PERIOD), m_period);
  qwl::DDV_MinMaxInt(pDX, m_period, kMinPeriod, kMaxPeriod);
  qwl::DDX_Text(pDX, int(IDC_AFRM_PHASE), m_phase);
  qwl::DDV_MinMaxInt(pDX, m_phase, 0, kMaxPeriod);
  qwl::DDX_Text(pDX, int(IDC_AFRM_COUNTER), m_counter);
  qwl::DDV_MinMaxInt(pDX, m_counter, 0, INT_MAX);
}

qwl::BOOL CExplorerAFRMPP::OnInitDialog() {
  CTrackingPage::OnInitDialog();
  m_loaded = false;
  return qwl::TRUE;
}

void CExplorerAFRMPP::SetActive(bool active) {
  pellard::CLocker lock(*this);
  m_active = active;
}

qwl::BOOL CExplorerAFRMPP::OnSetActive() {
  if (!m_loaded) {
    ReadOnFirstActivation(
        m_loaded, kExplorerAFRMPPSource, kLineRead,
        [this](CZqvReceiverMate& mate) {
          m_enabled = mate.GetLogRotMode() ? 1 : 0;
          m_removeOld = mate.GetLogRotRemoveOld() ? 1 : 0;
          m_period = mate.GetLogRotPeriod();
          m_phase = mate.GetLogRotPhase();
          m_counter = mate.GetLogRotCount();
        },
        [this] { UpdateControls(); });
    SetActive(true);
    StartBackgroundTask();
    return CTrackingPage::OnSetActive();
  }
  SetActive(true);
  return CTrackingPage::OnSetActive();
}

qwl::BOOL CExplorerAFRMPP::OnKillActive() {
  if (!CTrackingPage::OnKillActive()) return qwl::FALSE;
  SetActive(false);
  return qwl::TRUE;
}

void CExplorerAFRMPP::UpdateControls() {
  for (const qwl::UINT id : kScheduleControls) EnableDlgItem(int(id), m_enabled != 0);
}

void CExplorerAFRMPP::OnEnableClicked() {
  // Only the check box: a schedule value out of range is reported when the page is left.
  m_enabled = IsDlgButtonChecked(IDC_AFRM_ENABLE) != 0 ? 1 : 0;
  UpdateControls();
}

void CExplorerAFRMPP::OnForce() {
  WithMate(kExplorerAFRMPPSource, kLineForce, EOnFailure::EndSheet, [](CZqvReceiverMate& mate) { mate.ForceLogRotation(); });
}

void CExplorerAFRMPP::OnOK() {
  if (m_loaded) {
    if (!UpdateData(qwl::TRUE)) return;
    WithMate(kExplorerAFRMPPSource, kLineWrite, EOnFailure::EndSheet, [this](CZqvReceiverMate& mate) {
      mate.SetLogRotMode(m_enabled != 0);
      mate.SetLogRotRemoveOld(m_removeOld != 0);
      mate.SetLogRotPeriod(m_period);
      mate.SetLogRotPhase(m_phase);
      mate.SetLogRotCount(m_counter);
    });
  }
  CTrackingPage::OnOK();
}

qwl::DWORD CExplorerAFRMPP::BackgroundTask() {
  return PollUntilStopped(kPollPeriodMs, [this](CZqvReceiverMate& mate) {
    {
      pellard::CLocker lock(*this);
      if (!m_active) return;
    }
    const pellard::ustring text = pellard::ustring::format(L"%d", mate.GetLogRotRunningCount());
    pellard::CLocker lock(*this);
    if (text == m_running) return;
    m_running = text;
    PostMessage(WM_RUNNING_COUNT, 0, 0);
  });
}

qwl::LRESULT CExplorerAFRMPP::OnRunningCount(qwl::WPARAM, qwl::LPARAM) {
  ShowPolledText(int(IDC_AFRM_RUNNING), m_running);
  return 0;
}
