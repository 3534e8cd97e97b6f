#include "tessanlib/network/NetworkPPPPP.h"

#include <qwl/ddx.h>

#include "quilmet/ResizableWnd.h"
#include "tessanlib/TessanLibApp.h"
#include "tessanlib/network/NetworkResources.h"
#include "tessanlib/tracking/TrackingCombos.h"

namespace {
using namespace tessanlib::network;
using corvel::zqv::PPPMode::EPPPMode;
constexpr wchar_t kNetworkPPPPPSource[] = L"NetworkPPPPP";
const quilmet::CContextHelpRegistar kNetworkPPPPPHelp(typeid(CNetworkPPPPP));

pellard::ustring NetworkPPPPPModeName(int value) {
  return corvel::zqv::CPPPModeWrapper(static_cast<EPPPMode>(value)).GetDisplayName();
}

struct StateName {
  const wchar_t* state;
  qwl::UINT text;
};
constexpr StateName kStateNames[] = {
    {L"off", IDS_PPP_OFF},
    {L"connecting", IDS_PPP_CONNECTING},
    {L"connected", IDS_PPP_CONNECTED},
    {L"disconnected", IDS_PPP_DISCONNECTED},
};
}  // namespace

QWL_BEGIN_MESSAGE_MAP(CNetworkPPPPP, CTrackingPage)
m.Control(qwl::CBN_SELCHANGE, IDC_PPP_MODE, &CNetworkPPPPP::UpdateDialButtons);
m.Control(qwl::BN_CLICKED, IDC_PPP_DIAL_NOW, &CNetworkPPPPP::OnDial);
m.Control(qwl::BN_CLICKED, IDC_PPP_HANG_UP, &CNetworkPPPPP::OnHangUp);
m.Message(WM_STATE_CHANGED, &CNetworkPPPPP::OnStateChanged);
QWL_END_MESSAGE_MAP()

CNetworkPPPPP::CNetworkPPPPP(ReceiverPtr receiver)
    : CTrackingPage((EnsureNetworkResources(), std::move(receiver)), IDD_NET_PPP) {
  for (const qwl::UINT id :
       {IDC_PPP_MODE, IDC_PPP_DIAL, IDC_PPP_APN, IDC_PPP_LOGIN, IDC_PPP_PASSWORD, IDC_PPP_STATUS})
    AddControl(int(id), 0, 0, 1, 0);
  for (const qwl::UINT id : {IDC_PPP_DIAL_NOW, IDC_PPP_HANG_UP}) AddControl(int(id), 0.5, 0, 0, 0);
}

qwl::BOOL CNetworkPPPPP::OnInitDialog() {
  CTrackingPage::OnInitDialog();
  m_readDone = false;
  return qwl::TRUE;
}

void CNetworkPPPPP::DoDataExchange(qwl::DataExchange* pDX) {
  CTrackingPage::DoDataExchange(pDX);
  qwl::DDX_Control(pDX, IDC_PPP_MODE, m_cbMode);
  qwl::DDX_Control(pDX, IDC_PPP_DIAL, m_edDial);
  qwl::DDX_Control(pDX, IDC_PPP_APN, m_edApn);
  qwl::DDX_Control(pDX, IDC_PPP_LOGIN, m_edLogin);
  qwl::DDX_Control(pDX, IDC_PPP_PASSWORD, m_edPassword);
  const struct {
    qwl::UINT id;
    pellard::ustring* text;
    int limit;
  } texts[] = {{IDC_PPP_DIAL, &m_dialNumber, kMaxText},
               {IDC_PPP_APN, &m_apn, kMaxApn},
               {IDC_PPP_LOGIN, &m_login, kMaxText},
               {IDC_PPP_PASSWORD, &m_password, kMaxText}};
  for (const auto& t : texts) {
    qwl::DDX_Text(pDX, int(t.id), *t.text);
    qwl::DDV_MaxChars(pDX, *t.text, t.limit);
  }
}

void CNetworkPPPPP::Read(corvel::CZqvReceiverMate& mate) {
  m_modeRead = mate.GetPppMode();
  m_dialNumber = mate.GetPppDial();
  m_apn = mate.GetPppApn();
  m_login = mate.GetPppUser();
  m_password = mate.GetPppPassword();
}

qwl::BOOL CNetworkPPPPP::OnSetActive() {
  ReadOnFirstActivation(
      m_readDone, kNetworkPPPPPSource, kLineRead, [this](auto& mate) { Read(mate); },
      [this] {
        FillEnumCombo(m_cbMode, corvel::zqv::ReceiverEnumTraits<EPPPMode>::Table(), &NetworkPPPPPModeName, m_modeRead);
        StartBackgroundTask();
      });
  UpdateDialButtons();
  return CTrackingPage::OnSetActive();
}

int CNetworkPPPPP::SelectedMode() const {
  return m_cbMode.GetCurSel() < 0 ? int(corvel::zqv::PPPMode::UNKNOWN) : GetComboValue(m_cbMode);
}

void CNetworkPPPPP::UpdateDialButtons() {
  const bool manual = SelectedMode() == corvel::zqv::PPPMode::MANUAL;
  for (const qwl::UINT id : {IDC_PPP_DIAL_NOW, IDC_PPP_HANG_UP}) ShowDlgItem(int(id), manual);
}

void CNetworkPPPPP::OnDial() {
  WithMate(kNetworkPPPPPSource, kLineDial, EOnFailure::Stay,
           [](corvel::CZqvReceiverMate& mate) { mate.SetPppManual(true); });
}

void CNetworkPPPPP::OnHangUp() {
  WithMate(kNetworkPPPPPSource, kLineHangUp, EOnFailure::Stay,
           [](corvel::CZqvReceiverMate& mate) { mate.SetPppManual(false); });
}

void CNetworkPPPPP::OnOK() {
  if (!m_readDone) return;
  const int mode = SelectedMode();
  WriteOnOK(kNetworkPPPPPSource, kLineWrite, [this, mode](corvel::CZqvReceiverMate& mate) {
    mate.SetPppDebug(false);
    mate.SetPppDial(m_dialNumber);
    mate.SetPppApn(m_apn);
    mate.SetPppUser(m_login);
    mate.SetPppPassword(m_password);
    if (mode != corvel::zqv::PPPMode::UNKNOWN) mate.SetPppMode(static_cast<EPPPMode>(mode));
  });
}

pellard::ustring CNetworkPPPPP::StateText(const pellard::ustring& state) {
  for (const StateName& name : kStateNames) {
    if (pellard::CompareNoCase(state, name.state) == 0) return g_TessanLibApp.XLoadString(name.text);
  }
  return state;
}

qwl::DWORD CNetworkPPPPP::BackgroundTask() {
  return PollTextUntilStopped(kPollPeriodMs, m_statusText, WM_STATE_CHANGED,
                              [](corvel::CZqvReceiverMate& mate) { return StateText(mate.GetPppState()); });
}

qwl::LRESULT CNetworkPPPPP::OnStateChanged(qwl::WPARAM, qwl::LPARAM) {
  ShowPolledText(IDC_PPP_STATUS, m_statusText);
  return 0;
}
