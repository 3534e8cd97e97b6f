#include "tessanlib/network/NetworkTCPClientPP.h"

#include <qwl/ddx.h>
#include <qwl/msgbox.h>

#include <pellard/net.h>
#include <pellard/winconst.h>

#include "quilmet/ResizableWnd.h"
#include "tessanlib/TessanLibApp.h"
#include "tessanlib/network/NetworkResources.h"

namespace {
using namespace tessanlib::network;
constexpr wchar_t kNetworkTCPClientPPSource[] = L"NetworkTCPClientPP";
constexpr int kMaxTimeout = 3600;
const quilmet::CContextHelpRegistar kNetworkTCPClientPPHelp(typeid(CNetworkTCPClientPP));
}  // namespace

QWL_BEGIN_MESSAGE_MAP(CNetworkTCPClientPP, CTrackingPage)
m.Control(qwl::BN_CLICKED, IDC_TCPC_ENABLE, &CNetworkTCPClientPP::OnEnableClicked);
QWL_END_MESSAGE_MAP()

// The sheet's reset flag is taken like its other pages', but this page never raises it.
CNetworkTCPClientPP::CNetworkTCPClientPP(ReceiverPtr receiver, bool* /*resetRequired*/)
    : CTrackingPage((EnsureNetworkResources(), std::move(receiver)), IDD_NET_TCP_CLIENT) {
  for (const qwl::UINT id : {IDC_TCPC_ENABLE, IDC_TCPC_GROUP}) AddControl(int(id), 0, 0, 1, 0);
  for (const qwl::UINT id : {IDC_TCPC_ADDR_LABEL, IDC_TCPC_PORT_LABEL, IDC_TCPC_TIMEOUT_LABEL})
    AddControl(int(id), 0, 0, 0.1, 0);
  for (const qwl::UINT id : {IDC_TCPC_ADDR, IDC_TCPC_PORT, IDC_TCPC_TIMEOUT}) AddControl(int(id), 0.1, 0, 0.9, 0);
}

qwl::BOOL CNetworkTCPClientPP::OnInitDialog() {
  CTrackingPage::OnInitDialog();
  m_readDone = false;
  m_ipv6Allowed = false;
  m_enabled = 0;
  m_port = 1;
  m_timeout = 0;
  return qwl::TRUE;
}

void CNetworkTCPClientPP::DoDataExchange(qwl::DataExchange* pDX) {
  CTrackingPage::DoDataExchange(pDX);
  qwl::DDX_Control(pDX, IDC_TCPC_ENABLE, m_chkEnable);
  qwl::DDX_Control(pDX, IDC_TCPC_ADDR, m_edAddress);
  qwl::DDX_Control(pDX, IDC_TCPC_PORT, m_edPort);
  qwl::DDX_Control(pDX, IDC_TCPC_TIMEOUT, m_edTimeout);
  qwl::DDX_Check(pDX, IDC_TCPC_ENABLE, m_enabled);
  qwl::DDX_Text(pDX, IDC_TCPC_ADDR, m_address);
  qwl::DDX_Text(pDX, IDC_TCPC_PORT, m_port);
  qwl::DDV_MinMaxInt(pDX, m_port, 1, 65535);
  qwl::DDX_Text(pDX, IDC_TCPC_TIMEOUT, m_timeout);
  qwl::DDV_MinMaxInt(pDX, m_timeout, 0, kMaxTimeout);
}

void CNetworkTCPClientPP::Read(corvel::CZqvReceiverMate& mate) {
  m_ipv6Allowed = mate.IsParameterPresent(L"net/ip/mode");
  m_address = mate.GetTcpClientAddress();
  m_addressRead = m_address;
  m_enabled = mate.IsTcpClientEnabled() ? 1 : 0;
  m_port = mate.GetTcpClientPort();
  m_timeout = mate.GetTcpClientTimeout();
}

qwl::BOOL CNetworkTCPClientPP::OnSetActive() {
  const qwl::BOOL active = CTrackingPage::OnSetActive();
  ReadOnFirstActivation(m_readDone, kNetworkTCPClientPPSource, kLineRead, [this](auto& mate) { Read(mate); },
                        [this] { OnEnableClicked(); });
  return active;
}

void CNetworkTCPClientPP::OnEnableClicked() {
  const bool on = IsDlgButtonChecked(IDC_TCPC_ENABLE) != 0;
  for (const qwl::UINT id : {IDC_TCPC_GROUP, IDC_TCPC_ADDR_LABEL, IDC_TCPC_PORT_LABEL, IDC_TCPC_TIMEOUT_LABEL})
    EnableDlgItem(int(id), on);
  for (quilmet::CSipEdit* edit : {&m_edAddress, &m_edPort, &m_edTimeout}) edit->SetReadOnly(on ? qwl::FALSE : qwl::TRUE);
}

bool CNetworkTCPClientPP::AddressValid() const {
  if (pellard::ValidateIPv4(m_address) != 0) return true;
  return m_ipv6Allowed && pellard::ValidateIPv6(m_address) != 0;
}

qwl::BOOL CNetworkTCPClientPP::OnKillActive() {
  if (!UpdateData(qwl::TRUE)) return qwl::FALSE;
  // An address the user left alone on a client that is off is the receiver's own business.
  if ((m_enabled || m_address != m_addressRead) && !AddressValid()) {
    const pellard::ustring text = pellard::ustring::format(g_TessanLibApp.XLoadString(IDS_INVALID_VALUE).c_str(),
                                                           g_TessanLibApp.XLoadString(IDS_FIELD_ADDRESS).c_str());
    qwl::AfxMessageBox(text, pellard::MB_ICONERROR);
    m_edAddress.SetFocus();
    return qwl::FALSE;
  }
  return CTrackingPage::OnKillActive();
}

void CNetworkTCPClientPP::OnOK() {
  if (!m_readDone) return;
  WriteOnOK(kNetworkTCPClientPPSource, kLineWrite, [this](corvel::CZqvReceiverMate& mate) {
    mate.SetTcpClientAddress(m_address);
    mate.SetTcpClientEnabled(m_enabled != 0);
    mate.SetTcpClientPort(m_port);
    mate.SetTcpClientTimeout(m_timeout);
  });
}
